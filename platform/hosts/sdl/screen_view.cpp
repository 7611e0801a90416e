// Where the phone's screen lies in the desktop window, and how window positions map back to it.
#include "hosts/sdl/screen_view.h"

#include <algorithm>
#include <cmath>

namespace platform::hosts::sdl {
namespace {

// Fits the phone's screen into the window and undoes that fit for pointer positions. The
// constructor works out the picture's rectangle in drawable pixels once, and ToScreen maps back
// through it, from window points to drawable pixels to screen pixels. Extents that serve as
// divisors are first raised to one pixel a side, so an empty window or screen cannot cause a
// division by zero.
Extent AtLeastOnePixel(Extent extent) { return {std::max(extent.width, 1), std::max(extent.height, 1)}; }

}  // namespace

int LargestZoomThatFits(Extent screen, Extent room, int largest) {
  screen = AtLeastOnePixel(screen);
  const int zoom = std::min(room.width / screen.width, room.height / screen.height);
  return std::clamp(zoom, 1, std::max(largest, 1));
}

ScreenView::ScreenView(Extent screen, Extent window, Extent drawable)
    : screen_(AtLeastOnePixel(screen)), window_(AtLeastOnePixel(window)), drawable_(AtLeastOnePixel(drawable)) {
  const int scale = std::min(drawable_.width / screen_.width, drawable_.height / screen_.height);
  int width = screen_.width * scale;
  int height = screen_.height * scale;
  // A zero scale means one side does not fit: a 320x480 screen in 240x240 pixels shrinks by 0.5 to
  // 160x240, with left at 40.
  if (scale < 1) {
    const double shrink = std::min(static_cast<double>(drawable_.width) / screen_.width,
                                   static_cast<double>(drawable_.height) / screen_.height);
    width = std::max(1, static_cast<int>(std::lround(screen_.width * shrink)));
    height = std::max(1, static_cast<int>(std::lround(screen_.height * shrink)));
  }
  const int left = (drawable_.width - width) / 2;
  const int top = (drawable_.height - height) / 2;
  destination_ = {left, top, left + width, top + height};
}

POINT ScreenView::ToScreen(double windowX, double windowY) const {
  const double drawableX = windowX * drawable_.width / window_.width;
  const double drawableY = windowY * drawable_.height / window_.height;
  const double x = (drawableX - destination_.left) * screen_.width / (destination_.right - destination_.left);
  const double y = (drawableY - destination_.top) * screen_.height / (destination_.bottom - destination_.top);
  // Floor, because a cast rounds toward zero: -0.5, just outside the left edge, must give -1 and
  // not column 0.
  return {static_cast<LONG>(std::floor(x)), static_cast<LONG>(std::floor(y))};
}

}  // namespace platform::hosts::sdl
