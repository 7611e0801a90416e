// The two skins the game draws from, decoded in the test.
#include "atlases.h"

#include <stdexcept>

#include "shell/image_decoder.h"
#include "temporary_device.h"

namespace app_tests {
namespace {

// Decodes each skin file on first use and hands out references to the one stored copy, which
// callers must copy before changing.
platform::gdi::PixelBuffer Decode(const std::filesystem::path& file) {
  auto decoded = platform::shell::DecodeImageFile(file);
  if (!decoded) throw std::runtime_error("cannot decode the skin " + file.string());
  return std::move(decoded->pixels);
}

}  // namespace

const platform::gdi::PixelBuffer& GameSkinAtlas() {
  // If Decode throws, the static stays uninitialised and the next call tries again.
  static const platform::gdi::PixelBuffer atlas = Decode(testing_support::BuildFolder() / "bin" / "skin.png");
  return atlas;
}

const platform::gdi::PixelBuffer& BarSkinAtlas() {
  static const platform::gdi::PixelBuffer atlas = Decode(APP_TEST_BAR_SKIN);
  return atlas;
}

}  // namespace app_tests
