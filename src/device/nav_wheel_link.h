// The link to HTC's navigation wheel through "HTCAPI.dll".
#pragma once

#include "platform.h"

// Sent to the window once the wheel is open: a turn, and a press.
inline constexpr UINT WM_NAVWHEEL_ROTATE = WM_USER + 200;
inline constexpr UINT WM_NAVWHEEL_EVENT = WM_USER + 209;

// The entry points of "HTCAPI.dll".
typedef DWORD (*NavOpenEntry)(HWND window, DWORD version);
typedef DWORD (*NavSetModeEntry)(HWND window, DWORD mode);
typedef DWORD (*NavCloseEntry)(HWND window);

extern NavOpenEntry navOpenEntry;
extern NavSetModeEntry navSetModeEntry;
extern NavCloseEntry navCloseEntry;

bool OpenNavWheel(HWND window);
