// A frame as the window's paint makes one, over a picture the test chooses.
#include "screen_frame.h"

#include <stdexcept>

namespace screens_testing {

// Makes an off-screen drawing surface and the pictures to put under it; the context and bitmap
// live as long as the Frame.
Frame::Frame(platform::gdi::PixelBuffer underneath)
    : dc_(CreateCompatibleDC(nullptr)), bitmap_(platform::gdi::CreateBitmapFromBuffer(std::move(underneath))) {
  if (dc_ == nullptr || bitmap_ == nullptr) throw std::runtime_error("cannot make a frame");
  previous_ = SelectObject(dc_, bitmap_);
  SetBkMode(dc_, TRANSPARENT);
}

// The old bitmap goes back first, because GDI will not delete one still selected.
Frame::~Frame() {
  SelectObject(dc_, previous_);
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

const platform::gdi::PixelBuffer& Frame::pixels() const { return *platform::gdi::FindBitmapPixels(bitmap_); }

platform::gdi::PixelBuffer Plain(int width, int height, std::uint32_t pixel) { return {width, height, pixel}; }

platform::gdi::PixelBuffer Pattern(int width, int height) {
  platform::gdi::PixelBuffer picture(width, height);
  // Bands are 8 pixels wide: (0, 0) gets 0x204060, (8, 0) gets 0x2B4967.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.at(x, y) = 0x204060 + static_cast<std::uint32_t>(((x + y) / 8) % 5) * 0x0B0907;
  return picture;
}

}  // namespace screens_testing
