// Bringing a window of this process forward, as SetForegroundWindow asks.
#pragma once

#include "platform/base.h"

namespace platform::user {

// Raises `window` (and its owned pop-ups with `withPopups`), brings the host forward and
// activates the window; false when it is not a window of this process.
bool BringForward(HWND window, bool withPopups);

}  // namespace platform::user
