// The .reg text format: what is written reads back the same, and bad text names its line.
#include <gtest/gtest.h>

#include <variant>

#include "os/utf.h"
#include "registry/reg_file.h"
#include "registry_test_helpers.h"

namespace {

using namespace platform::registry;
using registry_testing::DwordData;
using registry_testing::StringData;

// Walks both trees together and compares by position, so a changed order fails as well as changed
// content. The location grows by one name per level and leads every message to the exact key.
// Names are turned into UTF-8 to be readable in the output.
void ExpectSameTree(const Key& expected, const Key& actual, const std::string& where) {
  EXPECT_EQ(platform::os::ToUtf8(actual.name), platform::os::ToUtf8(expected.name)) << where;
  // The sizes must agree before the loop indexes both lists; a mismatch ends the comparison of
  // this key alone.
  ASSERT_EQ(actual.values.size(), expected.values.size()) << where;
  for (std::size_t i = 0; i < expected.values.size(); ++i) {
    std::string value = where + " value \"" + platform::os::ToUtf8(expected.values[i].name) + "\"";
    EXPECT_EQ(platform::os::ToUtf8(actual.values[i].name), platform::os::ToUtf8(expected.values[i].name)) << value;
    EXPECT_EQ(actual.values[i].type, expected.values[i].type) << value;
    EXPECT_EQ(actual.values[i].data, expected.values[i].data) << value;
  }
  ASSERT_EQ(actual.subkeys.size(), expected.subkeys.size()) << where;
  for (std::size_t i = 0; i < expected.subkeys.size(); ++i)
    ExpectSameTree(expected.subkeys[i], actual.subkeys[i], where + "\\" + platform::os::ToUtf8(expected.subkeys[i].name));
}

// A parse error becomes a test failure with its line and the full text, and an empty key is
// returned so the caller can go on. Only the sections of the given root reach the tree.
Key ReadBack(const std::string& text, Root root = Root::CurrentUser) {
  auto parsed = ParseRegFile(text);
  if (auto* error = std::get_if<RegParseError>(&parsed)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message << "\n" << text;
    return {};
  }
  Key tree;
  ApplyRegDocument(std::get<RegDocument>(parsed), root, tree);
  return tree;
}

// One value and, where it matters, its exact line in the file. Type and data are independent, so
// data that does not fit its type can be tried too.
struct ValueCase {
  const char* name;
  std::u16string valueName;
  DWORD type;
  std::vector<BYTE> data;
  const char* line;  // how the value is written; null where the exact spelling does not matter
};

void PrintTo(const ValueCase& valueCase, std::ostream* out) { *out << valueCase.name; }

class ValueText : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueText, IsWrittenInTheFormatAndReadsBackTheSame) {
  const ValueCase& valueCase = GetParam();
  Key tree;
  Key& key = CreateKey(tree, {u"Software", u"orvex"});
  key.SetValue(valueCase.valueName, valueCase.type, valueCase.data);
  // A key without values stands beside the tested one, so the round trip also shows that empty
  // keys are kept.
  CreateKey(tree, {u"Software", u"Empty"});

  std::string text = FormatRegFile(Root::CurrentUser, {}, tree);
  // The root gets a section of its own, although it has no values.
  EXPECT_TRUE(text.starts_with(std::string(kRegFileHeader) + "\n\n[HKEY_CURRENT_USER]\n")) << text;
  if (valueCase.line) {
    // The line breaks around the text require the whole line to match, not just a part of it.
    EXPECT_NE(text.find(std::string("\n") + valueCase.line + "\n"), std::string::npos) << text;
  }
  // Each line is measured in UTF-16 units, not bytes: a Chinese character is three bytes in UTF-8
  // but one unit. A long value must therefore be broken into several lines.
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(platform::os::ToUtf16(text.substr(start, end - start)).size(), 80u) << text.substr(start, end - start);
  ExpectSameTree(tree, ReadBack(text), "HKEY_CURRENT_USER");
}

