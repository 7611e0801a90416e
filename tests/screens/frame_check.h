// Compares a painted frame with an expected picture that holds no text: texts are checked by
// their ink in the boxes they must take, and every other pixel exactly.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/pixels/pixel_buffer.h"
#include "text_ink.h"

namespace screens_testing {

// How far a line's ink may start or end from its box, for the side bearings of its first and last
// glyph: an eighth of the line's height, rounded up.
inline int InkTolerance(const RECT& line) { return (line.bottom - line.top + 7) / 8; }

class FrameCheck {
 public:
  FrameCheck(const platform::gdi::PixelBuffer& frame, platform::gdi::PixelBuffer expected);

  // The text is drawn in white: in each of its line boxes there is ink (pixels lighter than the
  // expected picture in every channel, some of them pure white), nothing darker, and the ink
  // reaches both ends of the box within the ink tolerance and no further. The boxes, widened by the
  // tolerance, are then left out of the exact comparison.
  testing::AssertionResult HasText(HFONT font, const ExpectedText& text);

  // A line whose words are not fixed here: white ink in `rows`, centred on `centreX`.
  testing::AssertionResult HasCentredLine(const RECT& rows, int centreX);

  // Every pixel outside the texts checked so far equals the expected picture.
  testing::AssertionResult MatchesElsewhere() const;

 private:
  struct Ink {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool found = false;
  };
  testing::AssertionResult FindInk(const RECT& area, Ink& ink) const;
  // Leaves a checked text's area out of the exact comparison.
  void Exclude(const RECT& area);

  const platform::gdi::PixelBuffer& frame_;
  // What lies under the texts: the comparison reads `expected_`, which takes the frame's own
  // pixels over every area already checked.
  platform::gdi::PixelBuffer beneath_;
  platform::gdi::PixelBuffer expected_;
};

}  // namespace screens_testing
