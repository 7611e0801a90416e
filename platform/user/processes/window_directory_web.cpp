// In the page the device's windows are this page's own. Another tab of the same browser is the
// one other process there can be: the tab that has the game (the page holds its lock) lists its
// top-level windows in the browser's local storage, and a second tab reads them from there, so
// that its FindWindowW sees the first tab's window.
#include <emscripten.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "hosts/host.h"
#include "os/utf.h"
#include "user/processes/start_up_lock.h"
#include "user/processes/window_directory.h"

namespace platform::user {
namespace {

std::vector<PublishedWindow>& OwnWindows() {
  static std::vector<PublishedWindow> windows;
  return windows;
}

void ShareOwnWindows() {
  EM_ASM({ Module.trellinWindowsToShare = []; });
  for (const PublishedWindow& window : OwnWindows())
    EM_ASM({ Module.trellinWindowsToShare.push({handle: $0, className: UTF8ToString($1), title: UTF8ToString($2)}); },
           reinterpret_cast<std::uintptr_t>(window.handle), os::ToUtf8(window.className).c_str(),
           os::ToUtf8(window.title).c_str());
  EM_ASM({
    if (Module.trellinShareWindows) Module.trellinShareWindows(Module.trellinWindowsToShare);
  });
}

EM_JS(int, OtherTabWindowCount, (), {
  Module.trellinOtherWindows = Module.trellinOtherTabWindows ? Module.trellinOtherTabWindows() : [];
  return Module.trellinOtherWindows.length;
});

EM_JS(std::uintptr_t, OtherTabWindowHandle, (int index), { return Module.trellinOtherWindows[index].handle >>> 0; });

EM_JS(char*, OtherTabWindowText, (int index, int title), {
  const window = Module.trellinOtherWindows[index];
  const text = title ? window.title : window.className;
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

std::u16string TakeText(char* text) {
  std::u16string wide = os::ToUtf16(text);
  std::free(text);
  return wide;
}

std::vector<PublishedWindow> OtherTabWindows() {
  std::vector<PublishedWindow> windows;
  const int count = OtherTabWindowCount();
  for (int i = 0; i < count; ++i)
    windows.push_back({reinterpret_cast<HWND>(OtherTabWindowHandle(i)), 0, TakeText(OtherTabWindowText(i, 0)),
                       TakeText(OtherTabWindowText(i, 1))});
  return windows;
}

}  // namespace

void PublishWindow(HWND window, const std::u16string& className, const std::u16string& title) {
  WithdrawWindow(window);
  OwnWindows().push_back({window, getpid(), className, title});
  ShareOwnWindows();
  // A run the host ends leaves no window listed for a second tab to find.
  hosts::AtProcessEnd(LeaveWindowDirectory);
  EndStartUp();
}

void WithdrawWindow(HWND window) {
  auto& own = OwnWindows();
  const auto kept = std::remove_if(own.begin(), own.end(), [&](const PublishedWindow& w) { return w.handle == window; });
  if (kept == own.end()) return;
  own.erase(kept, own.end());
  ShareOwnWindows();
}

void LeaveWindowDirectory() {
  OwnWindows().clear();
  ShareOwnWindows();
}

std::vector<PublishedWindow> PublishedWindows() {
  std::vector<PublishedWindow> windows = OwnWindows();
  for (auto& window : OtherTabWindows()) windows.push_back(std::move(window));
  return windows;
}

bool IsPublishedWindow(HWND window) {
  const auto windows = PublishedWindows();
  return std::any_of(windows.begin(), windows.end(), [&](const PublishedWindow& w) { return w.handle == window; });
}

}  // namespace platform::user