// Each byte is its index times 7, cut to eight bits, so byte 37 is 259 - 256 = 3. Neighbouring
// bytes differ, which exposes bytes lost or swapped where a long value is wrapped.
std::vector<BYTE> Counting(std::size_t count) {
  std::vector<BYTE> data(count);
  for (std::size_t i = 0; i < count; ++i) data[i] = static_cast<BYTE>(i * 7);
  return data;
}

// A string is written in quotes only when its bytes can be rebuilt exactly from the text. Without
// its terminator "ab" becomes hex(1):61,00,62,00, and an odd length, a line break, an inner null
// or half a surrogate pair must also survive. A DWORD of three bytes falls back to hex(4) in the
// same way. The number in brackets is the type in hex, and plain hex: is REG_BINARY. Literals with
// inner nulls are given their length, since they would otherwise end at the first null.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueText,
    testing::Values(
        ValueCase{"Dword", u"Player1", REG_DWORD, DwordData(300), "\"Player1\"=dword:0000012c"},
        ValueCase{"NegativeDword", u"0", REG_DWORD, DwordData(static_cast<DWORD>(-2)), "\"0\"=dword:fffffffe"},
        ValueCase{"String", u"GlobalSkinFile", REG_SZ, StringData(u"\\home\\ana\\bar.png"),
                  "\"GlobalSkinFile\"=\"\\\\home\\\\ana\\\\bar.png\""},
        ValueCase{"QuotesInNameAndText", u"say \"hi\"", REG_SZ, StringData(u"a \"b\" c"),
                  "\"say \\\"hi\\\"\"=\"a \\\"b\\\" c\""},
        ValueCase{"EmptyString", u"Empty", REG_SZ, StringData(u""), "\"Empty\"=\"\""},
        ValueCase{"DefaultValue", u"", REG_SZ, StringData(u"x"), "@=\"x\""},
        ValueCase{"NonAsciiText", u"Größe", REG_SZ, StringData(u"中文 \U0001F600 é"), "\"Größe\"=\"中文 \U0001F600 é\""},
        ValueCase{"Binary", u"Blob", REG_BINARY, {0x00, 0x7f, 0xff}, "\"Blob\"=hex:00,7f,ff"},
        ValueCase{"EmptyBinary", u"Blob", REG_BINARY, {}, "\"Blob\"=hex:"},
        ValueCase{"LongBinaryIsWrapped", u"Blob", REG_BINARY, Counting(200), nullptr},
        ValueCase{"ExpandString", u"Path", REG_EXPAND_SZ, StringData(u"%HOME%"),
                  "\"Path\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00"},
        ValueCase{"MultiString", u"List", REG_MULTI_SZ, StringData(std::u16string(u"a\0b\0", 4)), nullptr},
        ValueCase{"Qword", u"Big", REG_QWORD, Counting(8), nullptr},
        ValueCase{"UnusualType", u"Odd", 0x12345678, {1}, "\"Odd\"=hex(12345678):01"},
        ValueCase{"NoneType", u"Nothing", REG_NONE, {}, "\"Nothing\"=hex(0):"},
        ValueCase{"StringWithoutTerminator", u"Cut", REG_SZ, StringData(u"ab", false), "\"Cut\"=hex(1):61,00,62,00"},
        ValueCase{"StringWithLineBreak", u"Lines", REG_SZ, StringData(u"a\nb"), nullptr},
        ValueCase{"StringWithInnerNull", u"Nulls", REG_SZ, StringData(std::u16string(u"a\0b", 3)), nullptr},
        ValueCase{"StringOfOddLength", u"Odd", REG_SZ, {0x41, 0x00, 0x00}, "\"Odd\"=hex(1):41,00,00"},
        ValueCase{"StringWithUnpairedSurrogate", u"Half", REG_SZ, StringData(std::u16string(1, u'\xD800')), nullptr},
        ValueCase{"DwordOfThreeBytes", u"Short", REG_DWORD, {1, 2, 3}, "\"Short\"=hex(4):01,02,03"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// The keys are created as Zeta, alpha, Mid but written as alpha, Mid, Zeta: sorting ignores case,
// whereas by character code alpha would come last. The spelling stays as given, and a ] inside a
// name is not escaped, so a reader has to take the last one as the end of the section.
TEST(RegFileText, KeepsEmptyKeysTheirSpellingAndOrder) {
  Key tree;
  CreateKey(tree, {u"Software", u"Zeta"});
  CreateKey(tree, {u"Software", u"alpha", u"Deep", u"Deeper"});
  CreateKey(tree, {u"Software", u"Mid ] bracket"});
  std::string text = FormatRegFile(Root::LocalMachine, {}, tree);
  EXPECT_EQ(text,
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_LOCAL_MACHINE]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\alpha]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\alpha\\Deep]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\alpha\\Deep\\Deeper]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Mid ] bracket]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Zeta]\n\n");
  ExpectSameTree(tree, ReadBack(text, Root::LocalMachine), "HKEY_LOCAL_MACHINE");
}

