// Rectangle, RoundRect and FillRect: filled with the brush, outlined with the pen at its width.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "gdi/frame/frame_machinery.h"
#include "gdi/objects/device_context.h"
#include "gdi/pixels/raster_rows.h"
#include "platform/errors.h"

namespace platform::gdi {
namespace {

// One row of a shape, already inside the image: the outline, the fill between, the outline.
struct RowPieces {
  int left, insideLeft, insideRight, right;
  bool operator==(const RowPieces&) const = default;
};

// How the inside of a shape is filled: with the brush's pixel, or its pattern on a monochrome image.
struct Fill {
  bool filled;
  Pixel brush;
  bool dithered;
};

// Fills the shape's rows from `top` on (as the frame places them; drawn moved by `origin` onto the
// image), clipped to the image once. Rows alike and as wide as the
// image lie end to end, so that a run of them is one fill; a run of rows alike of outline and
// fill (the sides of a board line) is filled once and copied down, unless a pattern fills it.
void FillShape(PixelBuffer& image, POINT origin, int shapeTop, const std::vector<Span>& spans,
               const std::vector<Span>& inside, Fill fill, Pixel pen) {
  const bool filled = fill.filled;
  const Pixel brush = fill.brush;
  const bool samePaint = filled && !fill.dithered && brush == pen;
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
    const bool oneColour = row.insideLeft == row.insideRight || samePaint;
    if (oneColour && row.left == 0 && row.right == image.width) {
      // The run of rows just as wide and of one colour: one fill down to its last row.
      int end = y + 1;
      while (end < last) {
        const std::size_t next = static_cast<std::size_t>(end - top);
        const bool nextHollow = IsEmpty(inside[next]);
        if (clipped(spans[next].left) != 0 || clipped(spans[next].right) != image.width) break;
        if (!(nextHollow || samePaint)) break;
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
    if (fill.dithered) {
      FillDitheredRow(pixels + row.insideLeft, row.insideLeft + origin.x, y + origin.y, row.insideRight - row.insideLeft,
                      brush);
    } else if (filled) {
      FillRow(pixels + row.insideLeft, row.insideRight - row.insideLeft, brush);
    }
    FillRow(pixels + row.insideRight, row.right - row.insideRight, pen);
    if (!filled || fill.dithered) continue;
    for (; y + 1 < last && piecesOf(y + 1) == row; ++y)
      CopyRow(image.row(y + 1) + row.left, pixels + row.left, row.right - row.left);
  }
}

// The filled rows of a shape without an outline: in one colour its rows count as outline, which
// lets alike rows be filled at once; a pattern fills them all as inside.
void FillSpans(PixelBuffer& image, POINT origin, int top, const std::vector<Span>& spans, Fill fill) {
  if (fill.dithered) {
    FillShape(image, origin, top, spans, spans, fill, fill.brush);
    return;
  }
  thread_local std::vector<Span> none;
  none.assign(spans.size(), Span{0, 0});
  FillShape(image, origin, top, spans, none, fill, fill.brush);
}

// A size's magnitude; the most negative one, which has none as an int, is taken as the largest.
int Magnitude(int size) { return size == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(size); }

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
  // A negative ellipse size is taken as its magnitude; one with a side of two pixels or less
  // draws the rectangle.
  ellipseWidth = Magnitude(ellipseWidth);
  ellipseHeight = Magnitude(ellipseHeight);
  const bool roundCorners = rounded && RoundsCorners(ellipseWidth, ellipseHeight);
  // An ellipse larger than the rectangle rounds it as one of the rectangle's size would.
  ellipseWidth = roundCorners ? std::min(ellipseWidth, right - left) : 0;
  ellipseHeight = roundCorners ? std::min(ellipseHeight, bottom - top) : 0;
  const bool filled = !context->brush->hollow;
  const bool dithered = filled && context->DrawsMonochrome() && PaintsDithered(context->brush->pixel);
  const Fill fill{filled, dithered ? context->brush->pixel : context->Ink(context->brush->pixel), dithered};
  const bool outlined = !context->pen->invisible;
  const Pixel pen = context->Ink(context->pen->pixel);
  const int width = std::max(context->pen->width, 1);
  const auto key = [=] {
    return StepKey('R', left, top, right, bottom, ellipseWidth, ellipseHeight, fill.filled, fill.brush, fill.dithered,
                   outlined, pen, width);
  };
  // A wide pen is centred on the one-pixel outline: it reaches width / 2 pixels out on the left
  // and top, and (width - 1) / 2 on the right and bottom. Its corners grow with it, so that a
  // rectangle's outer corners are cut by the pen's round join once it is four pixels wide.
  const int before = outlined ? width / 2 : 0, after = outlined ? (width - 1) / 2 : 0;
  const RECT bounds{left - before, top - before, right + after + 1, bottom + after + 1};
  DrawNowOrKeep(*context, key, bounds, [=](PixelBuffer& image, POINT origin) {
    if (!outlined) {
      // Without an outline a rectangle is one pixel narrower and lower, as documented for it; a
      // rounded rectangle fills as far as its outline would reach.
      const int shrink = roundCorners ? 0 : 1;
      const ShapeRows& rows = ShapeRowsOf(left, top, right - shrink, bottom - shrink, ellipseWidth, ellipseHeight, 0);
      if (fill.filled) FillSpans(image, origin, top, rows.spans, fill);
      return;
    }
    const ShapeRows& rows = ShapeRowsOf(left - before, top - before, right + after, bottom + after,
                                        ellipseWidth + width - 1, ellipseHeight + width - 1, width);
    FillShape(image, origin, top - before, rows.spans, rows.inside, fill, pen);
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
  const bool dithered = context->DrawsMonochrome() && PaintsDithered(brush->pixel);
  const Pixel pixel = dithered ? brush->pixel : context->Ink(brush->pixel);
  const auto key = [=] { return StepKey('F', area.left, area.top, area.right, area.bottom, pixel, dithered); };
  DrawNowOrKeep(*context, key, area, [=](PixelBuffer& image, POINT origin) {
    const int top = std::max<LONG>(area.top - origin.y, 0);
    const int bottom = std::min<LONG>(area.bottom - origin.y, image.height);
    const int left = std::max<LONG>(area.left - origin.x, 0);
    const int right = std::min<LONG>(area.right - origin.x, image.width);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) {
      if (dithered) {
        FillDitheredRow(&image.at(left, y), left + origin.x, y + origin.y, right - left, pixel);
      } else {
        FillRow(&image.at(left, y), right - left, pixel);
      }
    }
  });
  return 1;
}
