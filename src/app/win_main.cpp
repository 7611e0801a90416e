// The program's way in and out: the G-sensor first, then the window, the loop, and the shutdown.
#include "app/start_up.h"
#include "device/sensor_link.h"
#include "shared/app_state.h"

namespace {
constexpr WORD ACCELERATOR_TABLE = 2;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  if (!OpenSensor()) return 0;
  // The sensor is given back at once when start-up fails after it was opened.
  if (!StartMainWindow(instance, showCommand)) {
    CloseSensor();
    return 0;
  }

  HACCEL table = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(ACCELERATOR_TABLE));
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) != 0) {
    if (TranslateAcceleratorW(message.hwnd, table, &message) != 0) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  CloseSensor();
  if (navOpened) StopSensorNotify();
  return static_cast<int>(message.wParam);
}