TEST(RegFileText, WritesASubtreeUnderItsFullPath) {
  Key tree;
  // CreateKey makes the missing parents and returns the deepest key, so one call builds the path
  // and sets its value.
  CreateKey(tree, {u"Software", u"orvex", u"Glimmerfold"}).SetValue(u"GlobalSkinFile", REG_SZ, StringData(u"x"));
  const Key* family = FindKey(tree, {u"Software", u"orvex"});
  ASSERT_NE(family, nullptr);
  // The path is put before the names in the subtree, as a key does not know its parents. The
  // output starts at orvex, with no sections for the root or for Software.
  EXPECT_EQ(FormatRegFile(Root::CurrentUser, {u"Software", u"orvex"}, *family),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Software\\orvex]\n\n"
            "[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold]\n"
            "\"GlobalSkinFile\"=\"x\"\n\n");
}

// Puts the byte order mark first and then the low byte of each unit before the high one, so "A"
// becomes 41 00. Working unit by unit also writes surrogate pairs correctly.
std::string Utf16LittleEndianWithMark(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : platform::os::ToUtf16(utf8)) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Gathers forms that are allowed but differ from what FormatRegFile writes: CRLF line ends, a
// comment, upper-case hex digits, spaces before the name and around =, and hex data continued
// after a backslash. The second root shows that one document can hold keys of both.
const char kSample[] =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; written elsewhere\r\n"
    "[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin]\r\n"
    "\"Red\"=dword:0000012C\r\n"
    "  \"Name\" = \"Ünïcode \\\\ text\"\r\n"
    "\"Blob\"=hex:01,02,\\\r\n"
    "  03,04\r\n"
    "@=hex(2):41,00,00,00\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\HTC]\r\n";

TEST(RegFileText, ReadsEveryEncodingOtherSystemsWrite) {
  Key expected;
  Key& game = CreateKey(expected, {u"Software", u"orvex", u"Glimmerfold", u"Trellin"});
  game.SetValue(u"Red", REG_DWORD, DwordData(300));
  game.SetValue(u"Name", REG_SZ, StringData(u"Ünïcode \\ text"));
  game.SetValue(u"Blob", REG_BINARY, {1, 2, 3, 4});
  // The @ line sets the value with the empty name, and its bytes 41,00,00,00 are "A" with its
  // terminator.
  game.SetValue(u"", REG_EXPAND_SZ, StringData(u"A"));
  // The same text is tried as plain UTF-8, as UTF-8 with a mark, and as UTF-16, and must give the
  // same tree each time.
  for (const std::string& bytes :
       {std::string(kSample), "\xEF\xBB\xBF" + std::string(kSample), Utf16LittleEndianWithMark(kSample)}) {
    auto parsed = ParseRegFile(bytes);
    ASSERT_TRUE(std::holds_alternative<RegDocument>(parsed)) << std::get<RegParseError>(parsed).message;
    const RegDocument& document = std::get<RegDocument>(parsed);
    Key currentUser, localMachine;
    // One document is applied once for each root, and each tree must get only the sections of its
    // own root.
    ApplyRegDocument(document, Root::CurrentUser, currentUser);
    ApplyRegDocument(document, Root::LocalMachine, localMachine);
    ExpectSameTree(expected, currentUser, "HKEY_CURRENT_USER");
    // The lower-case names also show that keys are found without regard to case.
    EXPECT_NE(FindKey(localMachine, {u"software", u"htc"}), nullptr);
  }
}

