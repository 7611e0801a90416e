// Where each row of a glyph's coverage has ink, found once so that draws skip the empty edges.
#include "gdi/ink_spans.h"

namespace platform::gdi {

std::vector<InkSpan> FindInkSpans(const std::vector<std::uint32_t>& coverage, int width, int rows) {
  std::vector<InkSpan> spans;
  spans.reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    const std::uint32_t* line = &coverage[static_cast<std::size_t>(row) * width];
    int left = 0;
    while (left < width && line[left] == 0) ++left;
    int right = width;
    while (right > left && line[right - 1] == 0) --right;
    spans.push_back({left, right});
  }
  return spans;
}

}  // namespace platform::gdi
