// The shell's own parts of the screen: the taskbar along the top and the input-panel button.
#pragma once

#include "gdi/pixel_buffer.h"

namespace platform::user {

// Draws whichever of the taskbar, its Start icon and the input-panel button are shown.
void DrawShellBars(gdi::PixelBuffer& screen);

}  // namespace platform::user
