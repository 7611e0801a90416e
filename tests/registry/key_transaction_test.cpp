// The changes made through one key handle reach the hive together: at its close, its flush, or the
// normal end of the process, never piecemeal, so a writer killed on the way leaves the hive as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "registry/reg_file.h"
#include "registry_test_helpers.h"
#include "temporary_device.h"

namespace {

using namespace registry_testing;
using StoredValues = std::map<std::u16string, std::vector<BYTE>>;

// The test key's values as the hive file holds them, which is all another process can see.
StoredValues ValuesInTheHiveFile() {
  auto parsed = platform::registry::ParseRegFile(ReadFileBytes(CurrentUserHive()));
  // A hive that does not parse fails the test but returns an empty map, so the caller's comparison
  // still runs and shows what was expected.
  if (!std::holds_alternative<platform::registry::RegDocument>(parsed)) {
    ADD_FAILURE() << "the hive does not parse";
    return {};
  }
  // The document is applied to an empty tree, so nothing this process holds in memory can slip
  // into the result, and sections of the other root are left out.
  platform::registry::Key tree;
  platform::registry::ApplyRegDocument(std::get<platform::registry::RegDocument>(parsed),
                                       platform::registry::Root::CurrentUser, tree);
  StoredValues values;
  auto path = platform::registry::SplitKeyPath(kTestKey);
  // A missing key gives the same empty map as a key without values.
  if (const platform::registry::Key* key = platform::registry::FindKey(tree, *path))
    for (const platform::registry::Value& value : key->values) values[value.name] = value.data;
  return values;
}

// Between them the two maps cover an overwrite (A and B), a removal (Gone) and an addition (New),
// so a hive with just some of the changes equals neither.
const StoredValues kBefore = {{u"A", DwordData(1)}, {u"B", DwordData(1)}, {u"Gone", DwordData(1)}};
const StoredValues kAfter = {{u"A", DwordData(2)}, {u"B", DwordData(2)}, {u"New", StringData(u"x")}};

// The close saves the values, so each test starts with a hive that already holds this state. A
// failed assertion here ends just this helper, not the calling test.
void StoreTheValuesBefore() {
  HKEY key = OpenTestKey();
  for (const auto& [name, data] : kBefore) ASSERT_EQ(SetValue(key, name.c_str(), REG_DWORD, data), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

// Turns the values before into the values after, in four changes through `key`.
LONG MakeTheChanges(HKEY key) {
  // The changes are kept as callables so that each runs only when the one before it succeeded; the
  // first error is returned and the rest are not tried.
  const std::function<LONG()> changes[] = {
      [&] { return SetValue(key, u"A", REG_DWORD, DwordData(2)); },
      [&] { return SetValue(key, u"B", REG_DWORD, DwordData(2)); },
      [&] { return RegDeleteValueW(key, u"Gone"); },
      [&] { return SetValue(key, u"New", REG_SZ, StringData(u"x")); },
  };
  for (const auto& change : changes)
    if (LONG result = change()) return result;
  return ERROR_SUCCESS;
}

// Reads through the registry, so unsaved changes count, unlike in ValuesInTheHiveFile.
StoredValues ValuesThisProcessSees(HKEY key) {
  StoredValues values;
  // The list joins the names of both states. A name that is not found is left out of the map, so
  // Gone must really be missing for the result to equal kAfter.
  for (const char16_t* name : {u"A", u"B", u"Gone", u"New"}) {
    LONG result = ERROR_SUCCESS;
    std::vector<BYTE> data = QueryValue(key, name, &result);
    if (result == ERROR_SUCCESS) values[name] = data;
  }
  return values;
}

// One way to go on after the changes. The handles are passed by reference so that an ending which
// closes one can also set it to null for the clean-up. The flag says whether the file must then
// hold the new values or still be byte for byte the old one.
struct Ending {
  const char* name;
  // What is done after the changes, with the handle that made them and another one open on the key.
  std::function<void(HKEY& changed, HKEY& other)> end;
  bool othersSeeTheChanges;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class KeyTransaction : public testing::TestWithParam<Ending> {};

TEST_P(KeyTransaction, IsSeenHereAtOnceAndElsewhereWhole) {
  testing_support::TemporaryDevice device;
  StoreTheValuesBefore();
  const std::string hiveBefore = ReadFileBytes(CurrentUserHive());
  HKEY changed = OpenTestKey();
  // This handle is opened before the changes, so it shows that they are visible through handles
  // that already existed.
  HKEY other = OpenTestKey();
  ASSERT_EQ(MakeTheChanges(changed), ERROR_SUCCESS);
  EXPECT_EQ(ValuesThisProcessSees(changed), kAfter);
  EXPECT_EQ(ValuesThisProcessSees(other), kAfter);

  GetParam().end(changed, other);
  if (GetParam().othersSeeTheChanges)
    EXPECT_EQ(ValuesInTheHiveFile(), kAfter);
  else
    EXPECT_EQ(ReadFileBytes(CurrentUserHive()), hiveBefore);
  // Whatever the ending did, a handle opened afterwards in this process must see the changes,
  // saved or not.
  HKEY opened = OpenTestKey();
  EXPECT_EQ(ValuesThisProcessSees(opened), kAfter);
  // A handle the ending closed is null here and is skipped, as closing it twice would fail.
  for (HKEY key : {changed, other, opened}) {
    if (key) {
      EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
  }
  // Once every handle is closed the changes must be in the file, also in the cases where the
  // ending had not saved them.
  EXPECT_EQ(ValuesInTheHiveFile(), kAfter);
}

// Closing or flushing the other handle succeeds but leaves the file alone, since it has no changes
// of its own: saving belongs to the handle that made the changes, not to the key.
INSTANTIATE_TEST_SUITE_P(
    Endings, KeyTransaction,
    testing::Values(Ending{"StillOpen", [](HKEY&, HKEY&) {}, false},
                    Ending{"AnotherHandleClosed",
                           [](HKEY&, HKEY& other) {
                             EXPECT_EQ(RegCloseKey(other), ERROR_SUCCESS);
                             other = nullptr;
                           },
                           false},
                    Ending{"AnotherHandleFlushed",
                           [](HKEY&, HKEY& other) { EXPECT_EQ(RegFlushKey(other), ERROR_SUCCESS); }, false},
                    Ending{"Flushed", [](HKEY& changed, HKEY&) { EXPECT_EQ(RegFlushKey(changed), ERROR_SUCCESS); }, true},
                    Ending{"Closed",
                           [](HKEY& changed, HKEY&) {
                             EXPECT_EQ(RegCloseKey(changed), ERROR_SUCCESS);
                             changed = nullptr;
                           },
                           true}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST(HandleTransactions, OfTwoHandlesReachTheHiveEachAtItsOwnClose) {
  testing_support::TemporaryDevice device;
  HKEY first = OpenTestKey();
  HKEY second = OpenTestKey();
  ASSERT_EQ(SetValue(first, u"A", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  ASSERT_EQ(SetValue(first, u"Shared", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  ASSERT_EQ(SetValue(second, u"B", REG_DWORD, DwordData(2)), ERROR_SUCCESS);
  ASSERT_EQ(SetValue(second, u"Shared", REG_DWORD, DwordData(2)), ERROR_SUCCESS);
  // Both handles have unsaved data for Shared, and within the process the change made last wins,
  // whichever handle asks.
  EXPECT_EQ(QueryValue(first, u"Shared"), DwordData(2));

  ASSERT_EQ(RegCloseKey(second), ERROR_SUCCESS);
  // Only the second handle's changes are saved; A is still pending in the first and must be
  // absent.
  EXPECT_EQ(ValuesInTheHiveFile(), (StoredValues{{u"B", DwordData(2)}, {u"Shared", DwordData(2)}}));
  // The first handle's changes are still to come, so this process sees them over the hive.
  EXPECT_EQ(QueryValue(first, u"Shared"), DwordData(1));

  ASSERT_EQ(RegCloseKey(first), ERROR_SUCCESS);
  // Shared ends as 1 although the 2 was set later: in the file the order of the closes decides,
  // not the order of the changes.
  EXPECT_EQ(ValuesInTheHiveFile(),
            (StoredValues{{u"A", DwordData(1)}, {u"B", DwordData(2)}, {u"Shared", DwordData(1)}}));
}

TEST(HandleTransactions, OfAKeyDeletedMeanwhileIsRefusedAndWritesNothing) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  ASSERT_EQ(SetValue(key, u"A", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  // The key is deleted by its path while a handle with an unsaved value is open on it.
  ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS);
  // Taken after the deletion, so the comparison shows whether the close itself wrote anything,
  // such as bringing the key back.
  const std::string hiveBefore = ReadFileBytes(CurrentUserHive());
  EXPECT_EQ(RegCloseKey(key), ERROR_KEY_DELETED);
  EXPECT_EQ(ReadFileBytes(CurrentUserHive()), hiveBefore);
  HKEY missing = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
}

// A writer in another process stops after some of its changes, then is killed or ends normally.
struct WriterEnd {
  const char* name;
  // The writer sets this many values named "0", "1" and so on. The count 9 also stands for the
  // whole job, after which the four named changes are made too.
  int changesMade;
  bool killed;
};

void PrintTo(const WriterEnd& end, std::ostream* out) { *out << end.name; }

class InterruptedWriter : public testing::TestWithParam<WriterEnd> {};

TEST_P(InterruptedWriter, LeavesTheHiveAsItWasOrWhollyChanged) {
  testing_support::TemporaryDevice device;
  StoreTheValuesBefore();
  const std::string hiveBefore = ReadFileBytes(CurrentUserHive());
  // The child sends one byte through this pipe when its changes are made, so the parent acts at a
  // known moment and needs no guess about timing.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const WriterEnd& end = GetParam();
  pid_t writer = fork();
  if (writer == 0) {
    close(ready[0]);
    HKEY key = OpenTestKey();
    for (int cell = 0; cell < end.changesMade; ++cell) {
      // A name of one digit and its terminator: cell 4 is named "4" and holds 5.
      const char16_t name[] = {static_cast<char16_t>(u'0' + cell), 0};
      // _exit skips the handlers of a normal end, so a writer that failed does not save what it
      // had done.
      if (SetValue(key, name, REG_DWORD, DwordData(static_cast<DWORD>(cell + 1))) != ERROR_SUCCESS) _exit(2);
    }
    if (end.changesMade == 9 && MakeTheChanges(key) != ERROR_SUCCESS) _exit(2);
    if (write(ready[1], "r", 1) != 1) _exit(2);
    // std::exit runs the exit handlers, and the unsaved changes depend on them because the key is
    // never closed.
    if (!end.killed) std::exit(0);
    // The writer waits here with its changes unsaved until the signal comes; the code 3 below
    // would show that it went on instead.
    pause();
    _exit(3);
  }
  // The parent must drop its own writing end, or the read would wait forever if the child died
  // before sending its byte.
  close(ready[1]);
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  close(ready[0]);
  if (end.killed) kill(writer, SIGKILL);
  int status = 0;
  waitpid(writer, &status, 0);
  if (end.killed) {
    // A death by signal confirms that the writer was still running when it was killed and had not
    // ended by itself.
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(ReadFileBytes(CurrentUserHive()), hiveBefore);
    return;
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Five changes just add cells to the old values, while nine include the four named changes, so
  // the cells are added to a different base.
  StoredValues expected = end.changesMade == 9 ? kAfter : kBefore;
  for (int cell = 0; cell < end.changesMade; ++cell)
    expected[std::u16string(1, static_cast<char16_t>(u'0' + cell))] = DwordData(static_cast<DWORD>(cell + 1));
  EXPECT_EQ(ValuesInTheHiveFile(), expected);
}

// The killed cases stop early, midway and after the last change. Even the last must leave the old
// hive, because neither a close nor a normal exit took place.
INSTANTIATE_TEST_SUITE_P(Ends, InterruptedWriter,
                         testing::Values(WriterEnd{"KilledAfterOneChange", 1, true},
                                         WriterEnd{"KilledAfterFiveChanges", 5, true},
                                         WriterEnd{"KilledAfterEveryChangeBeforeTheClose", 9, true},
                                         WriterEnd{"EndingNormallyAfterFiveChanges", 5, false},
                                         WriterEnd{"EndingNormallyAfterEveryChange", 9, false}),
                         [](const testing::TestParamInfo<WriterEnd>& info) { return std::string(info.param.name); });

}  // namespace
