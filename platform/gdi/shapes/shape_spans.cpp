// The rows of a rounded rectangle: full width between the corners, quarter ellipses at them.
#include "gdi/shapes/shape_spans.h"

#include <algorithm>

namespace platform::gdi {
namespace {

// Products of four lengths in quarter pixels outgrow 64 bits for shapes of a few thousand pixels.
__extension__ using Wide = __int128;

// Whether the pixel `column` across and `row` down from a corner's outer edges lies in the
// corner, for half axes `a` and `b` in quarter pixels: its centre is 4 k + 2 quarters in.
bool InCorner(int column, int row, Wide a, Wide b) {
  const Wide x = std::max<Wide>(a - (4 * Wide{column} + 2), 0);
  const Wide y = std::max<Wide>(b - (4 * Wide{row} + 2), 0);
  return x * x * b * b + y * y * a * a <= a * a * b * b;
}

// How far in from the sides each row of a corner starts, from the outermost row on, up to the
// first row that reaches the sides.
void CornerInsets(int ellipseWidth, int ellipseHeight, std::vector<int>& insets) {
  insets.clear();
  if (ellipseWidth <= 0 || ellipseHeight <= 0) return;
  const Wide a = 2 * Wide{ellipseWidth} + 1, b = 2 * Wide{ellipseHeight} + 1;
  int column = 0;
  while (!InCorner(column, 0, a, b)) ++column;
  // Each row further in starts no further in than the one before it.
  for (int row = 0; column > 0; ++row) {
    while (column > 0 && InCorner(column - 1, row, a, b)) --column;
    insets.push_back(column);
  }
}

}  // namespace

void RoundedRectangleSpans(int left, int top, int right, int bottom, int ellipseWidth,
                           int ellipseHeight, std::vector<Span>& spans) {
  spans.clear();
  if (right <= left || bottom <= top) return;
  thread_local std::vector<int> insets;
  CornerInsets(std::clamp(ellipseWidth, 0, right - left), std::clamp(ellipseHeight, 0, bottom - top), insets);
  const int height = bottom - top;
  spans.reserve(static_cast<std::size_t>(height));
  for (int k = 0; k < height; ++k) {
    const std::size_t fromEdge = static_cast<std::size_t>(std::min(k, height - 1 - k));
    const int inset = fromEdge < insets.size() ? insets[fromEdge] : 0;
    spans.push_back({left + inset, right - inset});
  }
}

}  // namespace platform::gdi
