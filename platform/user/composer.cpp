// The screen as a person sees it: the windows in stacking order, the taskbar, boxes on top.
#include "user/composer.h"

#include <algorithm>
#include <atomic>

#include "hosts/host.h"
#include "os/utf.h"
#include "user/message_box.h"
#include "user/screen.h"
#include "user/shell_bars.h"
#include "user/window_table.h"

namespace platform::user {
namespace {

std::atomic<bool> screenChanged{true};

// Copies `source` onto `screen` with its top-left corner at `at`, clipped to the screen.
void Place(gdi::PixelBuffer& screen, const gdi::PixelBuffer& source, POINT at) {
  const int left = std::max(0, static_cast<int>(at.x));
  const int top = std::max(0, static_cast<int>(at.y));
  const int right = std::min(screen.width, static_cast<int>(at.x) + source.width);
  const int bottom = std::min(screen.height, static_cast<int>(at.y) + source.height);
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    const auto row = source.pixels.begin() + static_cast<std::ptrdiff_t>(y - at.y) * source.width + (left - at.x);
    std::copy_n(row, right - left, &screen.at(left, y));
  }
}

// The caption names the program by its frontmost window, as the phone's task list does.
std::string FrontWindowCaption() {
  for (HWND handle : WindowsTopFirst()) {
    const Window* window = FindWindowRecord(handle);
    if (window->visible && window->owner == nullptr && !window->destroying && !window->title.empty())
      return os::ToUtf8(window->title);
  }
  return {};
}

}  // namespace

void MarkScreenChanged() { screenChanged = true; }

gdi::PixelBuffer ComposeScreen() {
  gdi::PixelBuffer screen(ScreenWidth(), ScreenHeight());
  for (HWND handle : StackingOrder()) {
    const Window* window = FindWindowRecord(handle);
    if (window->visible) Place(screen, window->surface, {window->bounds.left, window->bounds.top});
  }
  DrawShellBars(screen);
  for (const auto& box : OpenBoxes()) Place(screen, box->surface, {box->bounds.left, box->bounds.top});
  return screen;
}

void ShowScreenIfChanged() {
  if (!screenChanged.exchange(false)) return;
  const gdi::PixelBuffer screen = ComposeScreen();
  hosts::CurrentHost().ShowScreen({screen, FrontWindowCaption()});
}

}  // namespace platform::user
