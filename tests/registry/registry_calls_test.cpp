// The registry calls' results: bad handles, access rights, key paths, creating and deleting keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "device/device.h"
#include "registry_test_helpers.h"
#include "temporary_device.h"

namespace {

using namespace registry_testing;

// Every call, made on one handle; each must refuse a handle that is not open.
struct NamedCall {
  // Printed when an expectation fails. One test loops over the whole table, so without it the
  // failing call could not be told apart.
  const char* name;
  // Takes just the handle. Each lambda fixes the other arguments, so the handle is the one thing
  // that varies between runs.
  std::function<LONG(HKEY)> call;
};

// RegCloseKey stands last, so that if it did accept a handle, the other calls would already have
// seen that handle unclosed.
const NamedCall kEveryCall[] = {
    {"RegCreateKeyExW",
     [](HKEY key) {
       HKEY result = nullptr;
       return RegCreateKeyExW(key, u"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &result, nullptr);
     }},
    {"RegOpenKeyExW",
     [](HKEY key) {
       HKEY result = nullptr;
       return RegOpenKeyExW(key, u"Sub", 0, KEY_READ, &result);
     }},
    {"RegQueryValueExW",
     [](HKEY key) {
       // A null data pointer with a size pointer asks for the size alone, so no buffer is needed.
       DWORD size = 0;
       return RegQueryValueExW(key, u"Value", nullptr, nullptr, nullptr, &size);
     }},
    {"RegSetValueExW", [](HKEY key) { return SetValue(key, u"Value", REG_DWORD, DwordData(1)); }},
    {"RegDeleteValueW", [](HKEY key) { return RegDeleteValueW(key, u"Value"); }},
    {"RegDeleteKeyW", [](HKEY key) { return RegDeleteKeyW(key, u"Sub"); }},
    {"RegEnumKeyExW",
     [](HKEY key) {
       WCHAR name[16];
       // Capacity in characters, terminator included. It must match the array above.
       DWORD length = 16;
       return RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
     }},
    {"RegEnumValueW",
     [](HKEY key) {
       WCHAR name[16];
       DWORD length = 16;
       return RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
     }},
    {"RegQueryInfoKeyW",
     [](HKEY key) {
       DWORD values = 0;
       return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr);
     }},
    {"RegFlushKey", [](HKEY key) { return RegFlushKey(key); }},
    {"RegCloseKey", [](HKEY key) { return RegCloseKey(key); }},
};

// One way to get a handle that is not open. The handle is made by a function because the parameter
// list is built when the tests are registered, before a test body has set up its temporary device.
struct BadHandle {
  const char* name;
  std::function<HKEY()> make;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. Without
// it the struct would be shown as raw bytes.
void PrintTo(const BadHandle& handle, std::ostream* out) { *out << handle.name; }

class InvalidHandle : public testing::TestWithParam<BadHandle> {};

// Makes the handle after the device, since a maker may open a real key, then passes that same
// handle through the whole table.
TEST_P(InvalidHandle, IsRefusedByEveryCall) {
  testing_support::TemporaryDevice device;
  HKEY key = GetParam().make();
  for (const NamedCall& call : kEveryCall) EXPECT_EQ(call.call(key), ERROR_INVALID_HANDLE) << call.name;
  // A refused call must not leave a hive file behind either, not even the calls that would create
  // a key or set a value.
  EXPECT_FALSE(std::filesystem::exists(CurrentUserHive()));
}

// The last argument turns each row's name into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Handles, InvalidHandle,
    testing::Values(BadHandle{"Null", [] { return HKEY(nullptr); }},
                    BadHandle{"NeverOpened", [] { return reinterpret_cast<HKEY>(std::uintptr_t{0x4242}); }},
                    BadHandle{"Closed",
                              [] {
                                // The handle really was open once, which tests that closing ends
                                // its validity. The made-up number above was never handed out at
                                // all.
                                HKEY key = OpenTestKey();
                                EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
                                // Opening the test key may have written the hive. It is removed
                                // here so that the test's final check sees only what the refused
                                // calls did.
                                std::filesystem::remove(CurrentUserHive());
                                return key;
                              }},
                    BadHandle{"RootWithoutHive", [] { return HKEY_CLASSES_ROOT; }}),
    [](const testing::TestParamInfo<BadHandle>& info) { return std::string(info.param.name); });

// The root constants serve directly as handles, with no open call before them. Closing one reports
// success but must not make it unusable.
TEST(PredefinedKeys, OpenWithoutHandlesAndCloseHarmlessly) {
  testing_support::TemporaryDevice device;
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    EXPECT_EQ(SetValue(root, u"AtTheRoot", REG_DWORD, DwordData(5)), ERROR_SUCCESS);
    EXPECT_EQ(QueryValue(root, u"AtTheRoot"), DwordData(5));
    EXPECT_EQ(RegCloseKey(root), ERROR_SUCCESS);
    // The same read as before the close: the root still works and its value is still there.
    EXPECT_EQ(QueryValue(root, u"AtTheRoot"), DwordData(5));
  }
}

