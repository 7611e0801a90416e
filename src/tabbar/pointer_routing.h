// Sends each pointer message to the tab bar along the bottom edge or to the content above it.
#pragma once

#include "game/screen_id.h"
#include "platform.h"

// The bottom 102 pixel rows of the screen belong to the bar.
inline constexpr int BAR_ZONE_HEIGHT = 102;
// One tab's width: the x bands of the tabs, and 120 pixels of finger travel move the highlight
// by one tab.
inline constexpr int TAB_WIDTH = 120;

// The highlight, in tab widths: 0.0 is HOME, 3.0 SCORES.
extern float barPosition;
// True while a finger works the bar.
extern bool barDragging;
// The x of the previous pointer sample, from which the next drag step is measured.
extern LONG dragLastX;
// The top strip where a release quits; filled when the window is created.
extern RECT exitStripRect;
// Starts at ScreenHome; afterwards only a release in the bar changes it.
extern ScreenId currentScreen;

// Each takes the second parameter of WM_LBUTTONDOWN, WM_MOUSEMOVE or WM_LBUTTONUP.
void RoutePointerDown(HWND window, LPARAM lParam);
void RoutePointerMove(HWND window, LPARAM lParam);
void RoutePointerUp(HWND window, LPARAM lParam);
