// What a press, move or release above the tab bar does on each screen.
#pragma once

#include "game/screen_id.h"
#include "platform.h"

// Set by the screen layout when the window is created.
extern RECT upperButtonRect;
extern RECT lowerButtonRect;

// `point` is the packed point of the pointer message; `screen` the screen shown.
void OnContentPress(LPARAM point, ScreenId screen);
void OnContentMove(LPARAM point, ScreenId screen);
void OnContentRelease(LPARAM point, ScreenId screen);
