// The screen as a person sees it: the windows in stacking order, the taskbar, boxes on top.
#pragma once

#include "gdi/pixels/pixel_buffer.h"

namespace platform::user {

// Something visible changed: a paint, a window shown, moved or gone, a box, the taskbar.
void MarkScreenChanged();
// A window's surface changed in `areas` (rectangles of its own pixels) and nowhere else.
void MarkSurfaceChanged(const gdi::PixelBuffer& surface, const std::vector<RECT>& areas);

// Composes the screen again when something changed since the last time, and hands it to the host.
void ShowScreenIfChanged();

// Composes the screen now.
gdi::PixelBuffer ComposeScreen();

}  // namespace platform::user