// What a handle opened with some access may do to its key.
enum class Operation {
  Query,
  Set,
  DeleteValue,
  // This and the next operation both go through RegCreateKeyExW. They differ only in whether the
  // named subkey is already there.
  CreateMissingSubkey,
  OpenExistingSubkey,
  EnumerateSubkeys,
  EnumerateValues,
  QueryInfo
};

// One row: open the test key with `access`, perform `operation`, compare the code with `expected`.
struct AccessCase {
  const char* name;
  REGSAM access;
  Operation operation;
  // ERROR_ACCESS_DENIED also turns on the checks that the refused operation changed nothing.
  LONG expected;
};

void PrintTo(const AccessCase& accessCase, std::ostream* out) { *out << accessCase.name; }

// Runs one operation and returns its registry code. Success relies on what the AccessRights test
// prepares: a value "Value", a subkey "Existing" and no subkey "New". The enumerations ask for
// index 0, so they need at least one entry. The key lifetime test also calls this on a handle
// whose key is deleted.
LONG Perform(HKEY key, Operation operation) {
  HKEY subkey = nullptr;
  LONG result = ERROR_SUCCESS;
  WCHAR name[16];
  DWORD nameLength = 16;
  switch (operation) {
    case Operation::Query:
      // QueryValue returns the data and stores the code through the pointer. The comma operator
      // finishes that call before `result` is read, so the code returned is the fresh one.
      return QueryValue(key, u"Value", &result), result;
    case Operation::Set:
      return SetValue(key, u"Value", REG_DWORD, DwordData(2));
    case Operation::DeleteValue:
      return RegDeleteValueW(key, u"Value");
    case Operation::CreateMissingSubkey:
      result = RegCreateKeyExW(key, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &subkey, nullptr);
      break;
    case Operation::OpenExistingSubkey:
      result = RegCreateKeyExW(key, u"Existing", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &subkey, nullptr);
      break;
    case Operation::EnumerateSubkeys:
      return RegEnumKeyExW(key, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
    case Operation::EnumerateValues:
      return RegEnumValueW(key, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
    case Operation::QueryInfo:
      // All outputs are null because just the return code matters here.
      return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr);
  }
  // The two subkey cases break out to this point and the others return directly. The handle is
  // closed here so that Perform leaves none open; after a failed create there is none to close.
  if (subkey) RegCloseKey(subkey);
  return result;
}

class AccessRights : public testing::TestWithParam<AccessCase> {};

// Uses two handles on one key: `setup` prepares the contents and inspects them afterwards, while
// `key` carries the access under test.
TEST_P(AccessRights, DecideWhatAHandleMayDo) {
  testing_support::TemporaryDevice device;
  HKEY setup = OpenTestKey();
  ASSERT_EQ(SetValue(setup, u"Value", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  HKEY existing = nullptr;
  ASSERT_EQ(RegCreateKeyExW(setup, u"Existing", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &existing, nullptr),
            ERROR_SUCCESS);
  // The subkey stays after its handle is closed. It gives EnumerateSubkeys an entry at index 0 and
  // OpenExistingSubkey something to find.
  RegCloseKey(existing);
  // Taken after the preparation, so a later difference cannot come from the setup writes.
  std::string hiveBefore = ReadFileBytes(CurrentUserHive());

  HKEY key = nullptr;
  // Opening must succeed even with access 0. Rights are tested when the handle is used, not here.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kTestKey, 0, GetParam().access, &key), ERROR_SUCCESS);
  EXPECT_EQ(Perform(key, GetParam().operation), GetParam().expected);
  if (GetParam().expected == ERROR_ACCESS_DENIED) {
    EXPECT_EQ(ReadFileBytes(CurrentUserHive()), hiveBefore);
    // Reads through `setup` because `key` may lack the right to query. A Set that got through
    // would have left 2 here instead of 1.
    EXPECT_EQ(QueryValue(setup, u"Value"), DwordData(1));
  }
  RegCloseKey(key);
  RegCloseKey(setup);
}

// KEY_READ includes querying values and enumerating subkeys; KEY_WRITE includes setting values but
// neither of those. So KEY_WRITE may delete a value yet not list subkeys. The single-right rows
// separate the checks: enumerating values and RegQueryInfoKeyW need KEY_QUERY_VALUE, and
// KEY_ENUMERATE_SUB_KEYS does not stand in for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessRights,
    testing::Values(AccessCase{"ReadQueries", KEY_READ, Operation::Query, ERROR_SUCCESS},
                    AccessCase{"ReadCannotSet", KEY_READ, Operation::Set, ERROR_ACCESS_DENIED},
                    AccessCase{"ReadCannotDeleteValue", KEY_READ, Operation::DeleteValue, ERROR_ACCESS_DENIED},
                    // What the parent handle was opened for does not matter to creating a key below it.
                    AccessCase{"ReadCreatesSubkey", KEY_READ, Operation::CreateMissingSubkey, ERROR_SUCCESS},
                    AccessCase{"ReadOpensExistingSubkey", KEY_READ, Operation::OpenExistingSubkey, ERROR_SUCCESS},
                    AccessCase{"SetValueCannotQuery", KEY_SET_VALUE, Operation::Query, ERROR_ACCESS_DENIED},
                    AccessCase{"SetValueSets", KEY_SET_VALUE, Operation::Set, ERROR_SUCCESS},
                    AccessCase{"SetValueCreatesSubkey", KEY_SET_VALUE, Operation::CreateMissingSubkey, ERROR_SUCCESS},
                    AccessCase{"NoAccessCreatesSubkey", 0, Operation::CreateMissingSubkey, ERROR_SUCCESS},
                    AccessCase{"WriteCreatesSubkey", KEY_WRITE, Operation::CreateMissingSubkey, ERROR_SUCCESS},
                    AccessCase{"WriteDeletesValue", KEY_WRITE, Operation::DeleteValue, ERROR_SUCCESS},
                    AccessCase{"NoAccessCannotQuery", 0, Operation::Query, ERROR_ACCESS_DENIED},
                    AccessCase{"AllAccessSets", KEY_ALL_ACCESS, Operation::Set, ERROR_SUCCESS},
                    AccessCase{"AllAccessQueries", KEY_ALL_ACCESS, Operation::Query, ERROR_SUCCESS},
                    AccessCase{"ReadEnumeratesSubkeys", KEY_READ, Operation::EnumerateSubkeys, ERROR_SUCCESS},
                    AccessCase{"ReadEnumeratesValues", KEY_READ, Operation::EnumerateValues, ERROR_SUCCESS},
                    AccessCase{"ReadQueriesInfo", KEY_READ, Operation::QueryInfo, ERROR_SUCCESS},
                    AccessCase{"EnumerateSubkeysEnumeratesSubkeys", KEY_ENUMERATE_SUB_KEYS,
                               Operation::EnumerateSubkeys, ERROR_SUCCESS},
                    AccessCase{"EnumerateSubkeysCannotEnumerateValues", KEY_ENUMERATE_SUB_KEYS,
                               Operation::EnumerateValues, ERROR_ACCESS_DENIED},
                    AccessCase{"EnumerateSubkeysCannotQueryInfo", KEY_ENUMERATE_SUB_KEYS, Operation::QueryInfo,
                               ERROR_ACCESS_DENIED},
                    AccessCase{"QueryValueCannotEnumerateSubkeys", KEY_QUERY_VALUE, Operation::EnumerateSubkeys,
                               ERROR_ACCESS_DENIED},
                    AccessCase{"QueryValueEnumeratesValues", KEY_QUERY_VALUE, Operation::EnumerateValues,
                               ERROR_SUCCESS},
                    AccessCase{"QueryValueQueriesInfo", KEY_QUERY_VALUE, Operation::QueryInfo, ERROR_SUCCESS},
                    AccessCase{"WriteCannotEnumerateSubkeys", KEY_WRITE, Operation::EnumerateSubkeys,
                               ERROR_ACCESS_DENIED}),
    [](const testing::TestParamInfo<AccessCase>& info) { return std::string(info.param.name); });

// Another spelling of a key's path finds the same key, which keeps the spelling it was made with.
struct SpellingCase {
  const char* name;
  // The spelling used first, which the hive must keep.
  const char16_t* created;
  const char16_t* openedAs;
  const char* section;  // as the hive file must spell it
};

void PrintTo(const SpellingCase& spelling, std::ostream* out) { *out << spelling.name; }

class KeyPathCase : public testing::TestWithParam<SpellingCase> {};

// Creates a key, reaches it again under the second spelling and follows one value through both
// handles. The second step uses RegCreateKeyExW, not RegOpenKeyExW, because a failed match would
// then make a second key and show up as REG_CREATED_NEW_KEY.
TEST_P(KeyPathCase, FindsTheSameKeyAndKeepsItsSpelling) {
  testing_support::TemporaryDevice device;
  const SpellingCase& spelling = GetParam();
  HKEY created = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, spelling.created, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
  ASSERT_EQ(SetValue(created, u"Player1", REG_DWORD, DwordData(3)), ERROR_SUCCESS);

  HKEY reopened = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, spelling.openedAs, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &reopened,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
  // Value names ignore case as well, so the value stored as "Player1" is found.
  EXPECT_EQ(QueryValue(reopened, u"PLAYER1"), DwordData(3));
  // Replaces the data under a third spelling of the name. The hive check below expects the name to
  // remain "Player1".
  ASSERT_EQ(SetValue(reopened, u"player1", REG_DWORD, DwordData(4)), ERROR_SUCCESS);
  // The first handle sees what the second wrote, so both act on one key and not on copies.
  EXPECT_EQ(QueryValue(created, u"Player1"), DwordData(4));
  EXPECT_EQ(RegCloseKey(created), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(reopened), ERROR_SUCCESS);

  std::string hive = ReadFileBytes(CurrentUserHive());
  // The leading line break ties the section to the start of a line, and the value must follow
  // directly. For LowerCase the text is [HKEY_CURRENT_USER\Software\Orvex], then
  // "Player1"=dword:00000004, with the number 4 as eight hex digits.
  EXPECT_NE(hive.find(std::string("\n[") + spelling.section + "]\n\"Player1\"=dword:00000004\n"), std::string::npos)
      << hive;
}

// Accents and Cyrillic show that matching ignores case beyond ASCII, in both directions: ö is
// found as Ö, and É as é. The ß is the same in both spellings. One trailing backslash is ignored,
// whereas a leading or doubled one is refused in MalformedPath.
INSTANTIATE_TEST_SUITE_P(
    Spellings, KeyPathCase,
    testing::Values(SpellingCase{"UpperCase", u"Software\\Orvex\\Glimmerfold", u"SOFTWARE\\ORVEX\\GLIMMERFOLD",
                                 "HKEY_CURRENT_USER\\Software\\Orvex\\Glimmerfold"},
                    SpellingCase{"LowerCase", u"Software\\Orvex", u"software\\orvex",
                                 "HKEY_CURRENT_USER\\Software\\Orvex"},
                    SpellingCase{"TrailingBackslash", u"Software\\Orvex", u"Software\\Orvex\\",
                                 "HKEY_CURRENT_USER\\Software\\Orvex"},
                    SpellingCase{"Accents", u"Software\\Größe\\Été", u"SOFTWARE\\GRÖßE\\éTÉ",
                                 "HKEY_CURRENT_USER\\Software\\Größe\\Été"},
                    SpellingCase{"Cyrillic", u"Software\\Ключ", u"SOFTWARE\\КЛЮЧ", "HKEY_CURRENT_USER\\Software\\Ключ"}),
    [](const testing::TestParamInfo<SpellingCase>& info) { return std::string(info.param.name); });

// The first name is a prefix of the second, so a lookup that compared only the beginning would
// find the value in the wrong key.
TEST(KeyPath, DifferentNamesAreDifferentKeys) {
  testing_support::TemporaryDevice device;
  HKEY first = OpenTestKey(KEY_ALL_ACCESS, u"Software\\Glimmer");
  HKEY second = OpenTestKey(KEY_ALL_ACCESS, u"Software\\Glimmerfold");
  ASSERT_EQ(SetValue(first, u"Value", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  LONG result = ERROR_SUCCESS;
  QueryValue(second, u"Value", &result);
  EXPECT_EQ(result, ERROR_FILE_NOT_FOUND);
  RegCloseKey(first);
  RegCloseKey(second);
}

class MalformedPath : public testing::TestWithParam<std::u16string> {};

TEST_P(MalformedPath, IsRefusedAndNothingIsWritten) {
  testing_support::TemporaryDevice device;
  // Starts as a non-null dummy so that the null check below proves the failed call cleared it.
  HKEY key = reinterpret_cast<HKEY>(std::uintptr_t{1});
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, GetParam().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_BAD_PATHNAME);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, GetParam().c_str(), 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
  EXPECT_FALSE(std::filesystem::exists(CurrentUserHive()));
}

// What is wrong with each path below, in their order.
std::string MalformedPathName(const testing::TestParamInfo<std::u16string>& info) {
  // Matched to the paths by position, so a new path needs its name at the same index, or the
  // lookup reads past the array. The paths cannot name the tests themselves, as they contain
  // characters that test names do not allow.
  static const char* const names[] = {"LeadingBackslash", "EmptyKeyName", "LineBreak", "LoneSurrogate"};
  return names[info.index];
}

// The doubled backslash leaves an empty name between two separators. A line break would split the
// section line in the text hive. \xD800 is a high surrogate with no low one after it, so it is not
// valid UTF-16.
INSTANTIATE_TEST_SUITE_P(Paths, MalformedPath,
                         testing::Values(u"\\Software", u"Software\\\\orvex", u"Software\\line\nbreak",
                                         std::u16string(u"half\xD800")),
                         MalformedPathName);

// Unlike creating, opening makes neither the key nor a hive file, and it clears the handle it was
// given.
TEST(KeyLifetime, OpeningAMissingKeyFindsNothing) {
  testing_support::TemporaryDevice device;
  HKEY key = reinterpret_cast<HKEY>(std::uintptr_t{1});
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Nowhere", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_FALSE(std::filesystem::exists(CurrentUserHive()));
}

TEST(KeyLifetime, CreatingMakesEveryMissingLevelAndReportsIt) {
  testing_support::TemporaryDevice device;
  DWORD disposition = 0;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  // One disposition covers the whole path. It is REG_CREATED_NEW_KEY here, where the parent levels
  // were missing too.
  EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
  // The levels above the test key, each of which the single create call had to make on its way
  // down.
  for (const char16_t* level : {u"Software", u"Software\\orvex", u"Software\\orvex\\Glimmerfold"}) {
    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, level, 0, KEY_READ, &opened), ERROR_SUCCESS);
    RegCloseKey(opened);
  }
  HKEY again = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &again, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
  // A second open of the same key gives a handle of its own, so each has to be closed separately.
  EXPECT_NE(again, key);
  RegCloseKey(key);
  RegCloseKey(again);
}

// Deletes Trellin through its parent while `game` is still open on it, then checks what that
// leftover handle reports.
TEST(KeyLifetime, DeletesOnlyKeysWithoutSubkeys) {
  testing_support::TemporaryDevice device;
  HKEY family = OpenTestKey(KEY_ALL_ACCESS, u"Software\\orvex\\Glimmerfold");
  HKEY game = OpenTestKey();
  // Glimmerfold still contains Trellin, so it cannot go.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\orvex\\Glimmerfold"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(family, u"Nowhere"), ERROR_FILE_NOT_FOUND);
  // An empty name means the handle's own key, which is refused for the same reason as the full
  // path above.
  EXPECT_EQ(RegDeleteKeyW(family, u""), ERROR_ACCESS_DENIED);
  // The name is matched without regard to case, so this removes Trellin.
  EXPECT_EQ(RegDeleteKeyW(family, u"TRELLIN"), ERROR_SUCCESS);

  // The handle of a deleted key stays valid but finds its key gone.
  EXPECT_EQ(SetValue(game, u"Player1", REG_DWORD, DwordData(1)), ERROR_KEY_DELETED);
  LONG result = ERROR_SUCCESS;
  QueryValue(game, u"Player1", &result);
  EXPECT_EQ(result, ERROR_KEY_DELETED);
  HKEY below = nullptr;
  // Creating below a deleted key must fail rather than bring the key back.
  EXPECT_EQ(RegCreateKeyExW(game, u"Below", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &below, nullptr), ERROR_KEY_DELETED);
  EXPECT_EQ(Perform(game, Operation::EnumerateSubkeys), ERROR_KEY_DELETED);
  EXPECT_EQ(Perform(game, Operation::EnumerateValues), ERROR_KEY_DELETED);
  EXPECT_EQ(Perform(game, Operation::QueryInfo), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKeyW(game, u""), ERROR_KEY_DELETED);
  // The handle outlives its key and still has to be closed, which succeeds.
  EXPECT_EQ(RegCloseKey(game), ERROR_SUCCESS);
  EXPECT_EQ(ReadFileBytes(CurrentUserHive()).find("Trellin"), std::string::npos);
  RegCloseKey(family);
}

// RegDeleteKeyW through a handle on `opened` (null: HKEY_CURRENT_USER itself), below the keys
// Software\orvex\Glimmerfold\Trellin and Software\orvex\Glimmerfold\Skins.
struct DeleteKeyCase {
  const char* name;
  const char16_t* opened;
  // Relative to the handle. Empty means the handle's own key, while null is an invalid argument.
  const char16_t* subKey;
  LONG expected;
  // Must be spelled exactly like one of the two paths the test makes, because it is compared as
  // plain text, case included.
  const char16_t* gone;  // the key that no longer opens afterwards, if any
};

void PrintTo(const DeleteKeyCase& deleteCase, std::ostream* out) { *out << deleteCase.name; }

class DeleteKey : public testing::TestWithParam<DeleteKeyCase> {};

// Makes two sibling keys, deletes through one handle, then tries to open both. This shows that the
// right key went and that its sibling stayed.
TEST_P(DeleteKey, RemovesOnlyAKeyWithoutSubkeys) {
  const DeleteKeyCase& deleteCase = GetParam();
  testing_support::TemporaryDevice device;
  // Closing at once leaves the key in place; only its existence is needed.
  RegCloseKey(OpenTestKey());
  RegCloseKey(OpenTestKey(KEY_ALL_ACCESS, u"Software\\orvex\\Glimmerfold\\Skins"));
  // KEY_READ is enough even for the rows that delete successfully, so the handle's access does not
  // decide whether a key may be deleted.
  HKEY key = deleteCase.opened ? OpenTestKey(KEY_READ, deleteCase.opened) : HKEY_CURRENT_USER;

  EXPECT_EQ(RegDeleteKeyW(key, deleteCase.subKey), deleteCase.expected);
  const struct {
    const char16_t* path;
    const char* label;
  } kMadeKeys[] = {{kTestKey, "Trellin"}, {u"Software\\orvex\\Glimmerfold\\Skins", "Skins"}};
  for (const auto& made : kMadeKeys) {
    HKEY opened = nullptr;
    // The view compares the text, not the pointers. The null test must come first, because a
    // string view cannot be built from a null pointer.
    bool gone = deleteCase.gone && std::u16string_view(deleteCase.gone) == made.path;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, made.path, 0, KEY_READ, &opened),
              gone ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS)
        << made.label;
    if (opened) RegCloseKey(opened);
  }
  // Succeeds in every row: on a live key, on a key just deleted and on the root itself.
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

