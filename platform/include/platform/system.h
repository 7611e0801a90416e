// What the system tells a program about itself: its module's file name and the OS version.
#pragma once

#include "platform/base.h"

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
using LPOSVERSIONINFOW = OSVERSIONINFOW*;

inline constexpr DWORD VER_PLATFORM_WIN32_CE = 3;

// The full phone path of the module's file ("\usr\games\trellin" for /usr/games/trellin); a null
// module is the executable. A name that does not fit is cut, terminated, and reported with the
// buffer size as the result and ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// Fills the version of the emulated phone's OS; dwOSVersionInfoSize must be set by the caller.
BOOL GetVersionExW(LPOSVERSIONINFOW versionInformation);
