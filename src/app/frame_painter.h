// Draws one whole frame off screen and copies it to the window in one step.
#pragma once

#include "platform.h"

void PaintFrame(HWND window);
