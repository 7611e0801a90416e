// What RegEnumKeyExW, RegEnumValueW and RegQueryInfoKeyW tell a program listing its settings.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "registry_test_helpers.h"
#include "temporary_device.h"

namespace {

using namespace registry_testing;

// Checks the three listing calls of the registry against one small, known settings key. Every test
// first creates a TemporaryDevice, then has MakeSettingsKey fill the key, and only then makes the
// call under test. Outputs are filled with marker values beforehand, so a test can tell an answer
// that was written from one that was left alone. The tables hold one call or one change per row,
// and the fixed tests at the end of each group cover optional answers, the write time and a
// complete listing loop. Row numbers and expected sizes all depend on what MakeSettingsKey puts in
// the key, so the two must change together.
constexpr WCHAR kUntouchedCharacter = 0xABAB;
constexpr BYTE kUntouchedByte = 0xAB;
// Differs from every count, length and size the tables expect. In the high half of a FILETIME it
// would mean a moment within the year 1601, so a present-day time cannot equal it either.
constexpr DWORD kUntouchedNumber = 0xDEADu;

// The settings key of these tests: three subkeys made in another order than their names', and
// values set in this order (the third a string stored without its terminator).
HKEY MakeSettingsKey() {
  HKEY key = OpenTestKey();
  // The order made is Gamma, alpha, Beta, and the tests expect alpha, Beta, Gamma. Comparing raw
  // character codes would give Beta, Gamma, alpha, so the names tell an order that ignores case
  // from both other orders.
  for (const char16_t* name : {u"Gamma", u"alpha", u"Beta"}) {
    HKEY subkey = nullptr;
    EXPECT_EQ(RegCreateKeyExW(key, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &subkey, nullptr), ERROR_SUCCESS);
    // Closes only the handle. The subkey stays under the settings key for the tests to find.
    RegCloseKey(subkey);
  }
  // The values take 4, 16, 6 and 3 bytes in this order: "default" is seven characters and a
  // terminator at two bytes each, and "bar" is three characters without one. EnumValue rows refer
  // to them by index 0 to 3.
  EXPECT_EQ(SetValue(key, u"Player1", REG_DWORD, DwordData(3)), ERROR_SUCCESS);
  EXPECT_EQ(SetValue(key, u"", REG_SZ, StringData(u"default")), ERROR_SUCCESS);
  EXPECT_EQ(SetValue(key, u"Skin", REG_SZ, StringData(u"bar", false)), ERROR_SUCCESS);
  EXPECT_EQ(SetValue(key, u"Blob", REG_BINARY, {1, 2, 3}), ERROR_SUCCESS);
  return key;
}

// Copies by count and does not stop at a null, so a terminator inside the counted range becomes
// part of the string and can be compared.
std::u16string Characters(const WCHAR* buffer, std::size_t count) { return std::u16string(buffer, count); }

// A caller's buffer for a name, its characters marked as untouched, and its length.
struct NameBuffer {
  // The room is what the call is told, while the array keeps its 16 characters. A row with room 5
  // therefore tests the length passed in, and no row may claim more than 16.
  explicit NameBuffer(DWORD room) : length(room) { characters.fill(kUntouchedCharacter); }

  // The call wrote the name with its terminator and set the length without it.
  void ExpectHolds(std::u16string_view expected) const {
    EXPECT_EQ(length, expected.size());
    // Compares one character more than the name, so for "alpha" six characters must match, the
    // last being the terminator. An empty name still checks that one null was written.
    EXPECT_EQ(Characters(characters.data(), expected.size() + 1), std::u16string(expected) + u'\0');
  }
  void ExpectUntouched(DWORD room) const {
    EXPECT_EQ(length, room);
    // A copy that began before the room was checked would already have replaced the first
    // character.
    EXPECT_EQ(characters[0], kUntouchedCharacter);
  }

