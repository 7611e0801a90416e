// Monochrome bitmaps: which colours they hold, and how blits between them and colour images map.
#pragma once

#include "gdi/pixels/pixel_buffer.h"
#include "gdi/pixels/raster_rows.h"

namespace platform::gdi {

inline constexpr Pixel kMonochromeBlack = 0x000000;
inline constexpr Pixel kMonochromeWhite = 0xFFFFFF;

// Black or white, whichever lies nearer the colour.
Pixel NearestMonochrome(Pixel color);

// Whether a solid brush of this colour paints a pattern on a monochrome image rather than one colour.
inline bool PaintsDithered(Pixel color) { return color != kMonochromeBlack && color != kMonochromeWhite; }

// Fills `count` pixels from `row`, the pixel (x, y) of a monochrome image, with a solid brush of
// `color`: an ordered pattern of black and white, 8 x 8 pixels from the image's corner, whose
// share of white follows the colour's brightness, as a one-bit desktop dithers a brush.
void FillDitheredRow(Pixel* row, int x, int y, int count, Pixel color);

// Makes every pixel of rows [top, bottom) x [left, right) of `image` black or white again, after
// drawing that blends (anti-aliased text) has left grey in a monochrome bitmap.
void KeepMonochrome(PixelBuffer& image, int left, int top, int right, int bottom);

// A colour source blitted onto a monochrome image: its pixels of the source context's
// background colour give white, every other pixel black.
void ColorToMonochrome(const PixelBuffer& source, Pixel background, PixelBuffer& converted);
// A monochrome source blitted onto a colour image: black gives the destination context's text
// colour, white its background colour.
void MonochromeToColor(const PixelBuffer& source, Pixel text, Pixel background, PixelBuffer& converted);

}  // namespace platform::gdi
