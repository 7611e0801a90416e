// The game's frame in the work area, under the shell's own bars, drawn by the platform's shell.
#include "shell_view.h"

#include "user/screen/screen.h"
#include "user/screen/shell_bars.h"

namespace app_tests {

platform::gdi::PixelBuffer BehindTheShell(const platform::gdi::PixelBuffer& fullScreen) {
  // A process with no window of its own sees the shell's bars shown and the work area below them.
  const RECT work = platform::user::WorkArea();
  platform::gdi::PixelBuffer screen(fullScreen.width, fullScreen.height);
  // The window keeps drawing whole frames; it shows as many of their top rows as fit.
  for (int y = work.top; y < work.bottom && y < screen.height; ++y)
    for (int x = work.left; x < work.right && x < screen.width; ++x)
      screen.at(x, y) = fullScreen.at(x - work.left, y - work.top);
  platform::user::DrawShellBars(screen);
  return screen;
}

}  // namespace app_tests
