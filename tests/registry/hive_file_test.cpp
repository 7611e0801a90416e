// The hive files on disk: their form, an unreadable hive set aside, failed writes, outside edits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <variant>

#include "device/device.h"
#include "registry/hive_store.h"
#include "registry/reg_file.h"
#include "registry_test_helpers.h"
#include "file_size_limit.h"
#include "temporary_device.h"

namespace {

using namespace registry_testing;
using testing_support::FileSizeLimit;

// Compares what the registry calls say with what lies in the hive files, and the other way round.
// The tests create a TemporaryDevice before touching any path, then either change settings through
// a key and read the file's bytes, or write the file directly and see how the next registry call
// takes it. The helpers look at the folder itself, for permissions and for leftover or set-aside
// files. Order matters throughout: a broken hive is planted before the first call that reads it,
// and pending changes are flushed before a file is edited from outside.
mode_t PermissionsOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  // Drops the file type, which shares this field with the permissions: a private regular file has
  // 0100600 and gives 0600. If stat failed, the zeroed struct gives 0, which matches no expected
  // mode.
  return status.st_mode & 0777;
}

// Matches part of a file name, so callers need not know the suffix that makes a temporary or
// set-aside name unique.
std::vector<std::string> FilesContaining(const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& name : RegistryFolderFiles())
    if (name.find(part) != std::string::npos) found.push_back(name);
  return found;
}

TEST(HiveFile, IsAPrivateTextFileInTheExportFormat) {
  testing_support::TemporaryDevice device;
  HKEY game = OpenTestKey();
  ASSERT_EQ(SetValue(game, u"Player2", REG_DWORD, DwordData(7)), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(game), ERROR_SUCCESS);
  HKEY sensor = nullptr;
  // No flush or close follows before the file is examined, so creating a key must by itself bring
  // the machine's hive to disk.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\HTC\\HTCSensor\\GSensor", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &sensor, nullptr),
            ERROR_SUCCESS);

  std::filesystem::path folder = device.root() / "Registry";
  EXPECT_EQ(PermissionsOf(folder), 0700u);
  EXPECT_EQ(PermissionsOf(folder / "HKEY_CURRENT_USER.reg"), 0600u);
  EXPECT_EQ(PermissionsOf(folder / "HKEY_LOCAL_MACHINE.reg"), 0600u);
  std::string currentUser = ReadFileBytes(folder / "HKEY_CURRENT_USER.reg");
  EXPECT_TRUE(currentUser.starts_with("Windows Registry Editor Version 5.00\n")) << currentUser;
  // The line breaks on both sides make this match a whole line. The parent key must have a section
  // of its own, though no value was set in it.
  EXPECT_NE(currentUser.find("\n[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold]\n"), std::string::npos) << currentUser;
  EXPECT_NE(currentUser.find("\n[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin]\n\"Player2\"=dword:00000007\n"),
            std::string::npos)
      << currentUser;
  // The two roots are kept in separate files; a key of the machine must not turn up in the user's
  // hive.
  EXPECT_EQ(currentUser.find("HTC"), std::string::npos);
  std::string localMachine = ReadFileBytes(folder / "HKEY_LOCAL_MACHINE.reg");
  EXPECT_NE(localMachine.find("\n[HKEY_LOCAL_MACHINE\\Software\\HTC\\HTCSensor\\GSensor]\n"), std::string::npos)
      << localMachine;
  EXPECT_TRUE(FilesContaining(".tmp-").empty());
  RegCloseKey(game);
  RegCloseKey(sensor);
}

struct UnreadableHive {
  const char* name;
  std::string bytes;
};

void PrintTo(const UnreadableHive& hive, std::ostream* out) { *out << hive.name; }

class UnreadableHiveFile : public testing::TestWithParam<UnreadableHive> {};

