// "HTCAPI.dll": the phone's device API; here, taking over the navigation wheel for a window,
// whose turns and presses then arrive there as window messages.
#include <cstdlib>
#include <mutex>

#include "module_services.h"
#include "module_export.h"

namespace {

// The one version of the wheel interface this library speaks.
constexpr DWORD NAV_INTERFACE_VERSION = 1;
// Modes a window turns on: rotation delivers WM_NAVWHEEL_ROTATE, press WM_NAVWHEEL_EVENT.
constexpr DWORD NAV_MODE_ROTATION = 4;
constexpr DWORD NAV_MODE_PRESS = 5;

constexpr UINT WM_NAVWHEEL_ROTATE = 0x0400 + 200;
constexpr UINT WM_NAVWHEEL_EVENT = 0x0400 + 209;
// wParam of a turn: the direction in bits 8-11, the number of steps in the low byte.
constexpr WPARAM NAV_TURN_CLOCKWISE = 0x800;
constexpr WPARAM NAV_TURN_ANTICLOCKWISE = 0x900;
constexpr LONG MOST_STEPS_IN_ONE_MESSAGE = 0xFF;

std::mutex wheelMutex;
const TrellinModuleServices* platformServices = nullptr;
HWND wheelWindow = nullptr;
bool rotationOn = false;
bool pressOn = false;

void Post(UINT message, WPARAM wParam) {
  HWND window;
  const TrellinModuleServices* services;
  {
    std::lock_guard lock(wheelMutex);
    window = wheelWindow;
    services = platformServices;
    if (window == nullptr || !(message == WM_NAVWHEEL_ROTATE ? rotationOn : pressOn)) return;
  }
  services->postMessage(window, message, wParam, 0);
}

void WheelTurned(void*, LONG steps) {
  const WPARAM direction = steps > 0 ? NAV_TURN_CLOCKWISE : NAV_TURN_ANTICLOCKWISE;
  LONG left = std::labs(steps);
  while (left > 0) {
    const LONG now = left < MOST_STEPS_IN_ONE_MESSAGE ? left : MOST_STEPS_IN_ONE_MESSAGE;
    Post(WM_NAVWHEEL_ROTATE, direction | static_cast<WPARAM>(now));
    left -= now;
  }
}

void WheelPressed(void*) { Post(WM_NAVWHEEL_EVENT, 0); }

}  // namespace

MODULE_EXPORT void TrellinModuleAttach(const TrellinModuleServices* services) {
  std::lock_guard lock(wheelMutex);
  platformServices = services;
}

MODULE_EXPORT void TrellinModuleDetach() {
  std::lock_guard lock(wheelMutex);
  if (wheelWindow != nullptr) platformServices->listenToWheel(nullptr);
  wheelWindow = nullptr;
}

// Takes the wheel over for `window`, with no mode on yet; returns 1, or 0 for no window or an
// interface version other than 1.
MODULE_EXPORT DWORD HTCNavOpen(HWND window, DWORD version) {
  if (window == nullptr || version != NAV_INTERFACE_VERSION) return 0;
  std::lock_guard lock(wheelMutex);
  if (platformServices == nullptr) return 0;
  wheelWindow = window;
  rotationOn = false;
  pressOn = false;
  const TrellinWheelListener listener{nullptr, WheelTurned, WheelPressed};
  platformServices->listenToWheel(&listener);
  return 1;
}

// Turns a mode on for the window that has the wheel; returns 1, or 0 for another window or an
// unknown mode.
MODULE_EXPORT DWORD HTCNavSetMode(HWND window, DWORD mode) {
  std::lock_guard lock(wheelMutex);
  if (window == nullptr || window != wheelWindow) return 0;
  if (mode == NAV_MODE_ROTATION)
    rotationOn = true;
  else if (mode == NAV_MODE_PRESS)
    pressOn = true;
  else
    return 0;
  return 1;
}

// Gives the wheel back; returns 1, or 0 when `window` does not have it.
MODULE_EXPORT DWORD HTCNavClose(HWND window) {
  std::lock_guard lock(wheelMutex);
  if (window == nullptr || window != wheelWindow) return 0;
  platformServices->listenToWheel(nullptr);
  wheelWindow = nullptr;
  return 1;
}
