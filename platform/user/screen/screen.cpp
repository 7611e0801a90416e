// The screen size, the taskbar and the work area; GetSystemMetrics and SystemParametersInfoW.
#include "user/screen/screen.h"

#include <atomic>

#include "platform/errors.h"
#include "platform/user.h"
#include "user/screen/composer.h"

namespace platform::user {
namespace {

// Constant-initialised, so they hold their values whatever order static initialisers run in.
std::atomic<int> screenWidth{kDefaultScreenWidth};
std::atomic<int> screenHeight{kDefaultScreenHeight};
std::atomic<bool> taskbarShown{true};
std::atomic<bool> startIconShown{true};
std::atomic<bool> inputPanelButtonShown{true};

void SetShown(std::atomic<bool>& flag, bool shown) {
  // exchange returns the old value, so setting a flag to what it already is causes no new
  // composition.
  if (flag.exchange(shown) != shown) MarkScreenChanged();
}

}  // namespace

// Marks no change by itself; the composer reads the size whenever it builds its layout.
void SetScreenSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

int ScreenWidth() { return screenWidth; }
int ScreenHeight() { return screenHeight; }

void SetTaskbarShown(bool shown) { SetShown(taskbarShown, shown); }
bool TaskbarShown() { return taskbarShown; }
void SetStartIconShown(bool shown) { SetShown(startIconShown, shown); }
bool StartIconShown() { return startIconShown; }
void SetInputPanelButtonShown(bool shown) { SetShown(inputPanelButtonShown, shown); }
bool InputPanelButtonShown() { return inputPanelButtonShown; }

RECT WorkArea() {
  RECT area{0, 0, ScreenWidth(), ScreenHeight()};
  // With the taskbar shown, 480 x 640 gives {0, 52, 480, 640}. On a screen no taller than the bar,
  // top stops at bottom, so the area is empty rather than inverted.
  if (TaskbarShown()) area.top = kTaskbarHeight < area.bottom ? kTaskbarHeight : area.bottom;
  return area;
}

}  // namespace platform::user

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return platform::user::ScreenWidth();
    case SM_CYSCREEN:
      return platform::user::ScreenHeight();
    default:
      // Any other metric reads as 0, with no error set.
      return 0;
  }
}

// Only the work-area query is answered. The two unnamed arguments are ignored, and any other
// action or a null `value` fails with ERROR_INVALID_PARAMETER before anything is written.
BOOL SystemParametersInfoW(UINT action, UINT, LPVOID value, UINT) {
  if (action != SPI_GETWORKAREA || value == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *static_cast<RECT*>(value) = platform::user::WorkArea();
  return TRUE;
}
