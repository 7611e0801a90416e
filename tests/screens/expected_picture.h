// Expected pictures built in plain code: atlas areas copied, stretched and keyed by hand.
#pragma once

#include <cstdint>
#include <optional>

#include "gdi/pixel_buffer.h"

namespace screens_testing {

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

}  // namespace screens_testing
