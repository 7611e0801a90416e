// The device contexts GetDC hands out, so that a window's go when the window does.
#pragma once

#include "platform/base.h"

namespace platform::user {

// Deletes the contexts still held on `window`, which is being destroyed.
void ReleaseContextsOf(HWND window);

}  // namespace platform::user
