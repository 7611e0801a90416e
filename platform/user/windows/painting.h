// Invalidation as the window calls need it, apart from the painting calls themselves.
#pragma once

#include "user/windows/window_table.h"

namespace platform::user {

// Adds `area` (null: the whole client area) to the update region of a visible window; a hidden
// window keeps none, since it is painted whole when it is shown.
void InvalidateWindow(Window& window, const RECT* area, bool erase);

// Sends WM_ERASEBKGND now, on the window's own pixels, when an invalidation asked for erasing.
void EraseBackgroundNow(Window& window);

}  // namespace platform::user
