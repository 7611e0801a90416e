// Where each row of a glyph's coverage has ink, found once so that draws skip the empty edges.
#include "gdi/frame/ink_runs.h"

#include <algorithm>

namespace platform::gdi {

std::vector<PixelRun> FindInkRuns(const std::vector<std::uint32_t>& coverage, int width, int rows) {
  std::vector<PixelRun> runs;
  runs.reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    const std::uint32_t* line = &coverage[static_cast<std::size_t>(row) * width];
    int left = 0;
    while (left < width && line[left] == 0) ++left;
    int right = width;
    while (right > left && line[right - 1] == 0) --right;
    runs.push_back(left < right ? PixelRun{left, std::min((right - left + 3) / 4 * 4, width - left)} : PixelRun{0, 0});
  }
  return runs;
}

}  // namespace platform::gdi
