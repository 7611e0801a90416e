// Rectangle, RoundRect and FillRect: filled with the brush, outlined with a one-pixel pen.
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

// A shape pixel is on the outline when a pixel beside it, above or below is outside the shape.
void DrawShape(PixelBuffer& image, int top, const std::vector<Span>& spans, const Brush* brush,
               const Pen* pen) {
  const int rows = static_cast<int>(spans.size());
  for (int k = 0; k < rows; ++k) {
    const Span& span = spans[static_cast<std::size_t>(k)];
    if (IsEmpty(span)) continue;
    const int y = top + k;
    if (pen == nullptr) {
      if (brush != nullptr) FillClipped(image, y, span.left, span.right, brush->pixel);
      continue;
    }
    const bool edgeRow = k == 0 || k == rows - 1 || IsEmpty(spans[static_cast<std::size_t>(k - 1)]) ||
                         IsEmpty(spans[static_cast<std::size_t>(k + 1)]);
    if (edgeRow) {
      FillClipped(image, y, span.left, span.right, pen->pixel);
      continue;
    }
    const Span& above = spans[static_cast<std::size_t>(k - 1)];
    const Span& below = spans[static_cast<std::size_t>(k + 1)];
    const int innerLeft = std::clamp(std::max(above.left, below.left), span.left + 1, span.right);
    const int innerRight = std::max(innerLeft, std::min({above.right, below.right, span.right - 1}));
    FillClipped(image, y, span.left, innerLeft, pen->pixel);
    if (brush != nullptr) FillClipped(image, y, innerLeft, innerRight, brush->pixel);
    FillClipped(image, y, innerRight, span.right, pen->pixel);
  }
}

BOOL DrawRoundedRectangle(HDC handle, int left, int top, int right, int bottom, int ellipseWidth,
                          int ellipseHeight) {
  DeviceContext* context = FindDeviceContext(handle);
  if (context == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (context->DrawsOnStockBitmap()) return TRUE;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const Brush* brush = context->brush->hollow ? nullptr : context->brush;
  const Pen* pen = context->pen->invisible ? nullptr : context->pen;
  // Without an outline the figure loses the column and row the pen would have drawn on.
  if (pen == nullptr) {
    --right;
    --bottom;
  }
  thread_local std::vector<Span> spans;
  RoundedRectangleSpans(left, top, right, bottom, ellipseWidth, ellipseHeight, spans);
  DrawShape(context->Surface(), top, spans, brush, pen);
  return TRUE;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return DrawRoundedRectangle(dc, left, top, right, bottom, 0, 0);
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  return DrawRoundedRectangle(dc, left, top, right, bottom, ellipseWidth, ellipseHeight);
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
  for (int y = top; y < bottom; ++y) FillClipped(image, y, rect->left, rect->right, brush->pixel);
  return 1;
}
