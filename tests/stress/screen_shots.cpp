// The snaps a headless run wrote, and the parts of the screen the tests compare.
#include "screen_shots.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "shell/image_decoder.h"

namespace stress {

// Reads a run's snap into pixels and lets a test cut out or search a band of its rows. A failed
// read marks the test as failed but lets it go on with an empty buffer.
platform::gdi::PixelBuffer ReadSnap(const std::filesystem::path& file) {
  auto image = platform::shell::DecodeImageFile(file);
  if (!image) {
    ADD_FAILURE() << "the run left no readable snap " << file;
    return {};
  }
  return std::move(image->pixels);
}

platform::gdi::PixelBuffer Rows(const platform::gdi::PixelBuffer& image, int top, int bottom) {
  bottom = std::min(bottom, image.height);
  // A band below the image becomes empty: at height 480, rows 540 to 640 shrink to 480 to 480.
  top = std::min(top, bottom);
  platform::gdi::PixelBuffer rows(image.width, bottom - top);
  for (int y = top; y < bottom; ++y) std::copy_n(image.row(y), image.width, rows.row(y - top));
  return rows;
}

// Only exactly 0x00FFFFFF counts, so the blended edge of a letter does not.
bool HasWhiteIn(const platform::gdi::PixelBuffer& image, int top, int bottom) {
  for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y) == 0x00FFFFFF) return true;
  return false;
}

}  // namespace stress
