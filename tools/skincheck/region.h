// Rectangles of an atlas and the pixels in them that meet a condition.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "atlas_regions.h"
#include "gdi/pixels/pixel_buffer.h"

namespace skincheck {

// A region of an atlas with the words a skin author reads it by.
struct Region {
  std::string name;
  art::AtlasRegion area;
};

// "x, y, width x height", as skin authors read atlas tables.
std::string Describe(const Region& region);

struct Scan {
  std::uint64_t count = 0;
  int firstX = -1, firstY = -1;  // the first match, row by row
  std::uint32_t firstPixel = 0;
};

// Looks at the part of the region that lies inside the image.
Scan ScanRegion(const platform::gdi::PixelBuffer& image, const Region& region,
                const std::function<bool(int x, int y, std::uint32_t pixel)>& matches);

// "1 black pixel", "2 black pixels".
std::string Pixels(std::uint64_t count, const std::string& kind);

// "(x, y)" and "(red, green, blue)".
std::string Where(const Scan& scan);
std::string ColorText(std::uint32_t pixel);

}  // namespace skincheck
