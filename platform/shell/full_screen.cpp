// The shell's own bars: a full-screen window hides them, and they come back when it asks.
#include "platform/errors.h"
#include "platform/shell.h"
#include "platform/user.h"
#include "user/screen/screen.h"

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
  if (state & SHFS_HIDESTARTICON) platform::user::SetStartIconShown(false);
  if (state & SHFS_SHOWSTARTICON) platform::user::SetStartIconShown(true);
  if (state & SHFS_HIDESIPBUTTON) platform::user::SetInputPanelButtonShown(false);
  if (state & SHFS_SHOWSIPBUTTON) platform::user::SetInputPanelButtonShown(true);
  return TRUE;
}

BOOL SHInitExtraControls() { return TRUE; }
