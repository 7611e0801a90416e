// The process-wide values the whole program shares: the screen size, the module, the window.
#pragma once

#include "platform.h"

// Read once, before WinMain runs, by static initialisers in this order.
extern int screenWidth;
extern int screenHeight;

extern HINSTANCE appInstance;
extern HWND mainWindow;
// Set once the navigation wheel has been opened.
extern bool navOpened;
