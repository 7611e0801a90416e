// A small program of the platform's own for the desktop window tests: it logs the messages its
// window gets, one a line on standard output, and does what its command line asks.
//   desktop_probe [--wheel]   a window that logs its messages; with --wheel it takes over the
//                             phone's navigation wheel through "HTCAPI.dll"
//   desktop_probe --timer     a window that logs its messages, each with its time, and the
//                             ticks of a 25 ms timer among them
//   desktop_probe --box       a message box before any window, then the answer
//   desktop_probe --post      posts WM_USER + 7 (wParam 1, lParam 2) to the running probe's window
// Ctrl+Q ends it with exit code 5; closing the window ends it with WM_DESTROY and exit code 0.
#include <string>

#include "platform.h"
#include "probe_window.h"

namespace {

using testing_support::Log;
using testing_support::Point;

constexpr const char16_t* probeClass = u"DesktopProbe";
constexpr WORD quitCommand = 40000;
constexpr UINT wheelTurnMessage = WM_USER + 200;
constexpr UINT wheelPressMessage = WM_USER + 209;
constexpr DWORD wheelInterfaceVersion = 1;
constexpr DWORD wheelRotationMode = 4;
constexpr DWORD wheelPressMode = 5;
constexpr UINT postedMessage = WM_USER + 7;
constexpr UINT_PTR frameTimer = 1;
constexpr UINT framePeriod = 25;

const ACCELTABLEENTRY accelerators[] = {
    {FVIRTKEY | FNOINVERT | FCONTROL | ACCEL_LAST_ENTRY, 'Q', quitCommand, 0},
};
const RESOURCE_ENTRY resources[] = {
    {9, nullptr, 2, nullptr, 0x0409, accelerators, sizeof accelerators},
};

// Each client pixel's colour follows from its position, so a picture shown shifted, scaled or
// mirrored differs from the headless one.
void PaintPattern(HDC dc, const RECT& client) {
  for (int y = client.top; y < client.bottom; y += 16)
    for (int x = client.left; x < client.right; x += 16) {
      const RECT block{x, y, x + 16, y + 16};
      HBRUSH brush = CreateSolidBrush(RGB(x * 255 / client.right, y * 255 / client.bottom, ((x + y) / 16 % 2) * 200));
      FillRect(dc, &block, brush);
      DeleteObject(brush);
    }
}

LRESULT ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      Log("activate " + std::to_string(LOWORD(wParam)));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      PaintPattern(dc, client);
      EndPaint(window, &paint);
      Log("paint");
      return 0;
    }
    case WM_LBUTTONDOWN:
      Log("down " + Point(lParam));
      return 0;
    case WM_MOUSEMOVE:
      Log("move " + Point(lParam));
      return 0;
    case WM_LBUTTONUP:
      Log("up " + Point(lParam));
      return 0;
    case WM_KEYDOWN:
      Log("keydown " + std::to_string(wParam));
      return 0;
    case WM_COMMAND:
      Log("command " + std::to_string(LOWORD(wParam)));
      if (LOWORD(wParam) == quitCommand) PostQuitMessage(5);
      return 0;
    case wheelTurnMessage:
      Log("wheel turn " + std::to_string(wParam));
      return 0;
    case wheelPressMessage:
      Log("wheel press");
      return 0;
    case WM_TIMER:
      Log("timer");
      return 0;
    case postedMessage:
      Log("posted " + std::to_string(wParam) + " " + std::to_string(lParam));
      return 0;
    case WM_CLOSE:
      Log("close");
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_DESTROY:
      Log("destroy");
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

bool TakeWheel(HWND window) {
  using Open = DWORD (*)(HWND, DWORD);
  using SetMode = DWORD (*)(HWND, DWORD);
  HMODULE library = LoadLibraryW(u"HTCAPI.dll");
  if (library == nullptr) return false;
  auto open = reinterpret_cast<Open>(GetProcAddressW(library, u"HTCNavOpen"));
  auto setMode = reinterpret_cast<SetMode>(GetProcAddressW(library, u"HTCNavSetMode"));
  return open != nullptr && setMode != nullptr && open(window, wheelInterfaceVersion) != 0 &&
         setMode(window, wheelRotationMode) != 0 && setMode(window, wheelPressMode) != 0;
}

int RunWindow(HINSTANCE instance, const std::u16string& words) {
  if (words == u"--timer") testing_support::StampLogWithMessageTime();
  HWND window = testing_support::OpenProbeWindow(instance, probeClass, u"Desktop probe", ProbeProcedure);
  if (words == u"--wheel") Log(TakeWheel(window) ? "wheel taken" : "no wheel");
  if (words == u"--timer") SetTimer(window, frameTimer, framePeriod, nullptr);
  return testing_support::RunProbeLoop(instance);
}

}  // namespace

extern const RESOURCE_TABLE programResourceTable = {resources, 1};

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  const std::u16string words = commandLine;
  if (words == u"--post") {
    HWND running = FindWindowW(probeClass, u"Desktop probe");
    Log(running != nullptr && PostMessageW(running, postedMessage, 1, 2) ? "sent" : "not sent");
    return 0;
  }
  if (words == u"--box") {
    testing_support::LogBoxBeforeAnyWindow(MB_OKCANCEL);
    return 0;
  }
  return RunWindow(instance, words);
}
