// Monochrome bitmaps: which colours they hold, and how blits between them and colour images map.
#include "gdi/pixels/monochrome.h"

#include <algorithm>

namespace platform::gdi {
namespace {

// Reduces colour pixels to black and white and maps them back, for whole images, rectangles or
// single rows. Both blit conversions go through one helper, which sizes the output to the source
// and maps pixel by pixel. Blended drawing is brought back to two values by distance, while brush
// fills get an ordered pattern instead.
template <typename Map>
void MapPixels(const PixelBuffer& source, PixelBuffer& converted, Map map) {
  converted.width = source.width;
  converted.height = source.height;
  converted.pixels.resize(source.pixels.size());
  std::transform(source.pixels.begin(), source.pixels.end(), converted.pixels.begin(), map);
}

}  // namespace

// Comparing the squared distances comes down to the channel sum: 383 or more gives white. So
// 0x808080 (384) turns white, but pure green (255) turns black.
Pixel NearestMonochrome(Pixel color) {
  int towardsBlack = 0, towardsWhite = 0;
  for (int shift : {16, 8, 0}) {
    const int channel = static_cast<int>((color >> shift) & 0xFF);
    towardsBlack += channel * channel;
    towardsWhite += (255 - channel) * (255 - channel);
  }
  return towardsWhite < towardsBlack ? kMonochromeWhite : kMonochromeBlack;
}

void FillDitheredRow(Pixel* row, int x, int y, int count, Pixel color) {
  // The recursive 8 x 8 order: each added level of brightness whitens the pixel farthest from
  // those already white.
  static constexpr int kOrder[8][8] = {
      {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
      {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
      {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
  const int red = static_cast<int>((color >> 16) & 0xFF), green = static_cast<int>((color >> 8) & 0xFF);
  const int blue = static_cast<int>(color & 0xFF);
  const int brightness = (30 * red + 59 * green + 11 * blue) / 100;
  // Brightness 0 gives 0 levels, 128 gives 32 of the 64 cells and 255 gives 64, so black and white
  // come out solid.
  const int whiteLevels = brightness * 65 / 256;
  // Places count from the image's corner, not the fill's, so neighbouring fills join without a
  // seam.
  const int* order = kOrder[y & 7];
  for (int k = 0; k < count; ++k)
    row[k] = order[(x + k) & 7] < whiteLevels ? kMonochromeWhite : kMonochromeBlack;
}

void KeepMonochrome(PixelBuffer& image, int left, int top, int right, int bottom) {
  // at() checks no bounds, so the rectangle is clipped first; an empty one leaves the loops idle.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image.width);
  bottom = std::min(bottom, image.height);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) image.at(x, y) = NearestMonochrome(image.at(x, y));
}

void ColorToMonochrome(const PixelBuffer& source, Pixel background, PixelBuffer& converted) {
  MapPixels(source, converted, [background](Pixel pixel) {
    return pixel == background ? kMonochromeWhite : kMonochromeBlack;
  });
}

// Only exact white counts as background; a leftover grey would take the text colour.
void MonochromeToColor(const PixelBuffer& source, Pixel text, Pixel background, PixelBuffer& converted) {
  MapPixels(source, converted, [text, background](Pixel pixel) {
    return pixel == kMonochromeWhite ? background : text;
  });
}

}  // namespace platform::gdi
