// Rectangle, RoundRect and FillRect: filled with the brush, outlined with the pen at its width.
#include <algorithm>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/raster_rows.h"
#include "gdi/shape_spans.h"
#include "platform/errors.h"

namespace platform::gdi {
namespace {

// Fills x in [left, right) of row y, clipped to the image.
void FillClipped(PixelBuffer& image, int y, int left, int right, Pixel color) {
  if (y < 0 || y >= image.height) return;
  left = std::max(left, 0);
  right = std::min(right, image.width);
  if (left < right) FillRow(&image.at(left, y), right - left, color);
}

bool IsEmpty(const Span& span) { return span.left >= span.right; }

// The pixels of `spans` whose neighbours left, right, above and below all belong to it: one step
// further inside the shape.
void Erode(std::vector<Span>& spans) {
  const Span none{0, 0};
  Span above = none;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const Span span = spans[k];
    const Span& below = k + 1 < spans.size() ? spans[k + 1] : none;
    if (IsEmpty(above) || IsEmpty(below)) {
      spans[k] = none;
    } else {
      spans[k] = {std::max({span.left + 1, above.left, below.left}), std::min({span.right - 1, above.right, below.right})};
    }
    above = span;
  }
}

// The shape's pixels within `penWidth` steps of its edge are the outline; the rest is the fill.
void DrawShape(PixelBuffer& image, int top, const std::vector<Span>& spans, Pixel brush, bool filled,
               Pixel pen, int penWidth) {
  thread_local std::vector<Span> inside;
  inside = spans;
  for (int step = 0; step < penWidth; ++step) Erode(inside);
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const Span& span = spans[k];
    const int y = top + static_cast<int>(k);
    if (IsEmpty(inside[k])) {
      FillClipped(image, y, span.left, span.right, pen);
      continue;
    }
    FillClipped(image, y, span.left, inside[k].left, pen);
    if (filled) FillClipped(image, y, inside[k].left, inside[k].right, brush);
    FillClipped(image, y, inside[k].right, span.right, pen);
  }
}

BOOL DrawRoundedRectangle(HDC handle, int left, int top, int right, int bottom, int ellipseWidth,
                          int ellipseHeight, bool rounded) {
  DeviceContext* context = FindDeviceContext(handle);
  if (context == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (context->DrawsOnStockBitmap()) return TRUE;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const bool filled = !context->brush->hollow;
  const Pixel brush = context->Ink(context->brush->pixel);
  thread_local std::vector<Span> spans;
  if (context->pen->invisible) {
    // Without an outline a rectangle is one pixel narrower and lower, as documented for it; a
    // rounded rectangle covers what the region of the same corners would, as documented for it.
    const int shrink = rounded ? 0 : 1;
    RoundedRectangleSpans(left, top, right - shrink, bottom - shrink, ellipseWidth, ellipseHeight, spans);
    if (filled)
      for (std::size_t k = 0; k < spans.size(); ++k)
        FillClipped(context->Surface(), top + static_cast<int>(k), spans[k].left, spans[k].right, brush);
    return TRUE;
  }
  // A wide pen is centred on the one-pixel outline: it reaches width / 2 pixels out on the left
  // and top, and (width - 1) / 2 on the right and bottom.
  const int width = context->pen->width;
  const int before = width / 2, after = (width - 1) / 2;
  const int grow = ellipseWidth > 0 && ellipseHeight > 0 ? width - 1 : 0;
  RoundedRectangleSpans(left - before, top - before, right + after, bottom + after, ellipseWidth + grow,
                        ellipseHeight + grow, spans);
  DrawShape(context->Surface(), top - before, spans, brush, filled, context->Ink(context->pen->pixel), width);
  return TRUE;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return DrawRoundedRectangle(dc, left, top, right, bottom, 0, 0, false);
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  return DrawRoundedRectangle(dc, left, top, right, bottom, ellipseWidth, ellipseHeight, true);
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  DeviceContext* context = FindDeviceContext(handle);
  Brush* brush = FindBrush(brushHandle);
  if (context == nullptr || brush == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (context->DrawsOnStockBitmap() || brush->hollow) return 1;
  PixelBuffer& image = context->Surface();
  const int top = std::max<LONG>(rect->top, 0);
  const int bottom = std::min<LONG>(rect->bottom, image.height);
  const Pixel pixel = context->Ink(brush->pixel);
  for (int y = top; y < bottom; ++y) FillClipped(image, y, rect->left, rect->right, pixel);
  return 1;
}
