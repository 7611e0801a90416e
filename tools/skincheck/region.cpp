// Scans rectangles of an atlas, clipped to the image, and words what it found.
#include "region.h"

#include <algorithm>

namespace skincheck {

// Finds the pixels of a rectangle that meet a caller's condition and words the results for
// messages. ScanRegion fills a Scan, whose position and colour go to Where and ColorText. Test its
// count first, as both are placeholders when nothing matched.
std::string Describe(const Region& region) {
  const art::AtlasRegion& area = region.area;
  return std::to_string(area.x) + ", " + std::to_string(area.y) + ", " + std::to_string(area.width) + " x " +
         std::to_string(area.height);
}

Scan ScanRegion(const platform::gdi::PixelBuffer& image, const Region& region,
                const std::function<bool(int x, int y, std::uint32_t pixel)>& matches) {
  Scan scan;
  const art::AtlasRegion& area = region.area;
  // Exclusive ends: a region at x 90 that is 20 wide, in an image 100 wide, is read from 90 to 99.
  // One wholly outside gives a count of 0.
  const int right = std::min(area.x + area.width, image.width);
  const int bottom = std::min(area.y + area.height, image.height);
  for (int y = std::max(area.y, 0); y < bottom; ++y) {
    for (int x = std::max(area.x, 0); x < right; ++x) {
      const std::uint32_t pixel = image.at(x, y);
      if (!matches(x, y, pixel)) continue;
      // Tests the count before adding one, so only the first match is recorded.
      if (scan.count++ == 0) {
        scan.firstX = x;
        scan.firstY = y;
        scan.firstPixel = pixel;
      }
    }
  }
  return scan;
}

std::string Pixels(std::uint64_t count, const std::string& kind) {
  return std::to_string(count) + " " + kind + (count == 1 ? " pixel" : " pixels");
}

std::string Where(const Scan& scan) {
  return "(" + std::to_string(scan.firstX) + ", " + std::to_string(scan.firstY) + ")";
}

std::string ColorText(std::uint32_t pixel) {
  return "(" + std::to_string((pixel >> 16) & 0xFF) + ", " + std::to_string((pixel >> 8) & 0xFF) + ", " +
         std::to_string(pixel & 0xFF) + ")";
}

}  // namespace skincheck
