// A save on a full disk fails without a box and without harming the hive already stored, saying so
// in one line on standard error; once there is room again, saving works as before. A first start
// on a full disk leaves no broken file in the device, and a start with room again completes it.
// An export through a link onto a full disk leaves the file the link leads to whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_contents.h"
#include "game_script.h"
#include "phone_files.h"
#include "program_run.h"
#include "save_scripts.h"
#include "stored_hives.h"
#include "temporary_device.h"

namespace stress {
namespace {

using namespace game_script;

using platform::registry::Root;

// A small memory file system of the test's own, mounted for its life.
class SmallDisk {
 public:
  SmallDisk() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trellin-full-disk-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (mount("trellin-stress", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64m,mode=0700") == 0)
      mounted_ = true;
    else
      error_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }

  // Writes a file until the disk has no room left but `room` bytes; returns the file.
  std::filesystem::path Fill(off_t room = 0) const {
    const auto filler = path_ / "filler";
    const int file = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) throw std::runtime_error("cannot make the filler file");
    std::vector<char> block(1 << 16, 'x');
    for (std::size_t size = block.size(); size > 0; size /= 2)
      while (write(file, block.data(), size) == static_cast<ssize_t>(size)) {
      }
    if (room > 0) ftruncate(file, std::max<off_t>(0, lseek(file, 0, SEEK_CUR) - room));
    close(file);
    return filler;
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string error_;
};

TEST(FullDisk, ASaveFailsWithoutABoxSaysSoAndLeavesTheStoredHiveWhole) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << disk.error() << "); it needs root";
  DeviceFolder work;
  const auto device = disk.path() / "device";

  // O in the centre, saved while there is room.
  ASSERT_EQ(RunProgram(WriteTextFile(work.path() / "first.txt", PlayAndSave(NEW_GAME, 4)), device).exitCode, 0);
  const auto stored = StoredHive(device, Root::CurrentUser);
  ASSERT_TRUE(stored.has_value());
  ASSERT_EQ(StoredValues(device, Root::CurrentUser, GAME_KEY).at(u"4"), "type 4:01000000");

  const auto filler = disk.Fill();
  const Finished full = RunProgram(WriteTextFile(work.path() / "full.txt", PlayAndSave(LOAD_GAME, 0)), device);
  EXPECT_EQ(full.exitCode, 0) << full.errors;
  EXPECT_FALSE(HasMemoryErrorReport(full.errors)) << full.errors;
  EXPECT_EQ(full.errors.find("message box"), std::string::npos) << full.errors;
  const auto saveLines = testing_support::LinesWith(full.errors, [](const std::string& line) {
    return line.find("cannot be written (No space left on device)") != std::string::npos;
  });
  ASSERT_EQ(saveLines.size(), 1u) << full.errors;
  EXPECT_NE(saveLines.front().find((device / "Registry" / "HKEY_CURRENT_USER.reg").string()), std::string::npos)
      << saveLines.front();
  EXPECT_EQ(StoredHive(device, Root::CurrentUser), stored);
  EXPECT_TRUE(TemporaryFilesIn(device / "Registry").empty());

  // With room again, the same save lands: X in the corner beside the stored O.
  std::filesystem::remove(filler);
  ASSERT_EQ(RunProgram(WriteTextFile(work.path() / "room.txt", PlayAndSave(LOAD_GAME, 0)), device).exitCode, 0);
  const auto values = StoredValues(device, Root::CurrentUser, GAME_KEY);
  EXPECT_EQ(values.at(u"4"), "type 4:01000000");
  EXPECT_EQ(values.at(u"0"), "type 4:02000000");
  AwaitServiceEnd(device);
  testing_support::RemoveRuntimeFolder(device);
}

TEST(FullDisk, AFirstStartLeavesNoBrokenFileAndAStartWithRoomCompletesTheDevice) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << disk.error() << "); it needs root";
  DeviceFolder work;
  const auto device = disk.path() / "device";
  const auto script = WriteTextFile(work.path() / "script.txt", Up(EXIT_STRIP_MIDDLE));

  // Room for the small libraries, not for the sensor service.
  const auto filler = disk.Fill(1 << 20);
  const Finished full = RunProgram(script, device);
  EXPECT_NE(full.errors.find("cannot install"), std::string::npos) << full.errors;
  EXPECT_LT(WholePhoneFilesIn(device / "Windows"), 4);
  EXPECT_FALSE(std::filesystem::exists(device / ".provisioned"));
  AwaitServiceEnd(device);

  std::filesystem::remove(filler);
  const Finished room = RunProgram(script, device);
  EXPECT_EQ(room.exitCode, 0) << room.errors;
  EXPECT_EQ(room.errors.find("cannot install"), std::string::npos) << room.errors;
  EXPECT_EQ(room.errors.find("did not start"), std::string::npos) << room.errors;
  EXPECT_EQ(WholePhoneFilesIn(device / "Windows"), 4);
  EXPECT_TRUE(std::filesystem::exists(device / ".provisioned"));
  AwaitServiceEnd(device);
  testing_support::RemoveRuntimeFolder(device);
}

testing_support::ChildEnd Reg(const std::filesystem::path& device, std::vector<std::string> words) {
  words.insert(words.begin(), {(testing_support::BuildFolder() / "bin" / "reg").string(), "--device", device.string()});
  return testing_support::RunToEnd(words, {.input = testing_support::ChildOptions::Input::Nothing});
}

TEST(FullDisk, AnExportThroughALinkLeavesTheLinksTargetWholeAndLandsOnceThereIsRoom) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << disk.error() << "); it needs root";
  DeviceFolder device, work;
  const std::string key = "HKCU\\Software\\orvex\\Glimmerfold\\Trellin";
  ASSERT_EQ(Reg(device.path(), {"add", key, "/v", "Red", "/t", "REG_DWORD", "/d", "300", "/f"}).exitCode, 0);
  const auto target = disk.path() / "settings.reg";
  const std::string older = "the user's older export\n";
  WriteTextFile(target, older);
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  const auto link = work.path() / "settings.reg";
  std::filesystem::create_symlink(target, link);

  const auto filler = disk.Fill();
  const auto full = Reg(device.path(), {"export", key, link.string(), "/y"});
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(full.errors, "ERROR: Cannot write " + target.string() + ": No space left on device; it keeps what it held.\n");
  EXPECT_EQ(testing_support::FileContents(target), older);
  EXPECT_TRUE(TemporaryFilesIn(disk.path()).empty());

  std::filesystem::remove(filler);
  const auto room = Reg(device.path(), {"export", key, link.string(), "/y"});
  EXPECT_EQ(room.exitCode, 0) << room.errors;
  EXPECT_NE(testing_support::FileContents(target).find("\"Red\"=dword:0000012c\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace stress
