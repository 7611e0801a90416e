// The README's pictures in docs/ are what docs/pictures.script makes of the game now: a change
// to how the game looks shows here until `readme-pictures` is built again.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game_device.h"
#include "image_comparison.h"
#include "shell/image_decoder.h"

namespace app_tests {
namespace {

std::set<std::string> PicturesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  return names;
}

platform::gdi::PixelBuffer Decoded(const std::filesystem::path& file) {
  auto decoded = platform::shell::DecodeImageFile(file);
  return decoded ? std::move(decoded->pixels) : platform::gdi::PixelBuffer{};
}

TEST(ReadmePictures, AreWhatThePicturesScriptMakesNow) {
  const std::filesystem::path docs = APP_TEST_DOCS;
  GameDevice device;
  const Ended run = RunToEnd(device.GameArguments(docs / "pictures.script"), device.SnapFolder());
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const std::set<std::string> made = PicturesIn(device.SnapFolder());
  ASSERT_EQ(PicturesIn(docs), made) << "build the target readme-pictures to remake docs/*.png";
  for (const std::string& picture : made)
    EXPECT_TRUE(testing_support::ImagesMatch(Decoded(device.SnapFolder() / picture), Decoded(docs / picture),
                                             "readme-" + picture))
        << "docs/" << picture << " is stale: build the target readme-pictures to remake it";
}

}  // namespace
}  // namespace app_tests
