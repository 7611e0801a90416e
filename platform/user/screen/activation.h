// Which window of this process is active, and the WM_ACTIVATE messages that tell it so.
#pragma once

#include "platform/user.h"

namespace platform::user {

// The active window, or null (none, a box in front, or the host without focus).
HWND ActiveWindow();

// Makes `window` the active one when the host has focus and no box is in front; otherwise it is
// the one activated when they allow. `how` is WA_ACTIVE or WA_CLICKACTIVE.
void Activate(HWND window, WORD how);

// A box takes the front: the active window is told it is inactive.
void DeactivateForBox();
// The last box has gone: the window that was active before it is active again.
void ReactivateAfterBox();

// The host window gained or lost focus.
void HostFocusChanged(bool focused);

// `window` is hidden or going away: when it was active it is told it is inactive, and the next
// visible window takes over.
void ForgetActivation(HWND window);

}  // namespace platform::user
