// The rows of a filled rounded rectangle, as horizontal spans, before any clipping.
#pragma once

#include <vector>

namespace platform::gdi {

// Row `top + k` of the shape covers left <= x < right; an empty span has left >= right.
struct Span {
  int left;
  int right;
};
inline bool IsEmpty(const Span& span) { return span.left >= span.right; }

// The pixels of the rectangle (left, top)-(right, bottom), right and bottom outside, whose
// corners are quarters of an ellipse `ellipseWidth` x `ellipseHeight` (0 for square corners).
// A pixel belongs to the shape when its centre does.
void RoundedRectangleSpans(int left, int top, int right, int bottom, int ellipseWidth,
                           int ellipseHeight, std::vector<Span>& spans);

}  // namespace platform::gdi
