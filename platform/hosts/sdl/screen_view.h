// Where the phone's screen lies in the desktop window, and how window positions map back to it.
#pragma once

#include "platform/base.h"

namespace platform::hosts::sdl {

struct Extent {
  int width = 0;
  int height = 0;
};

// The largest whole zoom at which `screen` fits in `room` (at least 1, at most `largest`).
int LargestZoomThatFits(Extent screen, Extent room, int largest);

// The screen drawn in a window: `window` is measured in points, the unit of pointer positions,
// and `drawable` in pixels, which a high-DPI display has more of. Each screen pixel becomes a
// whole number of drawable pixels (nearest neighbour, so it stays crisp), centred in the window;
// only a window smaller than the screen shrinks it, keeping its shape.
class ScreenView {
 public:
  ScreenView() = default;
  ScreenView(Extent screen, Extent window, Extent drawable);

  // The rectangle of drawable pixels that shows the screen.
  RECT Destination() const { return destination_; }

  // The screen pixel under a window position; beyond the screen's edges when the position is
  // beyond the picture (a press held outside the window goes on there).
  POINT ToScreen(double windowX, double windowY) const;

  Extent window() const { return window_; }

 private:
  Extent screen_{1, 1};
  Extent window_{1, 1};
  Extent drawable_{1, 1};
  RECT destination_{0, 0, 1, 1};
};

}  // namespace platform::hosts::sdl
