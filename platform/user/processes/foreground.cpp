// Finding top-level windows of any process of the device and bringing one forward.
#include "user/processes/foreground.h"

#include <algorithm>

#include "hosts/host.h"
#include "platform/errors.h"
#include "platform/user.h"
#include "user/processes/process_channel.h"
#include "user/processes/window_directory.h"
#include "user/processes/window_handle.h"
#include "user/screen/activation.h"
#include "user/screen/composer.h"
#include "user/windows/classes.h"
#include "user/windows/text.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

// A null class or title matches any; classes compare without regard to case, titles exactly.
bool Matches(LPCWSTR className, LPCWSTR windowName, const std::u16string& windowClass, const std::u16string& title) {
  // With both arguments null, the first window looked at matches.
  if (className != nullptr && !SameNameIgnoringCase(WideText(className), windowClass)) return false;
  return windowName == nullptr || WideText(windowName) == title;
}

}  // namespace

// Runs in the process that owns the window, either directly from SetForegroundWindow or on behalf
// of another process. The window is checked first, because it may have gone by the time a request
// is carried out.
bool BringForward(HWND window, bool withPopups) {
  if (FindWindowRecord(window) == nullptr) return false;
  BringToTop(window);
  // Pop-ups are raised after their owner so that they end up above it.
  if (withPopups)
    for (HWND other : StackingOrder())
      if (FindWindowRecord(other)->owner == window) BringToTop(other);
  MarkScreenChanged();
  hosts::CurrentHost().BringToFront();
  Activate(window, WA_ACTIVE);
  HostFocusChanged(true);
  return true;
}

}  // namespace platform::user

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  using namespace platform::user;
  // This process's windows come first, from the top down, so the topmost match wins; windows being
  // destroyed are passed over.
  for (HWND handle : WindowsTopFirst()) {
    const Window* window = FindWindowRecord(handle);
    if (!window->destroying && Matches(className, windowName, window->windowClass->name, window->title))
      return handle;
  }
  std::vector<PublishedWindow> published = PublishedWindows();
  // Sorting by handle value makes the choice among several matches independent of the order in
  // which the directory lists them.
  std::sort(published.begin(), published.end(),
            [](const PublishedWindow& a, const PublishedWindow& b) {
              return reinterpret_cast<std::uintptr_t>(a.handle) < reinterpret_cast<std::uintptr_t>(b.handle);
            });
  // Own handles are skipped because the loop above has already judged them, including those it
  // passed over as being destroyed.
  for (const PublishedWindow& window : published)
    if (!IsOwnHandle(window.handle) && Matches(className, windowName, window.className, window.title))
      return window.handle;
  return nullptr;
}

BOOL SetForegroundWindow(HWND window) {
  using namespace platform::user;
  // A handle that differs from its plain form carries the wish to raise the pop-ups too. The plain
  // form is the one to look up, so the difference must be noted before `window` is left behind.
  const HWND plain = PlainHandle(window);
  const bool withPopups = plain != window;
  const bool done = IsOwnHandle(plain) ? BringForward(plain, withPopups) : AskToBringForward(plain, withPopups);
  if (!done) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return done ? TRUE : FALSE;
}

HWND GetForegroundWindow() { return platform::user::ActiveWindow(); }
