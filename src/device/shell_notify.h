// The shell's registry notification service, looked up in "aygshell.dll" when first used.
#pragma once

#include "platform.h"

typedef HRESULT (*RegistryNotifyWindowEntry)(HKEY root, LPCWSTR subKey, LPCWSTR valueName, HWND window,
                                             UINT message, DWORD userData,
                                             NOTIFICATIONCONDITION* condition, HREGNOTIFY* notification);
typedef HRESULT (*RegistryCloseNotificationEntry)(HREGNOTIFY notification);

extern HMODULE shellModule;
extern RegistryNotifyWindowEntry notifyWindowEntry;
extern RegistryCloseNotificationEntry closeNotificationEntry;

// Each returns the shell's result, or 0 without doing anything when the shell library or its
// entry point is not there.
HRESULT ShellNotifyWindow(HKEY root, LPCWSTR subKey, LPCWSTR valueName, HWND window, UINT message,
                          DWORD userData, NOTIFICATIONCONDITION* condition, HREGNOTIFY* notification);
HRESULT ShellCloseNotification(HREGNOTIFY notification);
