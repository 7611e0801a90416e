// The rows of a rounded rectangle: full width between the corners, quarter ellipses at them.
#include "gdi/shape_spans.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi {

// Walks the rows from top to bottom and adds one span for each, so span k is row top + k. The
// ellipse is first cut to the rectangle's size, and an empty or inverted rectangle leaves no
// spans.
void RoundedRectangleSpans(int left, int top, int right, int bottom, int ellipseWidth,
                           int ellipseHeight, std::vector<Span>& spans) {
  spans.clear();
  if (right <= left || bottom <= top) return;
  const double a = std::clamp(ellipseWidth, 0, right - left) / 2.0;
  const double b = std::clamp(ellipseHeight, 0, bottom - top) / 2.0;
  spans.reserve(static_cast<std::size_t>(bottom - top));
  for (int y = top; y < bottom; ++y) {
    const double centre = y + 0.5;
    double depth = 0.0;
    if (centre < top + b) depth = top + b - centre;
    if (centre > bottom - b) depth = centre - (bottom - b);
    if (depth <= 0.0 || a == 0.0) {
      spans.push_back({left, right});
      continue;
    }
    // b is not zero here: with b at 0 no row centre lies within a corner, so depth stays 0.
    const double ratio = depth / b;
    const double reach = a * std::sqrt(std::max(0.0, 1.0 - ratio * ratio));
    // The halves turn pixel centres into pixel numbers. For 0 to 10 with a 4 x 4 ellipse, row 0
    // has reach 1.32 and covers 1 to 9.
    spans.push_back({static_cast<int>(std::ceil(left + a - reach - 0.5)),
                     static_cast<int>(std::floor(right - a + reach - 0.5)) + 1});
  }
}

}  // namespace platform::gdi