TEST_P(UnreadableHiveFile, IsSetAsideNotOverwrittenAndReported) {
  testing_support::TemporaryDevice device;
  std::filesystem::path hive = CurrentUserHive();
  // Written before any registry call, so the first open below is the one that meets the broken
  // file.
  WriteFileBytes(hive, GetParam().bytes);

  // The capture spans only the open, so the count of message lines further down concerns this one
  // read.
  testing::internal::CaptureStderr();
  HKEY key = nullptr;
  LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &key);
  std::string message = testing::internal::GetCapturedStderr();
  // The caller sees the answer of an empty hive, not an error about a damaged one.
  EXPECT_EQ(opened, ERROR_FILE_NOT_FOUND);

  std::vector<std::string> setAside = FilesContaining(".unreadable-");
  // Must stop the test on failure, since front() on an empty list is undefined.
  ASSERT_EQ(setAside.size(), 1u) << message;
  std::filesystem::path setAsidePath = hive.parent_path() / setAside.front();
  EXPECT_TRUE(setAside.front().starts_with("HKEY_CURRENT_USER.reg.unreadable-"));
  EXPECT_EQ(ReadFileBytes(setAsidePath), GetParam().bytes);
  // Together with the equal bytes above, this shows the file was moved away and not copied.
  EXPECT_FALSE(std::filesystem::exists(hive));
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find(hive.string()), std::string::npos) << message;
  EXPECT_NE(message.find(setAsidePath.string()), std::string::npos) << message;

  // The registry goes on as with an empty hive, and the set-aside file is left alone.
  HKEY game = OpenTestKey();
  ASSERT_EQ(SetValue(game, u"Player1", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  // Checks that a new, readable hive now stands at the old path, while the next check shows that
  // writing it left the set-aside bytes alone.
  EXPECT_TRUE(std::holds_alternative<platform::registry::RegDocument>(
      platform::registry::ParseRegFile(ReadFileBytes(hive))));
  EXPECT_EQ(ReadFileBytes(setAsidePath), GetParam().bytes);
  RegCloseKey(game);
}

// In the row cut before the last line break all the text is complete, so the missing final line
// break alone must mark a file as cut short. The row for the other root is well formed but names
// the machine's root in the user's hive. The literal "\x7f" is kept apart from "ELF" because the E
// would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Contents, UnreadableHiveFile,
    testing::Values(
        UnreadableHive{"Garbage", "\x7f" "ELF garbage\n"},
        UnreadableHive{"Empty", ""},
        UnreadableHive{"CutInsideAText",
                       "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n\"Skin\"=\"\\\\home\\\\an"},
        UnreadableHive{"CutInsideADword",
                       "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n\"Player1\"=dword:0000"},
        UnreadableHive{"CutInsideAHexList",
                       "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n\"Blob\"=hex:01,02,0"},
        UnreadableHive{"CutBeforeTheLastLineBreak",
                       "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n\"Player1\"=dword:00000001"},
        UnreadableHive{"KeyOfTheOtherRoot", "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software]\n"},
        UnreadableHive{"NotUtf8", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\xFF]\n"}),
    [](const testing::TestParamInfo<UnreadableHive>& info) { return std::string(info.param.name); });

TEST(UnreadableHiveFile, NeverReplacesOneSetAsideBefore) {
  testing_support::TemporaryDevice device;
  std::filesystem::path hive = CurrentUserHive();
  const std::string first = "first broken hive\n";
  const std::string second = "second broken hive\n";
  // Both rounds break the same hive, so the second file set aside needs a name different from the
  // first.
  for (const std::string& bytes : {first, second}) {
    WriteFileBytes(hive, bytes);
    testing::internal::CaptureStderr();
    // Starts as success so that the expected error can only come from the query.
    LONG result = ERROR_SUCCESS;
    QueryValue(HKEY_CURRENT_USER, u"Anything", &result);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, ERROR_FILE_NOT_FOUND);
  }
  std::vector<std::string> contents;
  for (const std::string& name : FilesContaining(".unreadable-")) contents.push_back(ReadFileBytes(hive.parent_path() / name));
  // The names do not tell which file came first, so the contents are sorted before they are
  // compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{first, second}));
}