TEST(RegFileText, RemovesKeysAndValuesMarkedForRemoval) {
  Key tree;
  Key& game = CreateKey(tree, {u"Software", u"Game"});
  game.SetValue(u"Keep", REG_DWORD, DwordData(1));
  game.SetValue(u"Drop", REG_DWORD, DwordData(2));
  // Older makes the removed key a parent, so its removal has to take the whole subtree.
  CreateKey(tree, {u"Software", u"Old", u"Older"});
  // OLD and "drop" differ in case from what the tree holds and must still match. Removing
  // NeverThere, which does not exist, is not an error.
  auto parsed = ParseRegFile(
      "Windows Registry Editor Version 5.00\n"
      "[-HKEY_CURRENT_USER\\Software\\OLD]\n"
      "[-HKEY_CURRENT_USER\\Software\\NeverThere]\n"
      "[HKEY_CURRENT_USER\\Software\\Game]\n"
      "\"drop\"=-\n"
      "\"Added\"=\"yes\"\n");
  ASSERT_TRUE(std::holds_alternative<RegDocument>(parsed));
  ApplyRegDocument(std::get<RegDocument>(parsed), Root::CurrentUser, tree);
  EXPECT_EQ(FindKey(tree, {u"Software", u"Old"}), nullptr);
  const Key* changed = FindKey(tree, {u"Software", u"Game"});
  ASSERT_NE(changed, nullptr);
  // Keep is not mentioned in the text and survives: applying a document changes the tree and does
  // not replace it.
  EXPECT_NE(changed->FindValue(u"Keep"), nullptr);
  EXPECT_EQ(changed->FindValue(u"Drop"), nullptr);
  EXPECT_NE(changed->FindValue(u"Added"), nullptr);
}

// One faulty text, the line the error must name, counted from 1, and a piece of its message.
struct BadText {
  const char* name;
  std::string text;
  int line;
  const char* saying;  // a part of the message
};

void PrintTo(const BadText& bad, std::ostream* out) { *out << bad.name; }

class MalformedRegText : public testing::TestWithParam<BadText> {};

TEST_P(MalformedRegText, NamesTheLineAndWhatIsWrong) {
  auto parsed = ParseRegFile(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<RegParseError>(parsed));
  const RegParseError& error = std::get<RegParseError>(parsed);
  EXPECT_EQ(error.line, GetParam().line) << error.message;
  // Looking for a part leaves the rest of the wording free to change.
  EXPECT_NE(error.message.find(GetParam().saying), std::string::npos) << error.message;
}

