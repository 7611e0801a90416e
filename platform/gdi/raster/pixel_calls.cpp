// GetPixel, SetPixel and PatBlt: single pixels and rectangles of the brush.
#include <algorithm>

#include "gdi/objects/device_context.h"
#include "gdi/pixels/raster_rows.h"
#include "platform/errors.h"

namespace platform::gdi {
namespace {

// The right and bottom edges are exclusive: in an image 4 pixels wide, x = 3 passes and x = 4 does
// not. GetPixel and SetPixel test this before they call at().
bool Inside(const PixelBuffer& image, int x, int y) { return x >= 0 && y >= 0 && x < image.width && y < image.height; }

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

COLORREF GetPixel(HDC handle, int x, int y) {
  DeviceContext* context = FindDeviceContext(handle);
  if (context == nullptr || !Inside(context->Image(), x, y)) return CLR_INVALID;
  return ColorFromPixel(context->Image().at(x, y));
}

// Returns the colour made from the pixel Ink gave, which is the one stored, rather than the colour
// asked for.
COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DeviceContext* context = FindDeviceContext(handle);
  // The stock bitmap is shared by every fresh memory context, so it is never drawn on.
  if (context == nullptr || context->DrawsOnStockBitmap() || !Inside(context->Image(), x, y)) return CLR_INVALID;
  const Pixel pixel = context->Ink(PixelFromColor(color));
  context->Surface().at(x, y) = pixel;
  return ColorFromPixel(pixel);
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* context = FindDeviceContext(handle);
  if (context == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Checked before the early success below, so an unsupported rop fails even where nothing would
  // be drawn.
  if (rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS && rop != DSTINVERT) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (context->DrawsOnStockBitmap() || (rop == PATCOPY && context->brush->hollow)) return TRUE;
  // A negative width or height reaches left or up from the point.
  const int left = std::min(x, x + width), right = std::max(x, x + width);
  // The far edge is exclusive: y = 10 with height = -3 covers rows 7 to 9.
  const int top = std::min(y, y + height), bottom = std::max(y, y + height);
  PixelBuffer& image = context->Surface();
  const int clippedLeft = std::max(left, 0), clippedRight = std::min(right, image.width);
  const int clippedTop = std::max(top, 0), clippedBottom = std::min(bottom, image.height);
  // Only the columns need this test: an empty range of rows simply runs the loop zero times.
  if (clippedLeft >= clippedRight) return TRUE;
  const int count = clippedRight - clippedLeft;
  const Pixel fill = rop == BLACKNESS   ? 0x000000
                     : rop == WHITENESS ? 0xFFFFFF
                                        : context->Ink(context->brush->pixel);
  // BLACKNESS and WHITENESS stay solid on a monochrome surface, whatever the brush.
  const bool dithered = rop == PATCOPY && context->DrawsMonochrome() && PaintsDithered(context->brush->pixel);
  for (int row = clippedTop; row < clippedBottom; ++row) {
    Pixel* pixels = &image.at(clippedLeft, row);
    if (rop == DSTINVERT) {
      // Flips the low 24 bits and keeps the rest, so 0x123456 becomes 0xEDCBA9 and a second pass
      // restores it.
      std::for_each(pixels, pixels + count, [](Pixel& pixel) { pixel ^= 0xFFFFFF; });
    } else if (dithered) {
      // Takes the brush's own pixel, not `fill`, which has already been through Ink.
      FillDitheredRow(pixels, clippedLeft, row, count, context->brush->pixel);
    } else {
      FillRow(pixels, count, fill);
    }
  }
  return TRUE;
}
