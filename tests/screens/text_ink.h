// Where a text's ink must lie, as DrawTextW lays text out, without pinning any glyph's pixels.
#pragma once

#include <string>
#include <vector>

#include "platform.h"

namespace screens_testing {

// One DrawTextW call as a painter should make it.
struct ExpectedText {
  std::u16string text;
  RECT rect;
  UINT format;
};

// The box that each line's visible characters take in `font`: lines broken at CR LF unless
// DT_SINGLELINE, placed left, centred or right, at the top or (one line with DT_VCENTER) centred
// vertically, and cut to the rectangle unless DT_NOCLIP. Spaces at either end of a line take room
// but carry no ink, so the box leaves them out.
std::vector<RECT> InkBoxes(HFONT font, const ExpectedText& text);

// The rows of line `line` of a text drawn from `top` in `font`.
RECT LineRows(HFONT font, int top, int line, int left, int right);

}  // namespace screens_testing
