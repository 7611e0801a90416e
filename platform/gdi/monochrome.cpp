// Monochrome bitmaps: which colours they hold, and how blits between them and colour images map.
#include "gdi/monochrome.h"

#include <algorithm>

namespace platform::gdi {
namespace {

// Resizing lets a caller's buffer be used again from one conversion to the next, whatever size it
// had.
template <typename Map>
void MapPixels(const PixelBuffer& source, PixelBuffer& converted, Map map) {
  converted.width = source.width;
  converted.height = source.height;
  converted.pixels.resize(source.pixels.size());
  std::transform(source.pixels.begin(), source.pixels.end(), converted.pixels.begin(), map);
}

}  // namespace

// Compares squared distances to black and white over the three colour channels, ignoring the top
// byte. Grey 127 is 48387 from black and 49152 from white, so it turns black; grey 128 turns
// white.
Pixel NearestMonochrome(Pixel color) {
  int towardsBlack = 0, towardsWhite = 0;
  for (int shift : {16, 8, 0}) {
    const int channel = static_cast<int>((color >> shift) & 0xFF);
    towardsBlack += channel * channel;
    towardsWhite += (255 - channel) * (255 - channel);
  }
  return towardsWhite < towardsBlack ? kMonochromeWhite : kMonochromeBlack;
}

// Right and bottom are exclusive. Clamping lets DrawTextW pass a rectangle that reaches past the
// image; an empty one changes nothing.
void KeepMonochrome(PixelBuffer& image, int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image.width);
  bottom = std::min(bottom, image.height);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) image.at(x, y) = NearestMonochrome(image.at(x, y));
}

// Only an exact match with the background, top byte included, turns white; a nearly equal colour
// turns black.
void ColorToMonochrome(const PixelBuffer& source, Pixel background, PixelBuffer& converted) {
  MapPixels(source, converted, [background](Pixel pixel) {
    return pixel == background ? kMonochromeWhite : kMonochromeBlack;
  });
}

// Any pixel other than exact white takes the text colour.
void MonochromeToColor(const PixelBuffer& source, Pixel text, Pixel background, PixelBuffer& converted) {
  MapPixels(source, converted, [text, background](Pixel pixel) {
    return pixel == kMonochromeWhite ? background : text;
  });
}

}  // namespace platform::gdi