  std::array<WCHAR, 16> characters;
  DWORD length;
};

// One call of RegEnumKeyExW and its outcome. The expected name, not the expected result, decides
// which set of checks runs.
struct EnumKeyCase {
  const char* name;
  DWORD index;
  DWORD nameRoom;  // characters, on the way in
  bool passClass;
  // Used only when passClass is true. Otherwise the class buffer is still built but the call
  // receives null for it and its length.
  DWORD classRoom;
  LONG expectedResult;
  const char16_t* expectedName;  // null: the buffer and its length stay as they were
};

// GoogleTest finds this overload through the argument's type and prints the row's name in failure
// messages. It has to stay in the same namespace as the type; without it the row would be printed
// as raw bytes.
void PrintTo(const EnumKeyCase& enumCase, std::ostream* out) { *out << enumCase.name; }

class EnumKey : public testing::TestWithParam<EnumKeyCase> {};

TEST_P(EnumKey, GivesTheSubkeyAtTheIndex) {
  const EnumKeyCase& enumCase = GetParam();
  testing_support::TemporaryDevice device;
  HKEY key = MakeSettingsKey();

  NameBuffer name(enumCase.nameRoom);
  NameBuffer keyClass(enumCase.classRoom);
  FILETIME written{kUntouchedNumber, kUntouchedNumber};
  LONG result = RegEnumKeyExW(key, enumCase.index, name.characters.data(), &name.length, nullptr,
                              enumCase.passClass ? keyClass.characters.data() : nullptr,
                              enumCase.passClass ? &keyClass.length : nullptr, &written);

  EXPECT_EQ(result, enumCase.expectedResult);
  if (enumCase.expectedName) {
    name.ExpectHolds(enumCase.expectedName);
    // The subkeys were made without a class, so the call must give length 0 and a lone terminator.
    if (enumCase.passClass) keyClass.ExpectHolds(u"");
    // Only the high half is compared, because the low half of a real time can take any value, the
    // marker included.
    EXPECT_NE(written.dwHighDateTime, kUntouchedNumber);
  } else {
    name.ExpectUntouched(enumCase.nameRoom);
    // Where the class has no room, the name must stay untouched too, although it would have
    // fitted: the call writes everything or nothing.
    keyClass.ExpectUntouched(enumCase.classRoom);
  }
  RegCloseKey(key);
}

// Room counts the terminator, the returned length does not: "alpha" fits in 6 characters and fails
// in 5. Index 0xFFFFFFFF would wrap to 0 if one were added and would be -1 if read as signed, so
// it must still be past the end. The empty class also needs room for its terminator. Row names
// become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnumKey,
    testing::Values(EnumKeyCase{"FirstInTheOrderOfNames", 0, 16, false, 0, ERROR_SUCCESS, u"alpha"},
                    EnumKeyCase{"SecondInTheOrderOfNames", 1, 16, false, 0, ERROR_SUCCESS, u"Beta"},
                    EnumKeyCase{"LastInTheOrderOfNames", 2, 16, false, 0, ERROR_SUCCESS, u"Gamma"},
                    EnumKeyCase{"PastTheLast", 3, 16, false, 0, ERROR_NO_MORE_ITEMS, nullptr},
                    EnumKeyCase{"FarPastTheLast", 0xFFFFFFFFu, 16, false, 0, ERROR_NO_MORE_ITEMS, nullptr},
                    EnumKeyCase{"RoomForNameAndTerminator", 0, 6, false, 0, ERROR_SUCCESS, u"alpha"},
                    EnumKeyCase{"NoRoomForTerminator", 0, 5, false, 0, ERROR_MORE_DATA, nullptr},
                    EnumKeyCase{"NoRoom", 0, 0, false, 0, ERROR_MORE_DATA, nullptr},
                    EnumKeyCase{"ClassIsEmpty", 1, 16, true, 4, ERROR_SUCCESS, u"Beta"},
                    EnumKeyCase{"NoRoomForTheClassTerminator", 1, 16, true, 0, ERROR_MORE_DATA, nullptr}),
    [](const testing::TestParamInfo<EnumKeyCase>& info) { return std::string(info.param.name); });

// One call of RegEnumValueW. Unlike a subkey row, a row here can expect ERROR_MORE_DATA together
// with a name, because data that is too large still reports name, type and size.
struct EnumValueCase {
  const char* name;
  DWORD index;
  DWORD nameRoom;  // characters, on the way in
  bool passData;
  DWORD dataRoom;  // bytes, on the way in
  LONG expectedResult;
  const char16_t* expectedName;  // null: name, type and size stay as they were
  // This and the expected size are ignored when the expected name is null, which is why those rows
  // hold 0.
  DWORD expectedType;
  DWORD expectedSize;
  std::vector<BYTE> expectedData;  // the start of the buffer; every byte after it stays untouched
};

