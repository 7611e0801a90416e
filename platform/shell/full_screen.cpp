// The shell's taskbar: a full-screen window hides it, and it comes back when the window asks.
// The Start icon and the input-panel button live on the taskbar here, so they go and come with it.
#include "platform/errors.h"
#include "platform/shell.h"
#include "platform/user.h"
#include "user/screen.h"

namespace {

// A request may not both show and hide the same part.
bool Contradicts(DWORD state, DWORD show, DWORD hide) { return (state & show) && (state & hide); }

}  // namespace

BOOL SHFullScreen(HWND window, DWORD state) {
  if (!IsWindow(window) || Contradicts(state, SHFS_SHOWTASKBAR, SHFS_HIDETASKBAR) ||
      Contradicts(state, SHFS_SHOWSIPBUTTON, SHFS_HIDESIPBUTTON) ||
      Contradicts(state, SHFS_SHOWSTARTICON, SHFS_HIDESTARTICON)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (state & SHFS_HIDETASKBAR) platform::user::SetTaskbarShown(false);
  if (state & SHFS_SHOWTASKBAR) platform::user::SetTaskbarShown(true);
  return TRUE;
}

BOOL SHInitExtraControls() { return TRUE; }
