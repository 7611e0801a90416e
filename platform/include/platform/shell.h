// The phone shell library: full screen, image loading, extra controls.
#pragma once

#include "platform/base.h"

// Loads a PNG or BMP file (a phone path; either separator) as an opaque bitmap the caller owns.
// Alpha is composited over black, so transparent parts of a PNG come out black. Null (with
// GetLastError set) for a missing, unreadable, malformed or oversized file.
HBITMAP SHLoadImageFile(LPCWSTR path);

// SHFullScreen: what the shell shows of itself while the window is in front.
inline constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
inline constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
inline constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
inline constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
inline constexpr DWORD SHFS_SHOWSTARTICON = 0x0010;
inline constexpr DWORD SHFS_HIDESTARTICON = 0x0020;

// Hides or shows the shell's taskbar, input-panel button and Start icon. False for a window
// that does not exist or a request that shows and hides the same part at once.
BOOL SHFullScreen(HWND window, DWORD state);

// Makes the shell's extra controls available; there are none to register here, so it succeeds.
BOOL SHInitExtraControls();
