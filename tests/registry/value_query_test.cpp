// What RegQueryValueExW leaves in the caller's buffer, size and type for each kind of value.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <limits>
#include <optional>

#include "registry_test_helpers.h"
#include "temporary_device.h"

namespace {

using namespace registry_testing;

// No stored value in the table below contains this byte, so a buffer byte that differs from it was
// written by the call.
constexpr BYTE kUntouched = 0xAB;
// Not one of the types the cases store, so it shows whether the call wrote the type at all: a
// missing value must leave it in place.
constexpr DWORD kUntouchedType = 0xDEADu;

// The bytes need not suit the type. One case stores three bytes as REG_DWORD and expects exactly
// those three back.
struct StoredValue {
  DWORD type;
  std::vector<BYTE> data;
};

// What the call leaves at the start of the caller's buffer; every byte after it stays untouched.
enum class Buffer {
  // The expected bytes are then empty, so the whole buffer has to keep its filler.
  Untouched,
  Copied,            // the stored data
  CopiedTerminated,  // the stored data and a null character after it
};

// Rows are initialised by position, so a new field or a changed order means editing every row. A
// row that expects Copied or CopiedTerminated must have a stored value, because the test body
// reads its data without checking for one.
struct QueryCase {
  const char* name;
  std::optional<StoredValue> stored;  // none: the value is missing
  bool passBuffer;                    // a data pointer, or null to ask for the size only
  // At most 16, the length of the array the test passes; a larger number would tell the call it
  // may write past the end.
  DWORD bufferSize;                   // what *dataSize says on the way in
  LONG expectedResult;
  DWORD expectedSize;                 // what *dataSize says on the way out
  Buffer expectedBuffer;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QueryCase. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const QueryCase& queryCase, std::ostream* out) { *out << queryCase.name; }

class ValueQuery : public testing::TestWithParam<QueryCase> {};

// One query per case, checked from four sides: result, size, type and all 16 bytes of the buffer.
// The bytes beyond the size passed in are checked too, so a write past the declared room is caught
// even though the array could hold it.
TEST_P(ValueQuery, FollowsTheSizeRules) {
  const QueryCase& queryCase = GetParam();
  // Declared before the key is opened, so it is destroyed only after the key has been closed at
  // the end of the body.
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  if (queryCase.stored) {
    ASSERT_EQ(SetValue(key, u"Value", queryCase.stored->type, queryCase.stored->data), ERROR_SUCCESS);
  }

  std::array<BYTE, 16> buffer;
  buffer.fill(kUntouched);
  // Carries the room in and the value's size out, hence a copy: the row is const and is still
  // needed for the checks.
  DWORD size = queryCase.bufferSize;
  DWORD type = kUntouchedType;
  LONG result = RegQueryValueExW(key, u"Value", nullptr, &type, queryCase.passBuffer ? buffer.data() : nullptr, &size);

  EXPECT_EQ(result, queryCase.expectedResult);
  EXPECT_EQ(size, queryCase.expectedSize);
  // The stored type is expected even when the call reports ERROR_MORE_DATA or was asked for the
  // size only.
  EXPECT_EQ(type, queryCase.stored ? queryCase.stored->type : kUntouchedType);
  // Rebuilds the start of the buffer from the row. For "300" stored without its terminator and 8
  // bytes of room that is 33 00 30 00 30 00 followed by 00 00, and the other 8 bytes must still be
  // filler.
  std::vector<BYTE> written;
  if (queryCase.expectedBuffer != Buffer::Untouched) written = queryCase.stored->data;
  if (queryCase.expectedBuffer == Buffer::CopiedTerminated) written.insert(written.end(), {0, 0});
  ExpectBufferStartsWith(buffer, written, kUntouched);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

const StoredValue kDword{REG_DWORD, DwordData(300)};
const StoredValue kText{REG_SZ, StringData(u"300")};  // 8 bytes with the terminator
const StoredValue kUnterminatedText{REG_SZ, StringData(u"300", false)};  // 6 bytes

// The unterminated "300" shows where the limits lie. It has 6 bytes: room for 4 gives
// ERROR_MORE_DATA and size 6, room for 6 or 7 copies the 6 bytes alone, and room for 8 adds the
// two-byte null and reports 8. A size-only query reports 6, so a caller who allocates just that
// much gets no terminator. Each row's name becomes part of the test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueQuery,
    testing::Values(
        QueryCase{"DwordIntoFourBytes", kDword, true, 4, ERROR_SUCCESS, 4, Buffer::Copied},
        QueryCase{"DwordIntoLargerBuffer", kDword, true, 16, ERROR_SUCCESS, 4, Buffer::Copied},
        QueryCase{"DwordSizeOnly", kDword, false, 0, ERROR_SUCCESS, 4, Buffer::Untouched},
        QueryCase{"DwordIntoNoRoom", kDword, true, 0, ERROR_MORE_DATA, 4, Buffer::Untouched},
        QueryCase{"StringWithTerminatorIntoExactBuffer", kText, true, 8, ERROR_SUCCESS, 8, Buffer::Copied},
        QueryCase{"StringIntoFourBytes", kText, true, 4, ERROR_MORE_DATA, 8, Buffer::Untouched},
        QueryCase{"StringOneByteShort", kText, true, 7, ERROR_MORE_DATA, 8, Buffer::Untouched},
        QueryCase{"StringSizeOnly", kText, false, 4, ERROR_SUCCESS, 8, Buffer::Untouched},
        QueryCase{"EmptyStringIsItsTerminator", StoredValue{REG_SZ, StringData(u"")}, true, 4, ERROR_SUCCESS, 2,
                  Buffer::Copied},
        QueryCase{"ShortBinaryIntoFourBytes", StoredValue{REG_BINARY, {1, 2}}, true, 4, ERROR_SUCCESS, 2,
                  Buffer::Copied},
        QueryCase{"EmptyBinary", StoredValue{REG_BINARY, {}}, true, 4, ERROR_SUCCESS, 0, Buffer::Copied},
        QueryCase{"QwordIntoFourBytes", StoredValue{REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}}, true, 4, ERROR_MORE_DATA, 8,
                  Buffer::Untouched},
        QueryCase{"ThreeByteDwordIntoFourBytes", StoredValue{REG_DWORD, {7, 8, 9}}, true, 4, ERROR_SUCCESS, 3,
                  Buffer::Copied},
        QueryCase{"MissingValue", std::nullopt, true, 4, ERROR_FILE_NOT_FOUND, 4, Buffer::Untouched},
        // Asked for its size only, a missing value has none.
        QueryCase{"MissingValueSizeOnly", std::nullopt, false, 4, ERROR_FILE_NOT_FOUND, 0, Buffer::Untouched},
        // A string stored without its terminator gets one where the buffer has room for it, and
        // the size then counts it.
        QueryCase{"UnterminatedStringIntoRoomForTerminator", kUnterminatedText, true, 8, ERROR_SUCCESS, 8,
                  Buffer::CopiedTerminated},
        QueryCase{"UnterminatedHelloIntoRoomForTerminator", StoredValue{REG_SZ, StringData(u"hello", false)}, true, 12,
                  ERROR_SUCCESS, 12, Buffer::CopiedTerminated},
        QueryCase{"UnterminatedStringIntoLargerBuffer", kUnterminatedText, true, 16, ERROR_SUCCESS, 8,
                  Buffer::CopiedTerminated},
        QueryCase{"UnterminatedStringIntoExactBuffer", kUnterminatedText, true, 6, ERROR_SUCCESS, 6, Buffer::Copied},
        QueryCase{"UnterminatedStringIntoLessThanACharacterMore", kUnterminatedText, true, 7, ERROR_SUCCESS, 6,
                  Buffer::Copied},
        QueryCase{"UnterminatedStringSizeOnly", kUnterminatedText, false, 0, ERROR_SUCCESS, 6, Buffer::Untouched},
        QueryCase{"UnterminatedStringIntoNoRoom", kUnterminatedText, true, 4, ERROR_MORE_DATA, 6, Buffer::Untouched},
        QueryCase{"TerminatedStringGetsNoSecondTerminator", kText, true, 16, ERROR_SUCCESS, 8, Buffer::Copied},
        QueryCase{"UnterminatedExpandStringIntoLargerBuffer", StoredValue{REG_EXPAND_SZ, StringData(u"%A%", false)},
                  true, 16, ERROR_SUCCESS, 8, Buffer::CopiedTerminated},
        QueryCase{"UnterminatedMultiStringIntoLargerBuffer", StoredValue{REG_MULTI_SZ, StringData(u"ab", false)}, true,
                  16, ERROR_SUCCESS, 6, Buffer::CopiedTerminated},
        QueryCase{"BinaryGetsNoTerminator", StoredValue{REG_BINARY, StringData(u"ab", false)}, true, 16,
                  ERROR_SUCCESS, 4, Buffer::Copied}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

// A plain TEST can share the name ValueQuery because the parameterized tests are registered under
// the prefix "Cases/".
TEST(ValueQuery, NeedsASizeForABuffer) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  ASSERT_EQ(SetValue(key, u"Value", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  DWORD number = 0;
  // Without a size the call cannot know how much room the buffer has, so it must refuse.
  EXPECT_EQ(RegQueryValueExW(key, u"Value", nullptr, nullptr, reinterpret_cast<LPBYTE>(&number), nullptr),
            ERROR_INVALID_PARAMETER);
  // With neither buffer nor size the call only tells whether the value exists.
  EXPECT_EQ(RegQueryValueExW(key, u"Value", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

// Cells, scores and colours are 32-bit signed numbers kept as 4-byte DWORDs.
class DwordRoundTrip : public testing::TestWithParam<std::int32_t> {};

TEST_P(DwordRoundTrip, ReadsBackTheSameNumberAndStoresItAsDword) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  std::int32_t written = GetParam();
  ASSERT_EQ(RegSetValueExW(key, u"0", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&written), sizeof written),
            ERROR_SUCCESS);
  // Differs from every number in the list below, so a call that succeeds without writing fails the
  // comparison.
  std::int32_t read = 12345;
  DWORD size = sizeof read;
  DWORD type = REG_NONE;
  ASSERT_EQ(RegQueryValueExW(key, u"0", nullptr, &type, reinterpret_cast<LPBYTE>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(read, written);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(type, REG_DWORD);
  // The next check reads the hive file directly, so the value has to be written out first.
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  char line[32];
  // The line breaks on both sides make the search match a whole line. 300 is expected as
  // "0"=dword:0000012c and -2 as "0"=dword:fffffffe; the text is 20 characters long for every
  // number, which fits the array.
  std::snprintf(line, sizeof line, "\n\"0\"=dword:%08x\n", static_cast<unsigned>(written));
  EXPECT_NE(ReadFileBytes(CurrentUserHive()).find(line), std::string::npos) << line;
  RegCloseKey(key);
}

INSTANTIATE_TEST_SUITE_P(Numbers, DwordRoundTrip,
                         testing::Values(0, 1, -1, -2, 300, 208, std::numeric_limits<std::int32_t>::max(),
                                         std::numeric_limits<std::int32_t>::min()),
                         [](const testing::TestParamInfo<std::int32_t>& info) {
                           // Test names cannot hold a minus sign, so -2 becomes "Minus2", which
                           // also keeps it distinct from a positive 2.
                           const std::string digits = std::to_string(info.param);
                           return digits[0] == '-' ? "Minus" + digits.substr(1) : digits;
                         });

TEST(StringValue, KeepsItsTerminatorAndReadsBackWhole) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey(KEY_ALL_ACCESS, u"Software\\orvex\\Glimmerfold");
  // Holds both characters that the file must escape, the backslash and the double quote.
  const std::u16string path = u"\\home\\ana\\skins\\\"bar\".png";
  ASSERT_EQ(SetValue(key, u"GlobalSkinFile", REG_SZ, StringData(path)), ERROR_SUCCESS);

  // The zeros end the string even if the call left out the terminator, so the comparison of texts
  // cannot notice that; the size check does.
  WCHAR skinPath[100] = {};
  DWORD size = sizeof skinPath;
  ASSERT_EQ(RegQueryValueExW(key, u"GlobalSkinFile", nullptr, nullptr, reinterpret_cast<LPBYTE>(skinPath), &size),
            ERROR_SUCCESS);
  // Counted in bytes, terminator included: the path has 25 characters, so 26 * 2 = 52.
  EXPECT_EQ(size, (path.size() + 1) * 2);
  EXPECT_EQ(std::u16string(skinPath), path);
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  // In the file each backslash is doubled and each quote has a backslash before it; the C++
  // literal escapes all of these once more.
  EXPECT_NE(ReadFileBytes(CurrentUserHive()).find("\"GlobalSkinFile\"=\"\\\\home\\\\ana\\\\skins\\\\\\\"bar\\\".png\""),
            std::string::npos);
  RegCloseKey(key);
}

}  // namespace
