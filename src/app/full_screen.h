// The window takes the whole screen while it is active and gives the shell its bars back when not.
#pragma once

#include "platform.h"

void EnterFullScreen(HWND window);
void LeaveFullScreen(HWND window);
