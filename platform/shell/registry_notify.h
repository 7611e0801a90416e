// The shell library's registry notification calls, which programs look up in "aygshell.dll".
#pragma once

#include "platform/base.h"
#include "platform/registry_notify.h"

namespace platform::shell {

// Posts `message` (lParam `userData`) to `window` whenever the value's data changes, until the
// notification is closed; the value's key need not exist yet. Conditions are not offered.
HRESULT RegistryNotifyWindow(HKEY root, LPCWSTR subKey, LPCWSTR valueName, HWND window, UINT message,
                             DWORD userData, NOTIFICATIONCONDITION* condition, HREGNOTIFY* notification);

// Ends the notification: once this returns, it posts nothing more.
HRESULT RegistryCloseNotification(HREGNOTIFY notification);

}  // namespace platform::shell
