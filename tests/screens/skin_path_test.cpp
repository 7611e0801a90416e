// The skin path is the executable's folder and "skin.png" in 100 characters: when that does not
// fit, no skin is loaded rather than a file the cut path happens to name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "atlases.h"
#include "child_process.h"
#include "device/device.h"
#include "temporary_device.h"

namespace {

namespace fs = std::filesystem;

struct SkinPath {
  const char* name;
  // Length of "<folder>\skin.png" as the phone spells it, for the folder holding the skin.
  std::size_t skinPathLength;
  // The executable lies in a subfolder of this many characters; 0: beside the skin.
  std::size_t subfolderLength;
  // What a path cut to 100 characters would name, placed beside the skin as a decoy.
  const char* decoy;
  bool loaded;
};

void PrintTo(const SkinPath& path, std::ostream* out) { *out << path.name; }

const SkinPath SKIN_PATHS[] = {
    {"ShortPath", 60, 0, nullptr, true},
    {"PathOf99CharactersJustFits", 99, 0, nullptr, true},
    {"PathOf100CharactersIsNotCut", 100, 0, "skin.pn", false},
    {"ExecutablePathCutInsideAFolderName", 60, 60, nullptr, false},
};

class SkinPathLength : public ::testing::TestWithParam<SkinPath> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "trellin-skin-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(base_, ignored);
  }

  // A new folder inside `parent` whose phone path is exactly `length` characters long.
  static fs::path FolderOfLength(const fs::path& parent, std::size_t length) {
    const std::size_t parentLength = platform::device::PhonePath(parent).size();
    if (length < parentLength + 2) throw std::invalid_argument("the folder cannot be that short");
    const fs::path folder = parent / std::string(length - parentLength - 1, 'f');
    fs::create_directory(folder);
    return folder;
  }

  // Runs a copy of the probe at `executable` on the test's device and gives its answer.
  std::string RunProbeAt(const fs::path& executable) {
    const fs::path probe = fs::read_symlink("/proc/self/exe").parent_path() / "skin_path_probe";
    fs::copy_file(probe, executable);
    testing_support::ChildOptions options;
    options.environment = {{"TRELLIN_DEVICE", device_.root().string()}};
    testing_support::ChildProcess run({executable.string()}, options);
    const std::optional<std::string> answer = run.ReadLine();
    if (!answer || run.Wait().exitCode != 0) return "the probe failed";
    return *answer;
  }

  fs::path base_;
  testing_support::TemporaryDevice device_;
};

TEST_P(SkinPathLength, LoadsTheSkinOnlyWhenItsWholePathFits) {
  const SkinPath& path = GetParam();
  const fs::path skinFolder = FolderOfLength(base_, path.skinPathLength - std::string("\\skin.png").size());
  const fs::path skin = testing_support::ArtFolder() / "skin.png";
  fs::copy_file(skin, skinFolder / "skin.png");
  if (path.decoy != nullptr) fs::copy_file(skin, skinFolder / path.decoy);
  ASSERT_EQ(platform::device::PhonePath(skinFolder / "skin.png").size(), path.skinPathLength);

  fs::path executableFolder = skinFolder;
  if (path.subfolderLength > 0) {
    executableFolder = skinFolder / std::string(path.subfolderLength, 's');
    fs::create_directory(executableFolder);
  }
  EXPECT_EQ(RunProbeAt(executableFolder / "probe"), path.loaded ? "skin loaded" : "no skin");
}

INSTANTIATE_TEST_SUITE_P(Paths, SkinPathLength, ::testing::ValuesIn(SKIN_PATHS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