void PrintTo(const EnumValueCase& enumCase, std::ostream* out) { *out << enumCase.name; }

class EnumValue : public testing::TestWithParam<EnumValueCase> {};

TEST_P(EnumValue, GivesTheValueAtTheIndex) {
  const EnumValueCase& enumCase = GetParam();
  testing_support::TemporaryDevice device;
  HKEY key = MakeSettingsKey();

  NameBuffer name(enumCase.nameRoom);
  // Larger than the largest stored value, 16 bytes, so at least 8 marked bytes remain behind
  // whatever is copied. No row may give a dataRoom above 24.
  std::array<BYTE, 24> data;
  data.fill(kUntouchedByte);
  DWORD type = kUntouchedNumber;
  DWORD size = enumCase.dataRoom;
  // The size is passed even when the data pointer is null; that combination asks only how large
  // the value is.
  LONG result = RegEnumValueW(key, enumCase.index, name.characters.data(), &name.length, nullptr, &type,
                              enumCase.passData ? data.data() : nullptr, &size);

  EXPECT_EQ(result, enumCase.expectedResult);
  if (enumCase.expectedName) {
    name.ExpectHolds(enumCase.expectedName);
    EXPECT_EQ(type, enumCase.expectedType);
    EXPECT_EQ(size, enumCase.expectedSize);
  } else {
    name.ExpectUntouched(enumCase.nameRoom);
    EXPECT_EQ(type, kUntouchedNumber);
    EXPECT_EQ(size, enumCase.dataRoom);
  }
  // Stands outside the branches so that failed calls are covered too: with an empty expected
  // start, not one byte of the buffer may have changed.
  ExpectBufferStartsWith(data, enumCase.expectedData, kUntouchedByte);
  RegCloseKey(key);
}

const std::vector<BYTE> kNoData;

// The string "bar" is stored as 6 bytes. With 24 bytes of room it comes back as 8, a terminator
// added; with exactly 6 it comes back as stored and still succeeds. The 16-byte default value in 4
// bytes of room gives its size but no data. "Player1" needs 8 characters of room, and the empty
// name needs 1, so room 0 fails for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnumValue,
    testing::Values(
        EnumValueCase{"FirstSet", 0, 16, true, 24, ERROR_SUCCESS, u"Player1", REG_DWORD, 4, DwordData(3)},
        EnumValueCase{"DefaultValueHasTheEmptyName", 1, 16, true, 24, ERROR_SUCCESS, u"", REG_SZ, 16,
                      StringData(u"default")},
        EnumValueCase{"UnterminatedStringGetsItsTerminator", 2, 16, true, 24, ERROR_SUCCESS, u"Skin", REG_SZ, 8,
                      StringData(u"bar")},
        EnumValueCase{"UnterminatedStringIntoExactRoom", 2, 16, true, 6, ERROR_SUCCESS, u"Skin", REG_SZ, 6,
                      StringData(u"bar", false)},
        EnumValueCase{"LastSet", 3, 16, true, 24, ERROR_SUCCESS, u"Blob", REG_BINARY, 3, {1, 2, 3}},
        EnumValueCase{"SizeOnly", 3, 16, false, 0, ERROR_SUCCESS, u"Blob", REG_BINARY, 3, kNoData},
        EnumValueCase{"DataTooLargeSaysItsSize", 1, 16, true, 4, ERROR_MORE_DATA, u"", REG_SZ, 16, kNoData},
        EnumValueCase{"RoomForNameAndTerminator", 0, 8, true, 24, ERROR_SUCCESS, u"Player1", REG_DWORD, 4,
                      DwordData(3)},
        EnumValueCase{"NoRoomForTerminator", 0, 7, true, 24, ERROR_MORE_DATA, nullptr, 0, 0, kNoData},
        EnumValueCase{"NoRoomForTheEmptyName", 1, 0, true, 24, ERROR_MORE_DATA, nullptr, 0, 0, kNoData},
        EnumValueCase{"PastTheLast", 4, 16, true, 24, ERROR_NO_MORE_ITEMS, nullptr, 0, 0, kNoData}),
    [](const testing::TestParamInfo<EnumValueCase>& info) { return std::string(info.param.name); });

