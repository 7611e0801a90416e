// A rounded rectangle's rows and the rows inside its outline, kept for the last few shapes drawn.
#include "gdi/frame/shape_rows.h"

#include <algorithm>
#include <array>

namespace platform::gdi {
namespace {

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

// Inside a wider pen's outline: the rounded rectangle `penWidth` in from each side, its ellipse
// smaller by the pen on both sides, so that the fill follows the outline's inner edge (within
// `spans`, the shape's rows). Row k of `inside` is row `top + k` of the shape.
void InnerEdge(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight, int penWidth,
               const std::vector<Span>& spans, std::vector<Span>& inside) {
  thread_local std::vector<Span> inner;
  const int innerWidth = ellipseWidth - 2 * penWidth, innerHeight = ellipseHeight - 2 * penWidth;
  const bool rounded = RoundsCorners(innerWidth, innerHeight);
  RoundedRectangleSpans(left + penWidth, top + penWidth, right - penWidth, bottom - penWidth,
                        rounded ? innerWidth : 0, rounded ? innerHeight : 0, inner);
  inside.assign(static_cast<std::size_t>(std::max(bottom - top, 0)), Span{0, 0});
  for (std::size_t k = 0; k < inner.size(); ++k) {
    const std::size_t row = k + static_cast<std::size_t>(penWidth);
    inside[row] = {std::max(inner[k].left, spans[row].left), std::min(inner[k].right, spans[row].right)};
  }
}

struct KeptShape {
  std::array<int, 7> asked{};
  bool made = false;
  ShapeRows rows;
};

// The board's four lines and a few more.
constexpr std::size_t kKept = 8;

}  // namespace

const ShapeRows& ShapeRowsOf(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight,
                             int penWidth) {
  thread_local std::array<KeptShape, kKept> kept;
  thread_local std::size_t next = 0;
  const std::array<int, 7> asked{left, top, right, bottom, ellipseWidth, ellipseHeight, penWidth};
  for (const KeptShape& shape : kept)
    if (shape.made && shape.asked == asked) return shape.rows;
  KeptShape& shape = kept[next];
  next = (next + 1) % kKept;
  shape.asked = asked;
  shape.made = true;
  RoundedRectangleSpans(left, top, right, bottom, ellipseWidth, ellipseHeight, shape.rows.spans);
  if (penWidth <= 1) {
    shape.rows.inside = shape.rows.spans;
    if (penWidth == 1) Erode(shape.rows.inside);
  } else {
    InnerEdge(left, top, right, bottom, ellipseWidth, ellipseHeight, penWidth, shape.rows.spans, shape.rows.inside);
  }
  return shape.rows;
}

}  // namespace platform::gdi
