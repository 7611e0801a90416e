// The emulated screen's size and the part of it the shell leaves to applications.
#pragma once

#include "platform/base.h"

namespace platform::user {

inline constexpr int kDefaultScreenWidth = 480;
inline constexpr int kDefaultScreenHeight = 640;

// The shell's taskbar along the top of a VGA phone screen, while it is shown.
inline constexpr int kTaskbarHeight = 52;

// The start-up code sets the size from --screen WxH before any static initialiser of the
// program runs, since the program reads GetSystemMetrics from those.
void SetScreenSize(int width, int height);
int ScreenWidth();
int ScreenHeight();

// The shell library says whether the taskbar is shown (it is at start, as on a phone).
void SetTaskbarShown(bool shown);
bool TaskbarShown();

// The Start icon at the taskbar's left and the input-panel button at the bottom of the screen,
// each hidden and shown by a full-screen window.
void SetStartIconShown(bool shown);
bool StartIconShown();
void SetInputPanelButtonShown(bool shown);
bool InputPanelButtonShown();

// The screen less the taskbar while the taskbar is shown, else the whole screen.
RECT WorkArea();

}  // namespace platform::user
