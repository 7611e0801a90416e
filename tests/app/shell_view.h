// What the screen shows of the game's frame once its window has given the screen back to the
// shell: the window moved into the work area below the taskbar, the input-panel button on top.
#pragma once

#include "gdi/pixels/pixel_buffer.h"

namespace app_tests {

// `fullScreen` is a frame as the window shows it while it covers the whole screen.
platform::gdi::PixelBuffer BehindTheShell(const platform::gdi::PixelBuffer& fullScreen);

}  // namespace app_tests
