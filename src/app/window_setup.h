// What the window makes for itself when it is created, and releases when it is destroyed.
#pragma once

#include "platform.h"

// WM_CREATE: the bar skin, the exit strip, the screens and the tab labels.
void SetUpMainWindow(HWND window);

// WM_DESTROY: the bar skin goes, the sensor notification stops, the loop is told to end.
void ReleaseMainWindow();
