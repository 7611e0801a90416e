// The shell's registry notification service, looked up in "aygshell.dll" when first used.
#include "device/shell_notify.h"

HMODULE shellModule = nullptr;
RegistryNotifyWindowEntry notifyWindowEntry = nullptr;
RegistryCloseNotificationEntry closeNotificationEntry = nullptr;

namespace {

// Loads the shell library once for the life of the process; a failed load is tried again.
bool LoadShellModule() {
  if (shellModule == nullptr) shellModule = LoadLibraryW(u"aygshell.dll");
  return shellModule != nullptr;
}

}  // namespace

HRESULT ShellNotifyWindow(HKEY root, LPCWSTR subKey, LPCWSTR valueName, HWND window, UINT message,
                          DWORD userData, NOTIFICATIONCONDITION* condition, HREGNOTIFY* notification) {
  if (!LoadShellModule()) return 0;
  if (notifyWindowEntry == nullptr)
    notifyWindowEntry = reinterpret_cast<RegistryNotifyWindowEntry>(GetProcAddressW(shellModule, u"RegistryNotifyWindow"));
  if (notifyWindowEntry == nullptr) return 0;
  return notifyWindowEntry(root, subKey, valueName, window, message, userData, condition, notification);
}

HRESULT ShellCloseNotification(HREGNOTIFY notification) {
  if (!LoadShellModule()) return 0;
  if (closeNotificationEntry == nullptr)
    closeNotificationEntry =
        reinterpret_cast<RegistryCloseNotificationEntry>(GetProcAddressW(shellModule, u"RegistryCloseNotification"));
  if (closeNotificationEntry == nullptr) return 0;
  return closeNotificationEntry(notification);
}
