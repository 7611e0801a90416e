// Windows, classes, messages, timers, accelerators, message boxes and system metrics.
#pragma once

#include "platform/base.h"

// Marks `rect` of the window's client area (all of it for null) for repainting. Nothing is
// posted: the window gets one WM_PAINT while its update region is not empty.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
