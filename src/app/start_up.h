// Start-up: the single-instance rule, the window class, the window and the device links.
#pragma once

#include "platform.h"

// True when the window is up and the message loop may run.
bool StartMainWindow(HINSTANCE instance, int showCommand);

ATOM RegisterMainClass(HINSTANCE instance, LPCWSTR className);