// The "skins" row finds Skins despite the case, and `gone` names it by the path it was made with.
// Deleting by a path from the root removes just the last key: Skins still opens, so the parent
// Glimmerfold is still there. A missing key midway gives ERROR_FILE_NOT_FOUND, the same code as a
// missing last key.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteKey,
    testing::Values(DeleteKeyCase{"EmptyNameIsTheHandlesOwnKey", kTestKey, u"", ERROR_SUCCESS, kTestKey},
                    DeleteKeyCase{"OwnKeyWithSubkeysStays", u"Software\\orvex\\Glimmerfold", u"",
                                  ERROR_ACCESS_DENIED, nullptr},
                    DeleteKeyCase{"NullNameIsRefused", kTestKey, nullptr, ERROR_INVALID_PARAMETER, nullptr},
                    DeleteKeyCase{"RootKeyStays", nullptr, u"", ERROR_ACCESS_DENIED, nullptr},
                    DeleteKeyCase{"SubkeyByName", u"Software\\orvex\\Glimmerfold", u"skins", ERROR_SUCCESS,
                                  u"Software\\orvex\\Glimmerfold\\Skins"},
                    DeleteKeyCase{"SubkeyByPathFromTheRoot", nullptr, kTestKey, ERROR_SUCCESS, kTestKey},
                    DeleteKeyCase{"SubkeyBelowAMissingKey", u"Software\\orvex", u"Nowhere\\Trellin",
                                  ERROR_FILE_NOT_FOUND, nullptr}),
    [](const testing::TestParamInfo<DeleteKeyCase>& info) { return std::string(info.param.name); });

