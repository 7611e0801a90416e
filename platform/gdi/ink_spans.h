// Where each row of a glyph's coverage has ink, found once so that draws skip the empty edges.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gdi {

// Coverage values [left, right) of one row hold all its ink; an inkless row has left == right.
struct InkSpan {
  int left;
  int right;
};

// The spans of `rows` coverage rows of `width` values each.
std::vector<InkSpan> FindInkSpans(const std::vector<std::uint32_t>& coverage, int width, int rows);

}  // namespace platform::gdi