// What RegQueryInfoKeyW says of the key after `change`.
struct KeyInfoCase {
  const char* name;
  // Runs on the freshly made key before the query, and may add, replace or delete entries.
  std::function<void(HKEY settings)> change;
  DWORD subkeys;
  // Name lengths are in characters without the terminator: 5 for "alpha" and 7 for "Player1". A
  // caller sizing a buffer from them has to add one.
  DWORD longestSubkeyName;
  DWORD values;
  DWORD longestValueName;
  // In bytes as stored. The unterminated "bar" counts as 6, not the 8 that reading it with enough
  // room would give.
  DWORD largestData;
};

void PrintTo(const KeyInfoCase& infoCase, std::ostream* out) { *out << infoCase.name; }

class KeyInfo : public testing::TestWithParam<KeyInfoCase> {};

TEST_P(KeyInfo, CountsAndMeasuresSubkeysAndValues) {
  const KeyInfoCase& infoCase = GetParam();
  testing_support::TemporaryDevice device;
  HKEY key = MakeSettingsKey();
  infoCase.change(key);

  NameBuffer keyClass(4);
  DWORD subkeys = kUntouchedNumber, longestSubkeyName = kUntouchedNumber, longestClass = kUntouchedNumber;
  DWORD values = kUntouchedNumber, longestValueName = kUntouchedNumber, largestData = kUntouchedNumber;
  DWORD securityDescriptor = kUntouchedNumber;
  FILETIME written{kUntouchedNumber, kUntouchedNumber};
  // An assertion rather than an expectation, since after a failed call the comparisons below would
  // only report marker values.
  ASSERT_EQ(RegQueryInfoKeyW(key, keyClass.characters.data(), &keyClass.length, nullptr, &subkeys, &longestSubkeyName, &longestClass,
                             &values, &longestValueName, &largestData, &securityDescriptor, &written),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, infoCase.subkeys);
  EXPECT_EQ(longestSubkeyName, infoCase.longestSubkeyName);
  EXPECT_EQ(values, infoCase.values);
  EXPECT_EQ(longestValueName, infoCase.longestValueName);
  EXPECT_EQ(largestData, infoCase.largestData);
  keyClass.ExpectHolds(u"");
  EXPECT_EQ(longestClass, 0u);
  EXPECT_NE(written.dwHighDateTime, kUntouchedNumber);
  RegCloseKey(key);
}

// The numbers in a row are subkeys, longest subkey name, values, longest value name and largest
// data. As made, that is 3, 5, 4, 7 and 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyInfo,
    testing::Values(KeyInfoCase{"AsMade", [](HKEY) {}, 3, 5, 4, 7, 16},
                    KeyInfoCase{"WithoutTheLongestNames",
                                [](HKEY key) {
                                  // Two subkeys share the longest length of 5, so both must go
                                  // before the answer drops to the 4 of "Beta".
                                  EXPECT_EQ(RegDeleteKeyW(key, u"alpha"), ERROR_SUCCESS);
                                  // The subkey was made as "Gamma"; deleting it by another case
                                  // shows that names match without regard to case.
                                  EXPECT_EQ(RegDeleteKeyW(key, u"gamma"), ERROR_SUCCESS);
                                  EXPECT_EQ(RegDeleteValueW(key, u"Player1"), ERROR_SUCCESS);
                                  // The empty name means the default value, which holds the
                                  // largest data. Without it "Skin" with 6 bytes is the largest,
                                  // and "Skin" and "Blob" share the longest name of 4.
                                  EXPECT_EQ(RegDeleteValueW(key, u""), ERROR_SUCCESS);
                                },
                                1, 4, 2, 4, 6},
                    KeyInfoCase{"EverythingRemoved",
                                [](HKEY key) {
                                  // With nothing left the maximums must fall to 0 as well, so they
                                  // cannot be remembered from entries that are gone.
                                  for (const char16_t* name : {u"alpha", u"Beta", u"Gamma"})
                                    EXPECT_EQ(RegDeleteKeyW(key, name), ERROR_SUCCESS);
                                  for (const char16_t* name : {u"Player1", u"", u"Skin", u"Blob"})
                                    EXPECT_EQ(RegDeleteValueW(key, name), ERROR_SUCCESS);
                                },
                                0, 0, 0, 0, 0},
                    KeyInfoCase{"ValueSetAgainIsCountedOnce",
                                [](HKEY key) {
                                  // Matches "Player1" despite the case, so the count stays 4. The
                                  // new 20 bytes exceed the 16 of the default value and become the
                                  // largest data.
                                  EXPECT_EQ(SetValue(key, u"PLAYER1", REG_BINARY, std::vector<BYTE>(20, 7)),
                                            ERROR_SUCCESS);
                                },
                                3, 5, 4, 7, 20}),
    [](const testing::TestParamInfo<KeyInfoCase>& info) { return std::string(info.param.name); });

