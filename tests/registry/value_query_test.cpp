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

constexpr BYTE kUntouched = 0xAB;
constexpr DWORD kUntouchedType = 0xDEADu;

struct StoredValue {
  DWORD type;
  std::vector<BYTE> data;
};

struct QueryCase {
  const char* name;
  std::optional<StoredValue> stored;  // none: the value is missing
  bool passBuffer;                    // a data pointer, or null to ask for the size only
  DWORD bufferSize;                   // what *dataSize says on the way in
  LONG expectedResult;
  DWORD expectedSize;                 // what *dataSize says on the way out
  bool expectCopied;                  // the buffer starts with the stored data; else untouched
};

void PrintTo(const QueryCase& queryCase, std::ostream* out) { *out << queryCase.name; }

class ValueQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(ValueQuery, FollowsTheSizeRules) {
  const QueryCase& queryCase = GetParam();
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  if (queryCase.stored) {
    ASSERT_EQ(SetValue(key, u"Value", queryCase.stored->type, queryCase.stored->data), ERROR_SUCCESS);
  }

  std::array<BYTE, 16> buffer;
  buffer.fill(kUntouched);
  DWORD size = queryCase.bufferSize;
  DWORD type = kUntouchedType;
  LONG result = RegQueryValueExW(key, u"Value", nullptr, &type, queryCase.passBuffer ? buffer.data() : nullptr, &size);

  EXPECT_EQ(result, queryCase.expectedResult);
  EXPECT_EQ(size, queryCase.expectedSize);
  EXPECT_EQ(type, queryCase.stored ? queryCase.stored->type : kUntouchedType);
  std::size_t copied = queryCase.expectCopied ? queryCase.stored->data.size() : 0;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    BYTE expected = i < copied ? queryCase.stored->data[i] : kUntouched;
    EXPECT_EQ(buffer[i], expected) << "byte " << i;
  }
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

const StoredValue kDword{REG_DWORD, DwordData(300)};
const StoredValue kText{REG_SZ, StringData(u"300")};  // 8 bytes with the terminator

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueQuery,
    testing::Values(
        QueryCase{"DwordIntoFourBytes", kDword, true, 4, ERROR_SUCCESS, 4, true},
        QueryCase{"DwordIntoLargerBuffer", kDword, true, 16, ERROR_SUCCESS, 4, true},
        QueryCase{"DwordSizeOnly", kDword, false, 0, ERROR_SUCCESS, 4, false},
        QueryCase{"DwordIntoNoRoom", kDword, true, 0, ERROR_MORE_DATA, 4, false},
        QueryCase{"StringWithTerminatorIntoExactBuffer", kText, true, 8, ERROR_SUCCESS, 8, true},
        QueryCase{"StringIntoFourBytes", kText, true, 4, ERROR_MORE_DATA, 8, false},
        QueryCase{"StringOneByteShort", kText, true, 7, ERROR_MORE_DATA, 8, false},
        QueryCase{"StringSizeOnly", kText, false, 4, ERROR_SUCCESS, 8, false},
        QueryCase{"EmptyStringIsItsTerminator", StoredValue{REG_SZ, StringData(u"")}, true, 4, ERROR_SUCCESS, 2, true},
        QueryCase{"ShortBinaryIntoFourBytes", StoredValue{REG_BINARY, {1, 2}}, true, 4, ERROR_SUCCESS, 2, true},
        QueryCase{"EmptyBinary", StoredValue{REG_BINARY, {}}, true, 4, ERROR_SUCCESS, 0, true},
        QueryCase{"QwordIntoFourBytes", StoredValue{REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}}, true, 4, ERROR_MORE_DATA, 8, false},
        QueryCase{"ThreeByteDwordIntoFourBytes", StoredValue{REG_DWORD, {7, 8, 9}}, true, 4, ERROR_SUCCESS, 3, true},
        QueryCase{"MissingValue", std::nullopt, true, 4, ERROR_FILE_NOT_FOUND, 4, false},
        QueryCase{"MissingValueSizeOnly", std::nullopt, false, 4, ERROR_FILE_NOT_FOUND, 4, false}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

TEST(ValueQuery, NeedsASizeForABuffer) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  ASSERT_EQ(SetValue(key, u"Value", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  DWORD number = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"Value", nullptr, nullptr, reinterpret_cast<LPBYTE>(&number), nullptr),
            ERROR_INVALID_PARAMETER);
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
  std::int32_t read = 12345;
  DWORD size = sizeof read;
  DWORD type = REG_NONE;
  ASSERT_EQ(RegQueryValueExW(key, u"0", nullptr, &type, reinterpret_cast<LPBYTE>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(read, written);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(type, REG_DWORD);
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  char line[32];
  std::snprintf(line, sizeof line, "\n\"0\"=dword:%08x\n", static_cast<unsigned>(written));
  EXPECT_NE(ReadFileBytes(CurrentUserHive()).find(line), std::string::npos) << line;
  RegCloseKey(key);
}

INSTANTIATE_TEST_SUITE_P(Numbers, DwordRoundTrip,
                         testing::Values(0, 1, -1, -2, 300, 208, std::numeric_limits<std::int32_t>::max(),
                                         std::numeric_limits<std::int32_t>::min()),
                         [](const testing::TestParamInfo<std::int32_t>& info) {
                           const std::string digits = std::to_string(info.param);
                           return digits[0] == '-' ? "Minus" + digits.substr(1) : digits;
                         });

TEST(StringValue, KeepsItsTerminatorAndReadsBackWhole) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey(KEY_ALL_ACCESS, u"Software\\orvex\\Glimmerfold");
  const std::u16string path = u"\\home\\ana\\skins\\\"bar\".png";
  ASSERT_EQ(SetValue(key, u"GlobalSkinFile", REG_SZ, StringData(path)), ERROR_SUCCESS);

  WCHAR skinPath[100] = {};
  DWORD size = sizeof skinPath;
  ASSERT_EQ(RegQueryValueExW(key, u"GlobalSkinFile", nullptr, nullptr, reinterpret_cast<LPBYTE>(skinPath), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(size, (path.size() + 1) * 2);
  EXPECT_EQ(std::u16string(skinPath), path);
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  EXPECT_NE(ReadFileBytes(CurrentUserHive()).find("\"GlobalSkinFile\"=\"\\\\home\\\\ana\\\\skins\\\\\\\"bar\\\".png\""),
            std::string::npos);
  RegCloseKey(key);
}

}  // namespace
