// The link to HTC's navigation wheel through "HTCAPI.dll".
#include "device/nav_wheel_link.h"

// All three are null until OpenNavWheel looks them up, so none may be called before that.
NavOpenEntry navOpenEntry = nullptr;
NavSetModeEntry navSetModeEntry = nullptr;
NavCloseEntry navCloseEntry = nullptr;

namespace {

const WCHAR* const ERROR_TITLE = u"Error";
constexpr DWORD NAV_OPEN_ARGUMENT = 1;
constexpr DWORD NAV_MODE_FIRST = 4;
constexpr DWORD NAV_MODE_SECOND = 5;

}  // namespace

bool OpenNavWheel(HWND window) {
  // The library stays loaded after success, because the stored entry points lie inside it.
  HMODULE navLibrary = LoadLibraryW(u"HTCAPI.dll");
  if (navLibrary == nullptr) {
    MessageBoxW(window, u"Unable to load HTC API DLL", ERROR_TITLE, MB_TOPMOST);
    return false;
  }
  navOpenEntry = reinterpret_cast<NavOpenEntry>(GetProcAddressW(navLibrary, u"HTCNavOpen"));
  navSetModeEntry = reinterpret_cast<NavSetModeEntry>(GetProcAddressW(navLibrary, u"HTCNavSetMode"));
  navCloseEntry = reinterpret_cast<NavCloseEntry>(GetProcAddressW(navLibrary, u"HTCNavClose"));
  // One missing entry point is enough to give up before the wheel is touched; StartMainWindow then
  // carries on without it.
  if (navOpenEntry == nullptr || navSetModeEntry == nullptr || navCloseEntry == nullptr) {
    MessageBoxW(window, u"Unable to find entry point", ERROR_TITLE, MB_TOPMOST);
    return false;
  }
  // The results of these three calls are not looked at, so true means that the entry points were
  // found and called.
  navOpenEntry(window, NAV_OPEN_ARGUMENT);
  navSetModeEntry(window, NAV_MODE_FIRST);
  navSetModeEntry(window, NAV_MODE_SECOND);
  return true;
}
