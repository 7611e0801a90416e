// The device's window directory: private to the user, and not fooled by records that are
// malformed or left by processes that have ended.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "device/device.h"
#include "recording_window.h"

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

}  // namespace
}  // namespace user_tests