// Flush keeps the changes it could not write; close gives them up but closes the handle.
TEST(HiveWrite, ThatFailsReportsItAndKeepsTheHive) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  ASSERT_EQ(SetValue(key, u"Player1", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // Taken after the close has written the hive with Player1 as 1; the failed writes below must
  // leave exactly these bytes.
  std::string before = ReadFileBytes(CurrentUserHive());
  key = OpenTestKey();
  ASSERT_EQ(SetValue(key, u"Player1", REG_DWORD, DwordData(2)), ERROR_SUCCESS);
  // In the text form each byte takes at least two hex digits, so 4096 bytes go far beyond the 16
  // extra bytes the limit below allows.
  ASSERT_EQ(SetValue(key, u"Big", REG_BINARY, std::vector<BYTE>(4096, 0x5A)), ERROR_SUCCESS);
  LONG flushed = ERROR_SUCCESS;
  LONG closed = ERROR_SUCCESS;
  {
    // Lives only in this block, so the writes after it are no longer held back.
    FileSizeLimit limit(before.size() + 16);
    testing::internal::CaptureStderr();
    flushed = RegFlushKey(key);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("the registry hive " + CurrentUserHive().string() + " cannot be written (File too large)"),
              std::string::npos)
        << said;
    // The failed flush has not dropped the change: it can still be read through the open handle.
    EXPECT_EQ(QueryValue(key, u"Big"), std::vector<BYTE>(4096, 0x5A));
    closed = RegCloseKey(key);
  }
  EXPECT_EQ(flushed, ERROR_CANTWRITE);
  EXPECT_EQ(closed, ERROR_CANTWRITE);
  // The close reported an error but still gave up the handle, so a caller must not close it again.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(ReadFileBytes(CurrentUserHive()), before);
  EXPECT_TRUE(FilesContaining(".tmp-").empty());
  key = OpenTestKey();
  LONG query = ERROR_SUCCESS;
  QueryValue(key, u"Big", &query);
  // The new handle finds neither the big value nor the 2 set for Player1. The failed close
  // discarded both changes, and they do not return with a later write.
  EXPECT_EQ(query, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(QueryValue(key, u"Player1"), DwordData(1));
  EXPECT_EQ(SetValue(key, u"Big", REG_BINARY, std::vector<BYTE>(4096, 0x5A)), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST(HiveWrite, ClearsTemporaryFilesThatKilledWritersLeft) {
  testing_support::TemporaryDevice device;
  std::filesystem::path folder = platform::device::RegistryFolder();
  WriteFileBytes(folder / ".HKEY_CURRENT_USER.reg.tmp-0123456789abcdef", "half a hive");
  // Has the same beginning as the file above but not 16 hex digits after it. Only the first may be
  // deleted, so the match has to cover the whole name.
  WriteFileBytes(folder / ".HKEY_CURRENT_USER.reg.tmp-notes.txt", "not one of ours");
  HKEY key = OpenTestKey();
  EXPECT_FALSE(std::filesystem::exists(folder / ".HKEY_CURRENT_USER.reg.tmp-0123456789abcdef"));
  EXPECT_TRUE(std::filesystem::exists(folder / ".HKEY_CURRENT_USER.reg.tmp-notes.txt"));
  RegCloseKey(key);
}

TEST(HiveRead, SeesAnEditMadeOutsideTheRegistry) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  ASSERT_EQ(SetValue(key, u"Red", REG_DWORD, DwordData(208)), ERROR_SUCCESS);
  ASSERT_EQ(QueryValue(key, u"Red"), DwordData(208));
  // Leaves no unwritten change behind, so the edit below does not compete with one held in memory.
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);

  // Edited in place, as an editor or a user's script would.
  WriteFileBytes(CurrentUserHive(),
                 "Windows Registry Editor Version 5.00\n\n"
                 "[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin]\n"
                 "\"Red\"=dword:0000012c\n\"Green\"=dword:00000016\n");
  // The handle opened before the edit reads the new file: hex 12c is 256 + 32 + 12, or 300, and no
  // longer 208.
  EXPECT_EQ(QueryValue(key, u"Red"), DwordData(300));
  EXPECT_EQ(QueryValue(key, u"Green"), DwordData(22));

  std::filesystem::remove(CurrentUserHive());
  LONG result = ERROR_SUCCESS;
  QueryValue(key, u"Red", &result);
  // With the file gone the key no longer exists, although the handle is still open. This differs
  // from ERROR_FILE_NOT_FOUND, which a missing value in a living key gives.
  EXPECT_EQ(result, ERROR_KEY_DELETED);
  RegCloseKey(key);
}

}  // namespace