const std::string kHead = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedRegText,
    testing::Values(
        BadText{"Empty", "", 1, "Windows Registry Editor Version 5.00"},
        BadText{"OldHeader", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n", 1, "Windows Registry Editor Version 5.00"},
        BadText{"HeaderAfterBlankLines", "\n\nnot a header\n", 3, "first line"},
        BadText{"ValueBeforeAnyKey", "Windows Registry Editor Version 5.00\n\n\"a\"=dword:1\n", 3, "before any [key]"},
        BadText{"UnknownLine", kHead + "a=b\n", 4, "expected a [key] line"},
        BadText{"UnclosedSection", kHead + "[HKEY_CURRENT_USER\\A\n", 4, "end with ]"},
        BadText{"UnknownRoot", kHead + "[HKEY_CLASSES_ROOT\\A]\n", 4, "unknown root key"},
        BadText{"EmptyKeyName", kHead + "[HKEY_CURRENT_USER\\A\\\\B]\n", 4, "not valid"},
        BadText{"RemovingARoot", kHead + "[-HKEY_LOCAL_MACHINE]\n", 4, "root key cannot be removed"},
        BadText{"ValueOfARemovedKey", kHead + "[-HKEY_CURRENT_USER\\A]\n\"a\"=dword:1\n", 5, "cannot hold values"},
        BadText{"MissingEquals", kHead + "\"a\" dword:1\n", 4, "expected ="},
        BadText{"UnclosedName", kHead + "\"a=dword:1\n", 4, "closing quote"},
        BadText{"UnclosedText", kHead + "\"a\"=\"text\n", 4, "closing quote"},
        BadText{"UnknownEscape", kHead + "\"a\"=\"C:\\temp\"\n", 4, "backslash"},
        BadText{"TextAfterValue", kHead + "\"a\"=\"x\" y\n", 4, "unexpected text"},
        BadText{"DwordNotHex", kHead + "\"a\"=dword:12g4\n", 4, "dword:"},
        BadText{"DwordTooLong", kHead + "\"a\"=dword:123456789\n", 4, "dword:"},
        BadText{"DwordEmpty", kHead + "\"a\"=dword:\n", 4, "dword:"},
        BadText{"BadHexByte", kHead + "\"a\"=hex:01,zz\n", 4, "hex data"},
        BadText{"HexByteTooLong", kHead + "\"a\"=hex:123\n", 4, "hex data"},
        BadText{"DoubleComma", kHead + "\"a\"=hex:01,,02\n", 4, "hex data"},
        BadText{"TrailingComma", kHead + "\"a\"=hex:01,02,\n", 4, "hex data"},
        BadText{"HexGoesOnToABlankLine", kHead + "\"a\"=hex:01,\\\n\n\"b\"=dword:1\n", 4, "empty line"},
        BadText{"HexGoesPastTheEnd", kHead + "\"a\"=hex:01,\\", 4, "past the end"},
        BadText{"BadHexType", kHead + "\"a\"=hex(zz):01\n", 4, "hex("},
        BadText{"HexWithoutColon", kHead + "\"a\"=hex 01\n", 4, "expected :"},
        BadText{"UnknownData", kHead + "\"a\"=qword:1\n", 4, "unknown kind"},
        BadText{"EmptyValueName", kHead + "\"\"=dword:1\n", 4, "written @"},
        BadText{"InvalidUtf8", kHead + "\"a\"=\"x\"\n\"b\"=\"\xC3\x28\"\n", 5, "UTF-8"},
        BadText{"BigEndianUtf16", "\xFE\xFF", 1, "big-endian"},
        BadText{"OddUtf16", "\xFF\xFE\x41", 1, "odd number"}),
    [](const testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

TEST(RegFileText, NamesTheLineOfBadUtf16) {
  std::string bytes = Utf16LittleEndianWithMark(kHead + "\"a\"=\"x\"\n\"b\"=\"");
  // Low byte first, these two bytes are the unit 0xD800. The length is given because the first
  // byte is a null and would end the literal.
  bytes += std::string("\x00\xD8", 2);  // a high surrogate with nothing after it
  // substr(2) drops the second byte order mark, which would otherwise stand in the middle of the
  // text. The quote that follows is no low surrogate, so the unit before it stays unpaired.
  bytes += Utf16LittleEndianWithMark("\"\n").substr(2);
  auto parsed = ParseRegFile(bytes);
  ASSERT_TRUE(std::holds_alternative<RegParseError>(parsed));
  EXPECT_EQ(std::get<RegParseError>(parsed).line, 5);
}

}  // namespace
