// One area of an atlas copied, stretched and keyed by hand.
#include "atlas_area.h"

namespace testing_support {
namespace {

// The source coordinate under the centre of destination pixel `offset`.
int SourceUnder(int offset, int sourceStart, int sourceLength, int destinationLength) {
  // Doubling both sides keeps the half-pixel centre in whole numbers. Stretching 2 pixels to 4
  // gives 2, 6, 10 and 14 over 8, so source pixels 0, 0, 1, 1; equal lengths give the offset
  // itself. The product is taken in 64 bits so that it cannot overflow an int.
  const std::int64_t numerator = (2 * std::int64_t{offset} + 1) * sourceLength;
  return sourceStart + static_cast<int>(numerator / (2 * std::int64_t{destinationLength}));
}

}  // namespace

void DrawArea(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer& atlas, Area source,
              Area destination, std::optional<std::uint32_t> key) {
  // A height or width of zero or less runs no pass, so SourceUnder never divides by zero.
  for (int row = 0; row < destination.height; ++row) {
    const int y = destination.y + row;
    const int sourceY = SourceUnder(row, source.y, source.height, destination.height);
    if (y < 0 || y >= picture.height || sourceY < 0 || sourceY >= atlas.height) continue;
    for (int column = 0; column < destination.width; ++column) {
      const int x = destination.x + column;
      const int sourceX = SourceUnder(column, source.x, source.width, destination.width);
      if (x < 0 || x >= picture.width || sourceX < 0 || sourceX >= atlas.width) continue;
      const std::uint32_t pixel = atlas.at(sourceX, sourceY);
      // The whole 32-bit value must equal the key, top byte included.
      if (key && pixel == *key) continue;
      picture.at(x, y) = pixel;
    }
  }
}

}  // namespace testing_support
