// A tiny program of the platform's own for end-to-end runs: it logs the messages it gets, one a
// line on standard output, and does what its command line asks.
//   probe [--title T] [--timer MS] [--quit-on-activate]    a window that logs its messages
//   probe --box                                            a message box before any window
//   probe --find CLASS TITLE                               FindWindowW, then SetForegroundWindow
//   probe --post CLASS TITLE MESSAGE WPARAM LPARAM         FindWindowW, then PostMessageW
// The window ends on Ctrl+Q (exit code 5), on message WM_USER + 99 (exit code wParam), and with
// --quit-on-activate when it is activated again after it was inactive.
#include <string>
#include <vector>

#include "platform.h"
#include "probe_window.h"

namespace {

using testing_support::Log;
using testing_support::Point;

constexpr const char16_t* probeClass = u"Probe";
constexpr UINT_PTR probeTimer = 1;
constexpr WORD quitCommand = 40000;
// A message posted to the probe that ends it, with wParam as the exit code.
constexpr UINT quitMessage = WM_USER + 99;

const ACCELTABLEENTRY accelerators[] = {
    {FVIRTKEY | FNOINVERT | FCONTROL, 'A', 40002, 0},
    {FVIRTKEY | FNOINVERT | FCONTROL | ACCEL_LAST_ENTRY, 'Q', quitCommand, 0},
};
const RESOURCE_ENTRY resources[] = {
    {9, nullptr, 2, nullptr, 0x0409, accelerators, sizeof accelerators},
};

// Read before WinMain, as the game reads its screen size.
const int staticScreenWidth = GetSystemMetrics(SM_CXSCREEN);
const int staticScreenHeight = GetSystemMetrics(SM_CYSCREEN);

bool quitOnActivate = false;
bool wasInactive = false;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

LRESULT ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      Log("create");
      return 0;
    case WM_ACTIVATE:
      Log("activate " + std::to_string(LOWORD(wParam)));
      if (LOWORD(wParam) == WA_INACTIVE) wasInactive = true;
      if (LOWORD(wParam) != WA_INACTIVE && quitOnActivate && wasInactive) PostQuitMessage(0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(RGB(0x20, 0xA0, 0x40));
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      Log("paint");
      return 0;
    }
    case WM_TIMER:
      Log("timer " + std::to_string(wParam));
      return 0;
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
    case WM_CHAR:
      Log("char " + std::to_string(wParam));
      return 0;
    case WM_COMMAND:
      Log("command " + std::to_string(LOWORD(wParam)));
      if (LOWORD(wParam) == quitCommand) PostQuitMessage(5);
      return 0;
    case WM_DESTROY:
      Log("destroy");
      PostQuitMessage(0);
      return 0;
    case quitMessage:
      Log("asked to quit");
      PostQuitMessage(static_cast<int>(wParam));
      return 0;
    default:
      if (message >= WM_USER) {
        Log("user " + std::to_string(message - WM_USER) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 0;
      }
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

std::vector<std::string> Words(LPWSTR commandLine) {
  std::vector<std::string> words;
  std::string word;
  for (const char16_t* c = commandLine; *c != 0; ++c) {
    if (*c == u' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(*c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

int RunWindow(HINSTANCE instance, const std::u16string& title, UINT timer) {
  HWND window = testing_support::OpenProbeWindow(instance, probeClass, title.c_str(), ProbeProcedure);
  if (timer != 0) SetTimer(window, probeTimer, timer, nullptr);
  return testing_support::RunProbeLoop(instance);
}

}  // namespace

extern const RESOURCE_TABLE programResourceTable = {resources, 1};

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  testing_support::StampLogWithMessageTime();
  Log("screen " + std::to_string(staticScreenWidth) + "x" + std::to_string(staticScreenHeight));
  const std::vector<std::string> words = Words(commandLine);
  std::u16string title = u"Probe";
  UINT timer = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--title" && i + 1 < words.size()) {
      title = Wide(words[++i]);
    } else if (words[i] == "--timer" && i + 1 < words.size()) {
      timer = static_cast<UINT>(std::stoul(words[++i]));
    } else if (words[i] == "--quit-on-activate") {
      quitOnActivate = true;
    } else if (words[i] == "--box") {
      testing_support::LogBoxBeforeAnyWindow(MB_OK);
      return 0;
    } else if (words[i] == "--find" && i + 2 < words.size()) {
      HWND found = FindWindowW(Wide(words[i + 1]).c_str(), Wide(words[i + 2]).c_str());
      Log(found == nullptr ? "not found" : "found");
      if (found != nullptr)
        Log("foreground " + std::to_string(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(found) | 1))));
      return 0;
    } else if (words[i] == "--post" && i + 5 < words.size()) {
      HWND found = FindWindowW(Wide(words[i + 1]).c_str(), Wide(words[i + 2]).c_str());
      Log("posted " + std::to_string(PostMessageW(found, static_cast<UINT>(std::stoul(words[i + 3])),
                                                  std::stoul(words[i + 4]), std::stol(words[i + 5]))));
      return 0;
    }
  }
  return RunWindow(instance, title, timer);
}
