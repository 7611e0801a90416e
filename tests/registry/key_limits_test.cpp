// The real registry's limits on keys: how long a name, how deep a tree; and hives of any shape.
#include <gtest/gtest.h>

#include <string>

#include "registry/names.h"
#include "registry_test_helpers.h"
#include "temporary_device.h"

namespace {

using namespace registry_testing;
using platform::registry::kMaxKeyDepth;
using platform::registry::kMaxKeyNameLength;

// Joins depth copies of the name with backslashes, so a depth of 3 gives a\a\a and 0 gives an
// empty path. The one-letter default keeps even very deep paths short and keeps the name limit out
// of the depth tests.
std::u16string NestedPath(std::size_t depth, std::u16string_view name = u"a") {
  std::u16string path;
  for (std::size_t i = 0; i < depth; ++i) {
    if (i > 0) path += u'\\';
    path += name;
  }
  return path;
}

// One path and the answer that creating it must give; the test derives the rest from whether that
// answer is a success.
struct KeyLimitCase {
  const char* name;
  std::u16string path;
  LONG created;  // what RegCreateKeyExW answers
};

void PrintTo(const KeyLimitCase& limit, std::ostream* out) { *out << limit.name; }

class KeyLimit : public testing::TestWithParam<KeyLimitCase> {};

TEST_P(KeyLimit, HoldsOnCreateAndWhatIsCreatedReadsBack) {
  testing_support::TemporaryDevice device;
  // The handle starts as a value that is not null, so finding null after a refusal proves that the
  // call cleared it.
  HKEY key = reinterpret_cast<HKEY>(std::uintptr_t{1});
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, GetParam().path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            GetParam().created);
  if (GetParam().created != ERROR_SUCCESS) {
    EXPECT_EQ(key, nullptr);
    // In the case of the long name its parent Software is valid by itself, yet the refusal must
    // come before any part of the path is created or written.
    EXPECT_FALSE(std::filesystem::exists(CurrentUserHive()));
    return;
  }
  // The value sits in the deepest key, so reading it back proves that the whole path was saved and
  // not just its upper keys.
  ASSERT_EQ(SetValue(key, u"Deepest", REG_DWORD, DwordData(7)), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // Read back from the file by another process, which has no copy of its own.
  EXPECT_EQ(RunInChildProcess([&] {
              HKEY reopened = nullptr;
              // The exit codes tell the failures apart: 1 means the path could not be opened, 2
              // that the value differs.
              if (RegOpenKeyExW(HKEY_CURRENT_USER, GetParam().path.c_str(), 0, KEY_READ, &reopened) != ERROR_SUCCESS)
                return 1;
              return QueryValue(reopened, u"Deepest") == DwordData(7) ? 0 : 2;
            }),
            0);
  // With just the hive and its lock in the folder, no temporary file is left and the child did not
  // set the hive aside as unreadable.
  EXPECT_TRUE(RegistryFolderFiles() == (std::vector<std::string>{"HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"}));
}

// Each limit is tried at its last allowed value and one past it. The path of 30000 names, 59999
// characters with its separators, must get the same plain refusal far beyond the limit.
INSTANTIATE_TEST_SUITE_P(
    Limits, KeyLimit,
    testing::Values(KeyLimitCase{"NameOfTheLongestLength", u"Software\\" + std::u16string(kMaxKeyNameLength, u'k'),
                                 ERROR_SUCCESS},
                    KeyLimitCase{"NameOneLonger", u"Software\\" + std::u16string(kMaxKeyNameLength + 1, u'k'),
                                 ERROR_INVALID_PARAMETER},
                    KeyLimitCase{"TreeOfTheGreatestDepth", NestedPath(kMaxKeyDepth), ERROR_SUCCESS},
                    KeyLimitCase{"TreeOneDeeper", NestedPath(kMaxKeyDepth + 1), ERROR_INVALID_PARAMETER},
                    KeyLimitCase{"TreeThirtyThousandDeep", NestedPath(30000), ERROR_INVALID_PARAMETER}),
    [](const testing::TestParamInfo<KeyLimitCase>& info) { return std::string(info.param.name); });

// The depth counts from the root key, whatever handle the path starts from.
TEST(KeyLimit, CountsTheDepthOfTheHandleTheNameStartsFrom) {
  testing_support::TemporaryDevice device;
  // The handle stands one level above the limit, so a single further name just fits.
  HKEY deep = OpenTestKey(KEY_ALL_ACCESS, NestedPath(kMaxKeyDepth - 1).c_str());
  ASSERT_NE(deep, nullptr);
  HKEY child = nullptr;
  EXPECT_EQ(RegCreateKeyExW(deep, u"last", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr), ERROR_SUCCESS);
  RegCloseKey(child);
  // The handle is set to a value that is not null again, as the refused call must clear it.
  child = reinterpret_cast<HKEY>(std::uintptr_t{1});
  // The path given is just two names long and "last" exists already; it is refused because
  // "beyond" would lie at kMaxKeyDepth + 1 from the root.
  EXPECT_EQ(RegCreateKeyExW(deep, u"last\\beyond", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(child, nullptr);
  RegCloseKey(deep);
}

// Decimal digits are ASCII, so widening each character gives valid UTF-16 without a conversion.
std::u16string Number(int number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

// A key with very many values and very many subkeys: every one is found, in its place.
TEST(WideKey, WithManyValuesAndSubkeysReadsBackWhole) {
  testing_support::TemporaryDevice device;
  constexpr int kCount = 5000;
  std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Wide]\n";
  // The values go in from 4999 down to 0, so their order in the file differs from any sorted order
  // and the check of the rewritten text can tell the two apart.
  for (int i = kCount - 1; i >= 0; --i) text += "\"Value" + std::to_string(i) + "\"=dword:" + std::to_string(i % 10) + "\n";
  // The subkeys go in backwards too, but unlike the values they are expected to come out sorted.
  for (int i = kCount - 1; i >= 0; --i) text += "\n[HKEY_CURRENT_USER\\Software\\Wide\\Key" + std::to_string(i) + "]\n";
  // The section appears a second time and sets value17 in another case. Names match without regard
  // to case, so it replaces the 7 of Value17 with 0x2a, which is 42, and adds no new value.
  WriteFileBytes(CurrentUserHive(), text + "\n[HKEY_CURRENT_USER\\Software\\Wide]\n\"value17\"=dword:0000002a\n");

  HKEY wide = OpenTestKey(KEY_ALL_ACCESS, u"Software\\Wide");
  for (int i = 0; i < kCount; ++i) {
    const std::u16string name = u"Value" + Number(i);
    // Each value holds the last digit of its number, except 17, which the repeated section
    // changed.
    ASSERT_EQ(QueryValue(wide, name.c_str()), DwordData(i == 17 ? 42 : i % 10)) << i;
  }
  // The step of 97 samples subkeys across the whole range and keeps the number of opened handles
  // low.
  for (int i = 0; i < kCount; i += 97) {
    HKEY subkey = nullptr;
    const std::u16string name = u"Key" + Number(i);
    ASSERT_EQ(RegOpenKeyExW(wide, name.c_str(), 0, KEY_READ, &subkey), ERROR_SUCCESS) << i;
    RegCloseKey(subkey);
  }
  // Written back, the values keep their order and their first spelling, a new one comes last.
  ASSERT_EQ(SetValue(wide, u"New", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(wide), ERROR_SUCCESS);
  const std::string written = ReadFileBytes(CurrentUserHive());
  // Value4999 must come directly after the section line, as it did in the planted text; 4999 % 10
  // gives the 9.
  const std::size_t section = written.find("[HKEY_CURRENT_USER\\Software\\Wide]\n\"Value4999\"=dword:00000009\n");
  ASSERT_NE(section, std::string::npos) << written.substr(0, 400);
  // One match checks three orders: Value0 is still the last old value, New follows it, and Key0 is
  // the first subkey although it was planted last.
  EXPECT_NE(written.find("\"Value0\"=dword:00000000\n\"New\"=dword:00000001\n\n[HKEY_CURRENT_USER\\Software\\Wide\\Key0]"),
            std::string::npos);
  // The later data is kept under the first spelling, so the lower-case name must not appear
  // anywhere.
  EXPECT_NE(written.find("\"Value17\"=dword:0000002a\n"), std::string::npos);
  EXPECT_EQ(written.find("value17"), std::string::npos);
}

}  // namespace
