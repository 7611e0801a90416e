// Where each row of a bitmap's rectangle is not its colour key, found once while the bitmap keeps
// its stamp, so that a keyed blit copies those runs and never reads what lies beneath.
#pragma once

#include <memory>
#include <vector>

#include "gdi/objects/objects.h"
#include "gdi/pixels/raster_rows.h"

namespace platform::gdi {

// A rectangle's runs of pixels other than the key, row by row, each from the rectangle's left.
class OpaqueRuns {
 public:
  OpaqueRuns(const PixelBuffer& image, Pixel key, int left, int top, int width, int height);

  // The rectangle's top left pixel in its bitmap.
  int Left() const { return left_; }
  int Top() const { return top_; }
  const PixelRun* Row(int row) const { return runs_.data() + firsts_[static_cast<std::size_t>(row)]; }
  int RunsInRow(int row) const {
    const auto k = static_cast<std::size_t>(row);
    return firsts_[k + 1] - firsts_[k];
  }
  // No pixel of the row is the key.
  bool Whole(int row) const { return RunsInRow(row) == 1 && Row(row)->count == width_; }

 private:
  int left_, top_, width_;
  // Row r's runs are runs_[firsts_[r]] up to runs_[firsts_[r + 1]].
  std::vector<int> firsts_;
  std::vector<PixelRun> runs_;
};

// The runs of `bitmap`'s pixels in the rectangle that are not `key`, as they are now. A frame
// draws the same few sprites each time, so the runs of the last few rectangles are kept until
// their bitmap takes a new stamp or goes.
std::shared_ptr<const OpaqueRuns> OpaqueRunsOf(const Bitmap& bitmap, Pixel key, int left, int top, int width, int height);

// The bitmap is going away: its runs go with it.
void DropOpaqueRuns(const Bitmap& bitmap);

}  // namespace platform::gdi
