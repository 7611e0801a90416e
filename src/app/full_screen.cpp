// The window takes the whole screen while it is active and gives the shell its bars back when not.
#include "app/full_screen.h"

#include "shared/app_state.h"

void EnterFullScreen(HWND window) {
  SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
  MoveWindow(window, 0, 0, screenWidth, screenHeight, TRUE);
  ShowWindow(window, SW_SHOWNORMAL);
}

void LeaveFullScreen(HWND window) {
  SHFullScreen(window, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON);
  // Should the shell not say where its work area is, the window keeps the whole screen.
  RECT workArea;
  SetRect(&workArea, 0, 0, screenWidth, screenHeight);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  MoveWindow(window, workArea.left, workArea.top, workArea.right - workArea.left,
             workArea.bottom - workArea.top, TRUE);
}
