// Asks the game's window, in whichever process of the device shows it, to close, as the system
// asks a window to; a test's way of ending a run that it had left waiting. Exit code 0 once the
// request is posted, 1 when no game window is found.
#include "platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  HWND game = FindWindowW(u"Glimmerfold", u"Trellin");
  if (game == nullptr) return 1;
  return PostMessageW(game, WM_CLOSE, 0, 0) ? 0 : 1;
}
