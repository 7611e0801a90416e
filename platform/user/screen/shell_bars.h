// The shell's own parts of the screen: the taskbar along the top and the input-panel button.
#pragma once

#include <vector>

#include "gdi/pixels/pixel_buffer.h"

namespace platform::user {

// Draws whichever of the taskbar, its Start icon and the input-panel button are shown.
void DrawShellBars(gdi::PixelBuffer& screen);

// Where DrawShellBars draws on a screen of this size: the taskbar and the input-panel button,
// those of them that are shown.
std::vector<RECT> ShellBarAreas(int screenWidth, int screenHeight);

}  // namespace platform::user
