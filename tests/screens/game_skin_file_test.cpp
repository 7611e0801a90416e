// The game skin comes from "skin.png" beside the running executable, or there is none.
#include <gtest/gtest.h>

#include <filesystem>

#include "atlases.h"
#include "image_comparison.h"
#include "screens/screen_layout.h"
#include "screens_fixture.h"
#include "skin_beside_tests.h"

namespace {

using namespace screens_testing;

using GameSkinFile = ScreensTest;

// The skin is the file beside the running executable, or nothing when there is none.
TEST_F(GameSkinFile, IsLoadedFromBesideTheExecutable) {
  const auto beside = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "skin.png";
  ASSERT_EQ(std::filesystem::exists(beside), SKIN_BESIDE_TESTS) << beside;
  StartScreens();
  if (!SKIN_BESIDE_TESTS) {
    EXPECT_EQ(gameSkinImage, nullptr);
    return;
  }
  const platform::gdi::PixelBuffer* loaded = platform::gdi::FindBitmapPixels(gameSkinImage);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(testing_support::ImagesMatch(*loaded, testing_support::GameSkinAtlas()));
}

}  // namespace
