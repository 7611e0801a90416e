// A save on a full disk fails without a word and without harming the hive already stored; once
// there is room again, saving works as before.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "stored_hives.h"
#include "temporary_device.h"

namespace stress {
namespace {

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

  // Writes a file until the disk has no room left; returns the file.
  std::filesystem::path Fill() const {
    const auto filler = path_ / "filler";
    const int file = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) throw std::runtime_error("cannot make the filler file");
    std::vector<char> block(1 << 16, 'x');
    for (std::size_t size = block.size(); size > 0; size /= 2)
      while (write(file, block.data(), size) == static_cast<ssize_t>(size)) {
      }
    close(file);
    return filler;
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string error_;
};

// "New game", a mark in cell `cell`, then "Save game?" on the SAVE screen.
std::string PlayAndSave(const char* firstButton, int cell) {
  const std::string point = std::to_string(80 + 160 * (cell % 3)) + " " + std::to_string(100 + 160 * (cell / 3));
  return std::string(firstButton) + "down " + point + "\nup " + point +
         "\ndown 300 600\nup 300 600\ndown 240 190\nup 240 190\nup 240 20\n";
}
const char* const NEW_GAME = "down 240 290\nup 240 290\n";
const char* const LOAD_GAME = "down 240 190\nup 240 190\n";

std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) names.push_back(entry.path().filename());
  return names;
}

TEST(FullDisk, ASaveFailsSilentlyAndLeavesTheStoredHiveWhole) {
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
  EXPECT_EQ(StoredHive(device, Root::CurrentUser), stored);
  EXPECT_TRUE(TemporaryFilesIn(device / "Registry").empty());

  // With room again, the same save lands: X in the corner beside the stored O.
  std::filesystem::remove(filler);
  ASSERT_EQ(RunProgram(WriteTextFile(work.path() / "room.txt", PlayAndSave(LOAD_GAME, 0)), device).exitCode, 0);
  const auto values = StoredValues(device, Root::CurrentUser, GAME_KEY);
  EXPECT_EQ(values.at(u"4"), "type 4:01000000");
  EXPECT_EQ(values.at(u"0"), "type 4:01000000");
  testing_support::RemoveRuntimeFolder(device);
}

}  // namespace
}  // namespace stress
