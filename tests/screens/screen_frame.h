// A frame as the window's paint makes one: a memory context holding a bitmap of the screen's size,
// with a transparent background mode, over a picture the test chooses.
#pragma once

#include "gdi/pixels/pixel_buffer.h"
#include "platform.h"

namespace screens_testing {

class Frame {
 public:
  // The bitmap starts as `underneath`.
  explicit Frame(platform::gdi::PixelBuffer underneath);
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  HDC dc() const { return dc_; }
  // The bitmap's pixels as drawn so far.
  const platform::gdi::PixelBuffer& pixels() const;

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// A picture of `width` x `height` in one colour.
platform::gdi::PixelBuffer Plain(int width, int height, std::uint32_t pixel);

// A picture no painter draws: a diagonal pattern of colours that no atlas holds, so that what
// shows through where nothing was drawn can be told from anything drawn.
platform::gdi::PixelBuffer Pattern(int width, int height);

}  // namespace screens_testing
