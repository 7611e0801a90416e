// A program of the device tests: the program's device links in their start-up and shutdown
// order around a window of its own, which logs the device messages it gets on standard output.
// Run under the headless host. Keys: N waits for the next sensor notification, R changes the
// sensor's value with the reg tool (another process); a tap destroys the window.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "device/nav_wheel_link.h"
#include "device/sensor_link.h"
#include "platform.h"
#include "shared/app_state.h"

extern char** environ;

namespace {

void Log(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Hex(WPARAM value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(value));
  return text;
}

int notificationsSeen = 0;
int notificationsAwaited = 0;

void LogNotification(LPARAM lParam) {
  ++notificationsSeen;
  Log("notify " + std::to_string(lParam));
}

// Waits until one more notification has come than when this was last asked, whether it came
// before the asking or comes now. Only a notification that never comes makes it wait so long.
void AwaitNotification(HWND window) {
  ++notificationsAwaited;
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  MSG message;
  while (notificationsSeen < notificationsAwaited && std::chrono::steady_clock::now() < guard) {
    if (PeekMessageW(&message, window, WM_SENSOR_NOTIFY, WM_SENSOR_NOTIFY, PM_REMOVE))
      LogNotification(message.lParam);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (notificationsSeen < notificationsAwaited) Log("no notification came");
}

void ChangeSensorValueWithRegTool() {
  const char* build = std::getenv("TRELLIN_BUILD_DIR");
  const char* device = std::getenv("TRELLIN_DEVICE");
  if (build == nullptr || device == nullptr) {
    Log("reg tool: TRELLIN_BUILD_DIR and TRELLIN_DEVICE are needed");
    return;
  }
  const std::string tool = std::string(build) + "/bin/reg";
  const char* arguments[] = {tool.c_str(), "--device", device, "add", "HKLM\\Software\\HTC\\HTCSensor\\GSensor",
                             "/v", "EventChanged", "/t", "REG_DWORD", "/d", "4242", "/f", nullptr};
  // The tool's own report stays out of this program's log.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int status = 0;
  const int spawned = posix_spawn(&child, tool.c_str(), &quiet, nullptr, const_cast<char**>(arguments), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0 ||
      waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Log("reg tool failed");
}

LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SENSOR_NOTIFY:
      LogNotification(lParam);
      return 0;
    case WM_NAVWHEEL_ROTATE:
      Log("rotate " + Hex(wParam));
      return 0;
    case WM_NAVWHEEL_EVENT:
      Log("press");
      return 0;
    case WM_KEYDOWN:
      if (wParam == 'N') AwaitNotification(window);
      if (wParam == 'R') ChangeSensorValueWithRegTool();
      return 0;
    case WM_LBUTTONUP:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      Log(std::string("stop ") + (StopSensorNotify() ? "true" : "false"));
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  if (!OpenSensor()) return 0;
  Log("sensor opened");
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = TestWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = u"DeviceLinkTest";
  RegisterClassW(&windowClass);
  mainWindow = CreateWindowExW(0, u"DeviceLinkTest", u"Device link test", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (!StartSensorNotify(mainWindow)) {
    CloseSensor();
    return 0;
  }
  Log("notification started");
  if (OpenNavWheel(mainWindow)) navOpened = true;
  Log(std::string("wheel opened ") + (navOpened ? "true" : "false"));
  ShowWindow(mainWindow, showCommand);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) != 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CloseSensor();
  Log("sensor closed");
  if (navOpened) Log(std::string("stop ") + (StopSensorNotify() ? "true" : "false"));
  return static_cast<int>(message.wParam);
}
