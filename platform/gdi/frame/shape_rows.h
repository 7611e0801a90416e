// A rounded rectangle's rows and the rows inside its outline, worked out once for the last few
// shapes drawn: a frame draws the same ones each time.
#pragma once

#include <vector>

#include "gdi/shapes/shape_spans.h"

namespace platform::gdi {

struct ShapeRows {
  std::vector<Span> spans;   // the shape, as RoundedRectangleSpans gives it
  std::vector<Span> inside;  // inside its outline: one step in from its edge for a one-pixel
                             // pen, the outline's inner edge for a wider one
};

// The rows of the shape and of its inside, kept in this thread for the last few shapes asked
// for; valid until the next call.
const ShapeRows& ShapeRowsOf(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight,
                             int penWidth);

}  // namespace platform::gdi