// Here the deleting handle is itself the one left without a key. Repeating the call reports
// ERROR_KEY_DELETED, not ERROR_FILE_NOT_FOUND.
TEST(KeyLifetime, AKeyDeletedThroughItsOwnHandleLeavesTheHandleOpen) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  ASSERT_EQ(RegDeleteKeyW(key, u""), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(key, u""), ERROR_KEY_DELETED);
  EXPECT_EQ(SetValue(key, u"Player1", REG_DWORD, DwordData(1)), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(ReadFileBytes(CurrentUserHive()).find("Trellin"), std::string::npos);
}

TEST(Values, DeletingRemovesOnlyThatValue) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  ASSERT_EQ(SetValue(key, u"Player1", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  ASSERT_EQ(SetValue(key, u"Player2", REG_DWORD, DwordData(2)), ERROR_SUCCESS);
  // Removes the value through another spelling. The next line, with the original spelling, then
  // finds nothing left to delete.
  EXPECT_EQ(RegDeleteValueW(key, u"player1"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, u"Player1"), ERROR_FILE_NOT_FOUND);
  LONG result = ERROR_SUCCESS;
  QueryValue(key, u"Player1", &result);
  EXPECT_EQ(result, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(QueryValue(key, u"Player2"), DwordData(2));
  RegCloseKey(key);
}

// Writes with a null name and reads with an empty one: both mean the key's default value.
TEST(Values, DefaultValueHasTheEmptyName) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  ASSERT_EQ(SetValue(key, nullptr, REG_SZ, StringData(u"default")), ERROR_SUCCESS);
  EXPECT_EQ(QueryValue(key, u""), StringData(u"default"));
  // The key is still open when the file is read, so the flush makes sure that the value has been
  // written.
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  // The text hive writes the default value's name as an unquoted @ instead of an empty quoted
  // string.
  EXPECT_NE(ReadFileBytes(CurrentUserHive()).find("\n@=\"default\"\n"), std::string::npos);
  RegCloseKey(key);
}

// The names fail for different reasons: a line break, a low surrogate with no high one before it,
// and 16384 characters, one more than the 16383 a registry value name may have.
TEST(Values, NamesThatCannotStandInAHiveAreRefused) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  // Taken after the key exists, so the comparison at the end covers the refused values alone.
  std::string hiveBefore = ReadFileBytes(CurrentUserHive());
  for (const std::u16string& name : {std::u16string(u"line\nbreak"), std::u16string(u"half\xDC00"),
                                     std::u16string(16384, u'v')})
    EXPECT_EQ(SetValue(key, name.c_str(), REG_DWORD, DwordData(1)), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(ReadFileBytes(CurrentUserHive()), hiveBefore);
  RegCloseKey(key);
}

TEST(Values, DataThatIsNotThereCannotBeRead) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  // Four bytes are promised but the pointer is null. The call must return a code instead of
  // reading, and must not store a value, as the query below confirms.
  EXPECT_EQ(RegSetValueExW(key, u"NoData", 0, REG_BINARY, nullptr, 4), ERROR_NOACCESS);
  LONG result = ERROR_SUCCESS;
  QueryValue(key, u"NoData", &result);
  EXPECT_EQ(result, ERROR_FILE_NOT_FOUND);
  // With size 0 there is nothing to read, so a null pointer is accepted and a value without data
  // is stored.
  EXPECT_EQ(RegSetValueExW(key, u"Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
  EXPECT_EQ(QueryValue(key, u"Empty", &result), std::vector<BYTE>{});
  // Confirms that the value exists and has no data, which an empty vector alone does not say.
  EXPECT_EQ(result, ERROR_SUCCESS);
  RegCloseKey(key);
}

// Puts the device root below a plain file, where no folder can be made, and expects the failure to
// come back as a registry code from creating, querying and setting alike.
TEST(DeviceFolder, ThatCannotBeMadeIsAnErrorCodeForEveryCall) {
  testing_support::TemporaryDevice device;
  WriteFileBytes(device.root() / "plain-file", "not a folder");
  platform::device::SetRoot(device.root() / "plain-file" / "device");
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  LONG result = ERROR_SUCCESS;
  // Even a read reports the unusable folder, and not ERROR_FILE_NOT_FOUND as for a value that is
  // merely missing.
  QueryValue(HKEY_LOCAL_MACHINE, u"Value", &result);
  EXPECT_EQ(result, ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(SetValue(HKEY_CURRENT_USER, u"Value", REG_DWORD, DwordData(1)), ERROR_PATH_NOT_FOUND);
}

}  // namespace
