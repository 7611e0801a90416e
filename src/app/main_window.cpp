// The window procedure: one row of the message table per case.
#include "app/main_window.h"

#include "app/frame_painter.h"
#include "app/full_screen.h"
#include "app/window_setup.h"
#include "device/nav_wheel_link.h"
#include "device/sensor_link.h"
#include "tabbar/pointer_routing.h"

namespace {

// The two directions of a wheel turn, in bits 8 to 11 of the rotation message's wParam.
constexpr WPARAM WHEEL_TURN_MASK = 0xF00;
constexpr WPARAM WHEEL_TURN_ONE_WAY = 0x800;
constexpr WPARAM WHEEL_TURN_OTHER_WAY = 0x900;

// Nothing is erased first, because PaintFrame covers the whole picture from its bitmap and a black
// fill before it would flicker. Several calls before the next WM_PAINT merge into one frame.
void Repaint(HWND window) { InvalidateRect(window, nullptr, FALSE); }

}  // namespace

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Runs inside CreateWindowExW, before StartMainWindow has stored the new handle in
      // mainWindow, so setup has to use the handle passed here.
      SetUpMainWindow(window);
      return 0;
    case WM_DESTROY:
      ReleaseMainWindow();
      return 0;
    case WM_ACTIVATE:
      if (wParam == WA_ACTIVE || wParam == WA_CLICKACTIVE)
        EnterFullScreen(window);
      else
        LeaveFullScreen(window);
      return 0;
    case WM_PAINT:
      PaintFrame(window);
      return 0;
    case WM_COMMAND:
      return 0;
    case WM_TIMER:
      // With a period of 25 ms this gives at most 40 timed frames a second. Pointer moves over the
      // content rely on it, since OnContentMove asks for no repaint.
      Repaint(window);
      return 0;
    case WM_MOUSEMOVE:
      RoutePointerMove(window, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      RoutePointerDown(window, lParam);
      return 0;
    case WM_LBUTTONUP:
      RoutePointerUp(window, lParam);
      return 0;
    case WM_SENSOR_NOTIFY:
      if (lParam == 1) Repaint(window);
      return 0;
    case WM_NAVWHEEL_ROTATE: {
      // The other bits are dropped before comparing: 0x905 gives 0x900 and repaints, while 0xA05
      // gives 0xA00 and is ignored.
      const WPARAM turn = wParam & WHEEL_TURN_MASK;
      if (turn == WHEEL_TURN_ONE_WAY || turn == WHEEL_TURN_OTHER_WAY) Repaint(window);
      return 0;
    }
    case WM_NAVWHEEL_EVENT:
      Repaint(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
