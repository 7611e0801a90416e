// The part of a window that waits to be painted: a set of rectangles that never overlap.
#pragma once

#include <vector>

#include "platform/base.h"

namespace platform::user {

class UpdateRegion {
 public:
  void Add(const RECT& area);
  // Takes `area` out, keeping every pixel of the region outside it.
  void Subtract(const RECT& area);
  void Clear() { pieces_.clear(); }
  bool Empty() const { return pieces_.empty(); }
  // The smallest rectangle holding the whole region; empty when the region is.
  RECT Bounds() const;

 private:
  std::vector<RECT> pieces_;
};

}  // namespace platform::user
