// The probe programs' log, window and message loop.
#include "probe_window.h"

#include <cstdio>

namespace testing_support {
namespace {

// Gives probe programs a line log that can carry message times. The message loop stores the time
// of each message before dispatching it, so whatever a window procedure logs while handling that
// message is stamped with it. Both variables are shared by the whole process.
bool stampWithMessageTime = false;
DWORD lastMessageTime = 0;

}  // namespace

void Log(const std::string& line) {
  if (stampWithMessageTime) {
    std::printf("%lu %s\n", static_cast<unsigned long>(lastMessageTime), line.c_str());
  } else {
    std::printf("%s\n", line.c_str());
  }
  std::fflush(stdout);
}

void StampLogWithMessageTime() { stampWithMessageTime = true; }

std::string Point(LPARAM lParam) {
  // Both halves are read as unsigned 16-bit words, x from the low one: 0x00640050 gives "80 100",
  // and a coordinate of -1 would print as 65535.
  return std::to_string(LOWORD(static_cast<std::uintptr_t>(lParam))) + " " +
         std::to_string(HIWORD(static_cast<std::uintptr_t>(lParam)));
}

void LogBoxBeforeAnyWindow(UINT buttons) {
  Log("box " + std::to_string(MessageBoxW(nullptr, u"Nothing is open yet", u"Notice", buttons)));
}

HWND OpenProbeWindow(HINSTANCE instance, const char16_t* className, const char16_t* title, WNDPROC procedure) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  RECT bounds;
  GetWindowRect(window, &bounds);
  Log("window " + std::to_string(bounds.left) + " " + std::to_string(bounds.top) + " " +
      std::to_string(bounds.right) + " " + std::to_string(bounds.bottom));
  return window;
}

int RunProbeLoop(HINSTANCE instance) {
  HACCEL table = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(2));
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) != 0) {
    lastMessageTime = message.time;
    // A translated key has already been sent to the window as a command; dispatching it again
    // would handle it twice.
    if (TranslateAcceleratorW(message.hwnd, table, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // WM_QUIT ends the loop before its body runs, so its time is taken here for the "quit" line.
  lastMessageTime = message.time;
  Log("quit " + std::to_string(message.wParam));
  return static_cast<int>(message.wParam);
}

}  // namespace testing_support
