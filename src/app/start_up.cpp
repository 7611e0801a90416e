// Start-up: the single-instance rule, the window class, the window and the device links.
#include "app/start_up.h"

#include "app/main_window.h"
#include "device/nav_wheel_link.h"
#include "device/sensor_link.h"
#include "shared/app_state.h"

namespace {
// Together the single-instance key.
const LPCWSTR MAIN_CLASS_NAME = u"Glimmerfold";
const LPCWSTR MAIN_WINDOW_TITLE = u"Trellin";
}  // namespace

ATOM RegisterMainClass(HINSTANCE instance, LPCWSTR className) {
  WNDCLASSW windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = nullptr;
  windowClass.hCursor = nullptr;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = className;
  return RegisterClassW(&windowClass);
}

bool StartMainWindow(HINSTANCE instance, int showCommand) {
  appInstance = instance;
  SHInitExtraControls();

  // A second start brings the running game forward, with the windows it owns, and ends.
  mainWindow = FindWindowW(MAIN_CLASS_NAME, MAIN_WINDOW_TITLE);
  if (mainWindow != nullptr) {
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(mainWindow) | 1));
    return false;
  }

  if (RegisterMainClass(instance, MAIN_CLASS_NAME) == 0) return false;

  mainWindow = CreateWindowExW(0, MAIN_CLASS_NAME, MAIN_WINDOW_TITLE, WS_VISIBLE, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               appInstance, nullptr);
  if (mainWindow == nullptr) return false;

  // The window stays as it is: not shown, no timer, no wheel.
  if (!StartSensorNotify(mainWindow)) return false;

  SetTimer(mainWindow, FRAME_TIMER_ID, FRAME_PERIOD_MS, nullptr);
  if (OpenNavWheel(mainWindow)) navOpened = true;

  ShowWindow(mainWindow, showCommand);
  UpdateWindow(mainWindow);
  return true;
}