// Every answer of RegQueryInfoKeyW may be left out.
TEST(KeyInfo, AsksForNothing) {
  testing_support::TemporaryDevice device;
  HKEY key = MakeSettingsKey();
  EXPECT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// A key keeps no time of its own: it gives the time its hive was last written, which a program
// converts from 100-nanosecond steps since 1601.
TEST(KeyInfo, LastWriteTimeIsTheTimeTheHiveWasWritten) {
  testing_support::TemporaryDevice device;
  HKEY key = MakeSettingsKey();
  // Puts the pending changes on disk before the time is asked for. Nothing is written afterwards,
  // so the key's time and the file's time describe the same write.
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  FILETIME written{};
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, &written),
            ERROR_SUCCESS);
  // The 134774 days between the two epochs, times 86400 seconds, times 10000000 steps a second.
  constexpr std::int64_t kStepsFrom1601To1970 = 116444736000000000;
  // The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  // The low half is unsigned, so widening it cannot set bits in the upper half.
  std::int64_t steps = (static_cast<std::int64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
  auto writtenAt = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(steps - kStepsFrom1601To1970)));
  auto file = std::filesystem::last_write_time(CurrentUserHive());
  // The file clock may count from another epoch than the system clock, so the two times can be
  // subtracted only after this conversion.
  auto fileAt = std::chrono::file_clock::to_sys(file);
  // A FILETIME has steps of 100 nanoseconds and the clocks involved may be finer or coarser, so
  // rounding may leave a difference of less than a microsecond.
  EXPECT_LT(std::chrono::abs(writtenAt - fileAt), std::chrono::microseconds(1));

  FILETIME subkeyWritten{};
  WCHAR name[16];
  DWORD nameLength = 16;
  ASSERT_EQ(RegEnumKeyExW(key, 0, name, &nameLength, nullptr, nullptr, nullptr, &subkeyWritten), ERROR_SUCCESS);
  // Exact equality is right here: the subkey lies in the same hive, and nothing was written
  // between the two calls.
  EXPECT_EQ(subkeyWritten.dwHighDateTime, written.dwHighDateTime);
  EXPECT_EQ(subkeyWritten.dwLowDateTime, written.dwLowDateTime);
  RegCloseKey(key);
}

// Arguments each call refuses whatever the key holds.
struct RefusedCall {
  const char* name;
  // Makes one call with a single fault in its arguments. Index 0 exists for subkeys and for
  // values, so a refusal cannot come from an empty key.
  std::function<LONG(HKEY)> call;
};

void PrintTo(const RefusedCall& refused, std::ostream* out) { *out << refused.name; }

class RefusedArguments : public testing::TestWithParam<RefusedCall> {};

