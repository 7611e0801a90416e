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

// An ellipse with a side of two pixels or less leaves a rounded rectangle's corners square.
inline bool RoundsCorners(int ellipseWidth, int ellipseHeight) { return ellipseWidth > 2 && ellipseHeight > 2; }

// The pixels of the rectangle (left, top)-(right, bottom), right and bottom outside, whose
// corners are rounded by an ellipse `ellipseWidth` x `ellipseHeight` (0 for square corners; one
// larger than the rectangle is taken at its size). Each corner is the quarter of the ellipse
// whose half axes are a quarter of a pixel longer than half the ellipse's sides, touching the
// rectangle's outer edges; a pixel belongs to the shape when its centre lies inside or on it.
void RoundedRectangleSpans(int left, int top, int right, int bottom, int ellipseWidth,
                           int ellipseHeight, std::vector<Span>& spans);

}  // namespace platform::gdi
