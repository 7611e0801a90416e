// One area of an atlas copied onto a picture in plain code, so that an expected picture owes
// nothing to the platform's blits.
#pragma once

#include <cstdint>
#include <optional>

#include "gdi/pixels/pixel_buffer.h"

namespace testing_support {

// x, y, width, height in pixels.
struct Area {
  int x;
  int y;
  int width;
  int height;
};

// Copies `source` of `atlas` onto `destination` of `picture`. Each destination pixel shows the
// source pixel under its centre (nearest neighbour when the sizes differ); source pixels equal to
// `key` leave the picture as it was, and only pixels inside both images are touched.
void DrawArea(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer& atlas, Area source,
              Area destination, std::optional<std::uint32_t> key = std::nullopt);

}  // namespace testing_support
