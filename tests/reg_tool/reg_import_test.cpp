// reg import: files other systems export (UTF-16LE with a byte order mark), and files it refuses whole.
#include <fstream>
#include <sstream>

#include "os/utf.h"
#include "platform/errors.h"
#include "platform/registry.h"
#include "file_size_limit.h"
#include "reg_tool_fixture.h"

namespace {

using namespace reg_tool_testing;

// Writes registry text files, runs the real tool's import on them in a child process, and compares
// what it printed and what the hives hold afterwards. Good imports are read back through query and
// the registry calls; failing ones must leave the hive files byte for byte as they were, which
// ReadFile shows by reading them before and after. The failing tests therefore add a value to both
// hives first, so that there is something to compare.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The stream is closed on return, so the tool started next sees all the bytes.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

std::string Utf16LittleEndianWithMark(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  // Low byte first: ü, U+00FC, becomes FC 00. A character beyond U+FFFF arrives as two units and
  // is written as two pairs of bytes.
  for (char16_t c : platform::os::ToUtf16(utf8)) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Backslashes are doubled once for C++ and once more for the file's own escaping. Blob runs over
// two lines through a trailing backslash and holds 24 bytes; Path is UTF-16LE text, 25 00 48 00
// being %H and 00 00 its terminator.
const std::string kExportedElsewhere =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold]\r\n"
    "\"GlobalSkinFile\"=\"\\\\home\\\\ana\\\\Bar skin ü.png\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin]\r\n"
    "\"Red\"=dword:0000012c\r\n"
    "\"Green\"=dword:00000016\r\n"
    "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
    "  16,17\r\n"
    "\"Path\"=hex(2):25,00,48,00,00,00\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\HTC\\HTCSensor\\GSensor]\r\n"
    "\"EventChanged\"=dword:00000001\r\n"
    "\r\n";

TEST_F(RegToolTest, ImportsAUtf16FileWithDwordStringAndHexValues) {
  WriteFile(File("from-elsewhere.reg"), Utf16LittleEndianWithMark(kExportedElsewhere));
  MustSucceed({"import", File("from-elsewhere.reg").string()});

  RegRun game = Reg({"query", "HKCU\\Software\\orvex\\Glimmerfold\\Trellin"});
  EXPECT_EQ(game.output,
            "\nHKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin\n"
            "    Red    REG_DWORD    0x12c\n"
            "    Green    REG_DWORD    0x16\n"
            "    Blob    REG_BINARY    000102030405060708090A0B0C0D0E0F1011121314151617\n"
            "    Path    REG_EXPAND_SZ    %H\n\n");
  RegRun skin = Reg({"query", "HKCU\\Software\\orvex\\Glimmerfold", "/v", "GlobalSkinFile"});
  EXPECT_EQ(skin.output,
            "\nHKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\n"
            "    GlobalSkinFile    REG_SZ    \\home\\ana\\Bar skin ü.png\n\n");

  // This process reads what the child wrote, which works because its own registry calls use the
  // fixture's device too.
  HKEY sensor = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\HTC\\HTCSensor\\GSensor", 0, KEY_READ, &sensor), ERROR_SUCCESS);
  DWORD changed = 0;
  DWORD size = sizeof changed;
  EXPECT_EQ(RegQueryValueExW(sensor, u"EventChanged", nullptr, nullptr, reinterpret_cast<LPBYTE>(&changed), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(changed, 1u);
  RegCloseKey(sensor);
}

TEST_F(RegToolTest, ImportRemovesWhatTheFileMarksForRemoval) {
  MustSucceed({"add", "HKCU\\Software\\Old\\Deeper", "/f"});
  MustSucceed({"add", "HKCU\\Software\\Game", "/v", "Drop", "/d", "x", "/f"});
  MustSucceed({"add", "HKCU\\Software\\Game", "/v", "Keep", "/d", "y", "/f"});
  // A minus before the key name removes the key with its subkeys, a minus as data removes the
  // value. This file is UTF-8 with plain line feeds, unlike the UTF-16 one above.
  WriteFile(File("changes.reg"),
            "Windows Registry Editor Version 5.00\n\n"
            "[-HKEY_CURRENT_USER\\Software\\Old]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Game]\n\"Drop\"=-\n");
  MustSucceed({"import", File("changes.reg").string()});
  EXPECT_EQ(Reg({"query", "HKCU\\Software\\Old"}).errors, kNotFoundLine);
  EXPECT_EQ(Reg({"query", "HKCU\\Software\\Game"}).output, "\nHKEY_CURRENT_USER\\Software\\Game\n    Keep    REG_SZ    y\n\n");
}

// The second hive cannot be written (a full disk, here a file size limit the tool inherits): the
// first, which could, is not changed either.
TEST_F(RegToolTest, ImportThatCannotWriteItsSecondHiveChangesNeither) {
  MustSucceed({"add", "HKCU\\Software\\orvex\\Glimmerfold\\Trellin", "/v", "Red", "/t", "REG_DWORD", "/d", "1", "/f"});
  MustSucceed({"add", "HKLM\\Software\\HTC", "/v", "Kept", "/t", "REG_DWORD", "/d", "1", "/f"});
  const std::string currentUser = ReadFile(Hive());
  const std::string localMachine = ReadFile(Hive("HKEY_LOCAL_MACHINE"));
  // 4096 bytes of data, which together with the rest of the hive cannot fit in a file of 4096
  // bytes, as hex or raw; the current-user hive gets only a small change.
  std::string bigList = "00";
  for (int i = 1; i < 4096; ++i) bigList += ",5a";
  WriteFile(File("both.reg"), "Windows Registry Editor Version 5.00\n\n"
                              "[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin]\n\"Red\"=dword:000000ff\n\n"
                              "[HKEY_LOCAL_MACHINE\\Software\\HTC]\n\"Big\"=hex:" + bigList + "\n");
  RegRun run;
  {
    // The child inherits the limit when it starts. Only this block is limited: both.reg is already
    // written, and the checks run after it.
    testing_support::FileSizeLimit limit(4096);
    run = Reg({"import", File("both.reg").string()});
  }
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_NE(run.errors.find("the registry hive " + Hive("HKEY_LOCAL_MACHINE").string() + " cannot be written (File too large); it keeps what it held\n"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(ReadFile(Hive()), currentUser);
  EXPECT_EQ(ReadFile(Hive("HKEY_LOCAL_MACHINE")), localMachine);
  // A failed import may not leave a temporary file behind in the hive folder either.
  for (const auto& entry : std::filesystem::directory_iterator(Hive().parent_path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

struct BadImport {
  const char* name;
  std::string text;  // as UTF-8; written as UTF-16LE too
  int line;
};

void PrintTo(const BadImport& bad, std::ostream* out) { *out << bad.name; }

class MalformedImport : public RegToolTest, public testing::WithParamInterface<BadImport> {};

TEST_P(MalformedImport, NamesFileAndLineAndChangesNothing) {
  MustSucceed({"add", "HKCU\\Software\\orvex\\Glimmerfold\\Trellin", "/v", "Red", "/t", "REG_DWORD", "/d", "1", "/f"});
  MustSucceed({"add", "HKLM\\Software\\HTC", "/v", "Kept", "/t", "REG_DWORD", "/d", "1", "/f"});
  const std::string currentUser = ReadFile(Hive());
  const std::string localMachine = ReadFile(Hive("HKEY_LOCAL_MACHINE"));

  // Both encodings must report the same line.
  for (const std::string& bytes : {GetParam().text, Utf16LittleEndianWithMark(GetParam().text)}) {
    std::filesystem::path file = File("bad.reg");
    WriteFile(file, bytes);
    RegRun run = Reg({"import", file.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
    std::string named = "ERROR: " + file.string() + ", line " + std::to_string(GetParam().line) + ": ";
    EXPECT_TRUE(run.errors.starts_with(named)) << run.errors;
    EXPECT_NE(run.errors.find("Nothing was imported."), std::string::npos) << run.errors;
    // Where the text begins with kGoodStart, valid changes to both hives precede the bad line, so
    // equal bytes show that none was applied early.
    EXPECT_EQ(ReadFile(Hive()), currentUser);
    EXPECT_EQ(ReadFile(Hive("HKEY_LOCAL_MACHINE")), localMachine);
  }
}

std::string Repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

const std::string kGoodStart =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin]\n"
    "\"Red\"=dword:000000ff\n"
    "\"Green\"=dword:00000010\n\n"
    "[HKEY_LOCAL_MACHINE\\Software\\HTC]\n"
    "\"Kept\"=dword:00000002\n";

// A leading line break in the appended text moves the reported line down: the deep key is named at
// 10, the open string at 11 after its key line. A broken continuation is named by the line its
// value starts on, 9, though the empty item is on 10. The sizes 513, 256 and 16384 are each one
// past the registry's limits for levels, key names and value names.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedImport,
    testing::Values(BadImport{"NoHeader", "[HKEY_CURRENT_USER\\Software]\n", 1},
                    BadImport{"BadDwordAfterGoodLines", kGoodStart + "\"Blue\"=dword:zz\n", 9},
                    BadImport{"UnclosedTextAtTheEnd", kGoodStart + "\n[HKEY_CURRENT_USER\\Software\\X]\n\"a\"=\"open\n", 11},
                    BadImport{"OtherRoot", kGoodStart + "[HKEY_USERS\\.DEFAULT]\n", 9},
                    BadImport{"BrokenHexContinuation", kGoodStart + "\"Blob\"=hex:01,02,\\\n  03,,04\n", 9},
                    BadImport{"KeyNestedTwentyThousandDeep", kGoodStart + "\n[HKEY_CURRENT_USER" + Repeated("\\a", 20000) + "]\n", 10},
                    BadImport{"KeyNested513Deep", kGoodStart + "[HKEY_CURRENT_USER" + Repeated("\\a", 513) + "]\n", 9},
                    BadImport{"KeyNameOf256Characters", kGoodStart + "[HKEY_CURRENT_USER\\" + std::string(256, 'k') + "]\n", 9},
                    BadImport{"ValueNameOf16384Characters", kGoodStart + "\"" + std::string(16384, 'v') + "\"=dword:1\n", 9}),
    [](const testing::TestParamInfo<BadImport>& info) { return std::string(info.param.name); });

}  // namespace