TEST_P(RefusedArguments, AreAnInvalidParameter) {
  testing_support::TemporaryDevice device;
  HKEY key = MakeSettingsKey();
  EXPECT_EQ(GetParam().call(key), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

// What is refused is a non-null pointer in the reserved place, not the value it points to. These
// variables stand at namespace scope so that lambdas without captures can use them.
DWORD reservedWord = 0;
WCHAR nameBuffer[16];
// Both the input and the output of the enumerating calls. A call that succeeded would replace 16
// with the length of a name, and later rows in the same process would start from that.
DWORD nameRoom = 16;
BYTE dataBuffer[16];

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedArguments,
    testing::Values(
        RefusedCall{"EnumKeyWithoutNameBuffer",
                    [](HKEY key) {
                      return RegEnumKeyExW(key, 0, nullptr, &nameRoom, nullptr, nullptr, nullptr, nullptr);
                    }},
        RefusedCall{"EnumKeyWithoutNameLength",
                    [](HKEY key) {
                      return RegEnumKeyExW(key, 0, nameBuffer, nullptr, nullptr, nullptr, nullptr, nullptr);
                    }},
        RefusedCall{"EnumKeyWithReserved",
                    [](HKEY key) {
                      return RegEnumKeyExW(key, 0, nameBuffer, &nameRoom, &reservedWord, nullptr, nullptr, nullptr);
                    }},
        RefusedCall{"EnumKeyClassWithoutLength",
                    [](HKEY key) {
                      WCHAR keyClass[4];
                      // A class buffer without a length is refused, as the call could not know its
                      // room. Both left null is accepted, as the other tests show.
                      return RegEnumKeyExW(key, 0, nameBuffer, &nameRoom, nullptr, keyClass, nullptr, nullptr);
                    }},
        RefusedCall{"EnumValueWithoutNameBuffer",
                    [](HKEY key) {
                      return RegEnumValueW(key, 0, nullptr, &nameRoom, nullptr, nullptr, nullptr, nullptr);
                    }},
        RefusedCall{"EnumValueWithoutNameLength",
                    [](HKEY key) {
                      return RegEnumValueW(key, 0, nameBuffer, nullptr, nullptr, nullptr, nullptr, nullptr);
                    }},
        RefusedCall{"EnumValueWithReserved",
                    [](HKEY key) {
                      return RegEnumValueW(key, 0, nameBuffer, &nameRoom, &reservedWord, nullptr, nullptr, nullptr);
                    }},
        RefusedCall{"EnumValueDataWithoutSize",
                    [](HKEY key) {
                      // Data without a size is refused for the same reason; a size without data is
                      // a valid question.
                      return RegEnumValueW(key, 0, nameBuffer, &nameRoom, nullptr, nullptr, dataBuffer, nullptr);
                    }},
        RefusedCall{"QueryInfoWithReserved",
                    [](HKEY key) {
                      return RegQueryInfoKeyW(key, nullptr, nullptr, &reservedWord, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr);
                    }},
        RefusedCall{"QueryInfoClassWithoutLength",
                    [](HKEY key) {
                      WCHAR keyClass[4];
                      return RegQueryInfoKeyW(key, keyClass, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr);
                    }}),
    [](const testing::TestParamInfo<RefusedCall>& info) { return std::string(info.param.name); });

// The loop a program writes to list its settings, through a second handle that sees the first
// one's changes before they are written.
TEST(Enumeration, ListsEverySubkeyAndValueOnce) {
  testing_support::TemporaryDevice device;
  HKEY key = MakeSettingsKey();
  HKEY reader = OpenTestKey(KEY_READ);
  std::vector<std::u16string> seen;
  // Only ERROR_NO_MORE_ITEMS ends the loop normally. The assertion below stops it at any other
  // failure, which could otherwise repeat without end.
  for (DWORD index = 0;; ++index) {
    WCHAR name[16];
    // Has to be set again in every round, because the call replaces it with the name's length.
    // Left alone it would be 4 after "Beta", and "Gamma", which needs 6, would fail with
    // ERROR_MORE_DATA.
    DWORD length = 16;
    LONG result = RegEnumKeyExW(reader, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(result, ERROR_SUCCESS);
    // The length leaves out the terminator, so it is exactly the number of characters to keep.
    seen.emplace_back(u"key " + Characters(name, length));
  }
  for (DWORD index = 0;; ++index) {
    WCHAR name[16];
    DWORD length = 16;
    LONG result = RegEnumValueW(reader, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(result, ERROR_SUCCESS);
    seen.emplace_back(u"value " + Characters(name, length));
  }
  // Subkeys come in the order of their names, values in the order they were set. The bare "value "
  // is the default value with its empty name.
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"key alpha", u"key Beta", u"key Gamma", u"value Player1", u"value ",
                                               u"value Skin", u"value Blob"}));
  RegCloseKey(reader);
  RegCloseKey(key);
}

}  // namespace
