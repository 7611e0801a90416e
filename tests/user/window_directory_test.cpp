// The device's window directory: private to the user, and not fooled by records that are
// malformed, left by processes that have ended, or not plain files of the user at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "device/device.h"
#include "recording_window.h"
#include "user/processes/process_identity.h"

namespace user_tests {
namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 0777;
}

class WindowDirectoryTest : public WindowTest {
 protected:
  fs::path Folder(const char* name) { return platform::device::RuntimeFolder() / name; }
};

TEST_F(WindowDirectoryTest, RecordsAndChannelsArePrivateToTheUser) {
  MakeWindow(u"private");
  EXPECT_EQ(ModeOf(platform::device::RuntimeFolder()), 0700u);
  for (const char* name : {"windows", "channels"}) {
    EXPECT_EQ(ModeOf(Folder(name)), 0700u) << name;
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(Folder(name))) {
      EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
      ++entries;
    }
    EXPECT_GT(entries, 0) << name << " is empty";
  }
}

// A window that goes after its device has been removed (a test's, say) takes its record out
// without making the device's folders again.
TEST_F(WindowDirectoryTest, AWindowThatOutlivesItsDeviceMakesNoFolderAgain) {
  HWND window = MakeWindow(u"outliving");
  const fs::path runtime = platform::device::RuntimeFolder();
  fs::remove_all(runtime);
  fs::remove_all(device_->root());
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(fs::exists(device_->root()));
  EXPECT_FALSE(fs::exists(runtime));
}

struct RecordCase {
  const char* name;
  std::string text;  // %PID% stands for a process that runs
};

void PrintTo(const RecordCase& record, std::ostream* out) { *out << record.name; }

class ForeignRecordTest : public WindowDirectoryTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ForeignRecordTest, IsNotTakenForAWindow) {
  MakeWindow(u"own");  // makes the folder
  std::string text = GetParam().text;
  if (const auto at = text.find("%PID%"); at != std::string::npos) text.replace(at, 5, std::to_string(getppid()));
  const fs::path planted = Folder("windows") / "00000000deadbee0.window";
  std::ofstream(planted) << text;
  EXPECT_EQ(FindWindowW(u"Stranger", u"Main"), nullptr);
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(0xdeadbee0)));
  EXPECT_EQ(PostMessageW(reinterpret_cast<HWND>(0xdeadbee0), WM_USER, 0, 0), FALSE);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ForeignRecordTest,
    ::testing::Values(RecordCase{"Garbage", "\x01\x02 not a record\n"},
                      RecordCase{"Truncated", "handle 00000000deadbee0\nprocess 1"},
                      // A running process, but not the one the record claims to have started then.
                      RecordCase{"ReusedProcessId", "handle 00000000deadbee0\nprocess %PID% 1\nclass Stranger\ntitle Main\n"},
                      // The handle does not carry the process id the record names.
                      RecordCase{"HandleOfAnotherProcess",
                                 "handle 00000000deadbee0\nprocess %PID% 0\nclass Stranger\ntitle Main\n"}),
    [](const auto& info) { return info.param.name; });

// Entries of the folder that are not the small private files the platform writes. Each case
// plants, under a record's name, the text of a record that would be believed (a window of the
// test's parent process), in some other form; none may hang the search or swell its memory.
struct PlantedEntryCase {
  const char* name;
  std::function<void(const fs::path& entry, const std::string& record)> plant;
  bool believed;
  bool needsRoot = false;
};

void PrintTo(const PlantedEntryCase& planted, std::ostream* out) { *out << planted.name; }

class PlantedEntryTest : public WindowDirectoryTest, public ::testing::WithParamInterface<PlantedEntryCase> {};

TEST_P(PlantedEntryTest, IsReadOnlyWhenItIsASmallPrivateFile) {
  if (GetParam().needsRoot && geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  MakeWindow(u"own");  // makes the folder
  const pid_t parent = getppid();
  const auto started = platform::user::ProcessStartTime(parent);
  ASSERT_TRUE(started.has_value());
  const auto handle = (static_cast<std::uintptr_t>(parent) << 32) | 2;
  char handleText[17];
  std::snprintf(handleText, sizeof handleText, "%016llx", static_cast<unsigned long long>(handle));
  const std::string record = std::string("handle ") + handleText + "\nprocess " + std::to_string(parent) + ' ' +
                             std::to_string(*started) + "\nclass Stranger\ntitle Main\n";
  GetParam().plant(Folder("windows") / (std::string(handleText) + ".window"), record);
  const HWND found = FindWindowW(u"Stranger", u"Main");
  EXPECT_EQ(found, GetParam().believed ? reinterpret_cast<HWND>(handle) : nullptr);
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

INSTANTIATE_TEST_SUITE_P(
    Entries, PlantedEntryTest,
    ::testing::Values(
        // The record as the platform writes it is believed: the refusals below are of its form.
        PlantedEntryCase{"PlainRecord", Write, true},
        PlantedEntryCase{"LinkToARecordElsewhere",
                         [](const fs::path& entry, const std::string& record) {
                           Write(entry.parent_path().parent_path() / "elsewhere.window", record);
                           fs::create_symlink(entry.parent_path().parent_path() / "elsewhere.window", entry);
                         },
                         false},
        PlantedEntryCase{"LinkToDevZero",
                         [](const fs::path& entry, const std::string&) { fs::create_symlink("/dev/zero", entry); },
                         false},
        PlantedEntryCase{"Fifo", [](const fs::path& entry, const std::string&) { ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0); },
                         false},
        PlantedEntryCase{"Folder", [](const fs::path& entry, const std::string&) { fs::create_directory(entry); }, false},
        PlantedEntryCase{"OversizedRecord",
                         [](const fs::path& entry, const std::string& record) {
                           Write(entry, record + std::string(64 * 1024, '#'));
                         },
                         false},
        PlantedEntryCase{"RecordOfAnotherUser",
                         [](const fs::path& entry, const std::string& record) {
                           Write(entry, record);
                           ASSERT_EQ(chown(entry.c_str(), 65534, 65534), 0);
                         },
                         false, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace user_tests
