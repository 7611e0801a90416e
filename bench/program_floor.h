// The least one program frame must move, from the sprites the program's state says it draws,
// copied by memcpy to time it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform.h"

namespace program_bench {

// The destination of every keyed or stretched image the current state's frame draws over the
// background, clipped to the screen: marks, buttons, the bar strip, the highlight, the icons and
// the large icon while dragging.
std::vector<RECT> SpriteRects();

// The background copied in and the frame copied out whole, and each sprite's destination pixels
// copied once, one memcpy per row.
class FrameFloor {
 public:
  explicit FrameFloor(std::vector<RECT> sprites);
  void Copy();
  std::size_t Bytes() const;
  const std::vector<std::uint32_t>& Frame() const { return window_; }

 private:
  int width_, height_;
  std::vector<RECT> sprites_;
  std::vector<std::uint32_t> background_, frame_, window_;
};

}  // namespace program_bench
