// The process-wide values the whole program shares; the screen size is read before WinMain runs.
#include "shared/app_state.h"

// Both in this one file, so that the width is read before the height.
int screenWidth = GetSystemMetrics(SM_CXSCREEN);
int screenHeight = GetSystemMetrics(SM_CYSCREEN);

HINSTANCE appInstance = nullptr;
HWND mainWindow = nullptr;
bool navOpened = false;
