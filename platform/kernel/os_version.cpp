// The version of the emulated phone's OS: Windows Mobile 6 Professional runs Windows CE 5.2.
#include "platform/errors.h"
#include "platform/system.h"

namespace {
// Answers version queries with fixed numbers, 5.2 build 1236, which GetVersionExW copies into the
// caller's structure once its size field has been checked.
constexpr DWORD kMajorVersion = 5;
constexpr DWORD kMinorVersion = 2;
constexpr DWORD kBuildNumber = 1236;
}  // namespace

BOOL GetVersionExW(LPOSVERSIONINFOW versionInformation) {
  // The caller must set the size field beforehand. A larger size is accepted, but just the fields
  // below are written.
  if (versionInformation == nullptr || versionInformation->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  versionInformation->dwMajorVersion = kMajorVersion;
  versionInformation->dwMinorVersion = kMinorVersion;
  versionInformation->dwBuildNumber = kBuildNumber;
  versionInformation->dwPlatformId = VER_PLATFORM_WIN32_CE;
  versionInformation->szCSDVersion[0] = 0;
  return TRUE;
}
