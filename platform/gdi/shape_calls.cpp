// Rectangle, RoundRect and FillRect: filled with the brush, outlined with the pen at its width.
#include <algorithm>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/raster_rows.h"
#include "gdi/shape_rows.h"
#include "platform/errors.h"

namespace platform::gdi {
namespace {

// One row of a shape, already inside the image: the outline, the fill between, the outline.
struct RowPieces {
  int left, insideLeft, insideRight, right;
  bool operator==(const RowPieces&) const = default;
};

// Fills the shape's rows from `top` on (as the frame places them; drawn moved by `origin` onto the
// image), clipped to the image once. Rows alike and as wide as the
// image lie end to end, so that a run of them is one fill; a run of rows alike of outline and
// fill (the sides of a board line) is filled once and copied down.
void FillShape(PixelBuffer& image, POINT origin, int shapeTop, const std::vector<Span>& spans,
               const std::vector<Span>& inside, Pixel brush, bool filled, Pixel pen) {
  const int top = shapeTop - origin.y;
  const int first = std::max(top, 0);
  const int last = std::min<int>(top + static_cast<int>(spans.size()), image.height);
  const auto clipped = [&](int x) { return std::clamp<int>(x - origin.x, 0, image.width); };
  const auto piecesOf = [&](int y) {
    const std::size_t k = static_cast<std::size_t>(y - top);
    const Span& span = spans[k];
    const bool hollowRow = IsEmpty(inside[k]);
    return RowPieces{clipped(span.left), hollowRow ? clipped(span.right) : clipped(inside[k].left),
                     hollowRow ? clipped(span.right) : clipped(inside[k].right), clipped(span.right)};
  };
  for (int y = first; y < last; ++y) {
    const RowPieces row = piecesOf(y);
    if (row.left >= row.right) continue;
    Pixel* pixels = image.row(y);
    const bool oneColour = row.insideLeft == row.insideRight || (filled && brush == pen);
    if (oneColour && row.left == 0 && row.right == image.width) {
      // The run of rows just as wide and of one colour: one fill down to its last row.
      int end = y + 1;
      while (end < last) {
        const std::size_t next = static_cast<std::size_t>(end - top);
        const bool nextHollow = IsEmpty(inside[next]);
        if (clipped(spans[next].left) != 0 || clipped(spans[next].right) != image.width) break;
        if (!(nextHollow || (filled && brush == pen))) break;
        ++end;
      }
      FillRow(pixels, (end - y) * image.width, pen);
      y = end - 1;
      continue;
    }
    if (oneColour) {
      FillRow(pixels + row.left, row.right - row.left, pen);
      continue;
    }
    FillRow(pixels + row.left, row.insideLeft - row.left, pen);
    if (filled) FillRow(pixels + row.insideLeft, row.insideRight - row.insideLeft, brush);
    FillRow(pixels + row.insideRight, row.right - row.insideRight, pen);
    if (!filled) continue;
    for (; y + 1 < last && piecesOf(y + 1) == row; ++y)
      CopyRow(image.row(y + 1) + row.left, pixels + row.left, row.right - row.left);
  }
}

// The filled rows of a shape without an outline.
void FillSpans(PixelBuffer& image, POINT origin, int top, const std::vector<Span>& spans, Pixel brush) {
  thread_local std::vector<Span> none;
  none.assign(spans.size(), Span{0, 0});
  FillShape(image, origin, top, spans, none, brush, true, brush);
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
  const bool outlined = !context->pen->invisible;
  const Pixel pen = context->Ink(context->pen->pixel);
  const int width = context->pen->width;
  const auto key = [=] {
    return StepKey('R', left, top, right, bottom, ellipseWidth, ellipseHeight, rounded, filled, brush, outlined, pen,
                   width);
  };
  // A wide pen is centred on the one-pixel outline: it reaches width / 2 pixels out on the left
  // and top, and (width - 1) / 2 on the right and bottom. The shape's pixels within `width`
  // steps of its edge are the outline; the rest is the fill.
  const int before = outlined ? width / 2 : 0, after = outlined ? (width - 1) / 2 : 0;
  const RECT bounds{left - before, top - before, right + after + 1, bottom + after + 1};
  DrawNowOrKeep(*context, key, bounds, [=](PixelBuffer& image, POINT origin) {
    if (!outlined) {
      // Without an outline a rectangle is one pixel narrower and lower, as documented for it; a
      // rounded rectangle covers what the region of the same corners would, as documented for it.
      const int shrink = rounded ? 0 : 1;
      const ShapeRows& rows = ShapeRowsOf(left, top, right - shrink, bottom - shrink, ellipseWidth, ellipseHeight, 0);
      if (filled) FillSpans(image, origin, top, rows.spans, brush);
      return;
    }
    const int grow = ellipseWidth > 0 && ellipseHeight > 0 ? width - 1 : 0;
    const ShapeRows& rows = ShapeRowsOf(left - before, top - before, right + after, bottom + after,
                                        ellipseWidth + grow, ellipseHeight + grow, width);
    FillShape(image, origin, top - before, rows.spans, rows.inside, brush, filled, pen);
  });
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
  const RECT area = *rect;
  const Pixel pixel = context->Ink(brush->pixel);
  const auto key = [=] { return StepKey('F', area.left, area.top, area.right, area.bottom, pixel); };
  DrawNowOrKeep(*context, key, area, [=](PixelBuffer& image, POINT origin) {
    const int top = std::max<LONG>(area.top - origin.y, 0);
    const int bottom = std::min<LONG>(area.bottom - origin.y, image.height);
    const int left = std::max<LONG>(area.left - origin.x, 0);
    const int right = std::min<LONG>(area.right - origin.x, image.width);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) FillRow(&image.at(left, y), right - left, pixel);
  });
  return 1;
}
