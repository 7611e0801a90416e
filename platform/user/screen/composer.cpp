// The screen as a person sees it: the windows in stacking order, the taskbar, boxes on top.
#include "user/screen/composer.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "hosts/host.h"
#include "os/utf.h"
#include "platform/rect.h"
#include "user/screen/activation.h"
#include "user/screen/message_box.h"
#include "user/screen/screen.h"
#include "user/screen/shell_bars.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

std::atomic<bool> screenChanged{true};

// What changed since the last show, when only surfaces' parts are known to have: those parts.
struct SurfaceChange {
  const gdi::PixelBuffer* surface;
  RECT area;
};
std::mutex changesMutex;
std::vector<SurfaceChange> surfaceChanges;
bool everythingChanged = true;

// Where one surface lies on the screen.
struct Placement {
  const gdi::PixelBuffer* surface;
  LONG left, top, right, bottom;
  bool operator==(const Placement&) const = default;
};

// What decides the picture besides the surfaces' own pixels. While it stays the same, only what
// windows and boxes drew into their surfaces can have changed.
struct Layout {
  int width = 0, height = 0;
  std::vector<Placement> windows;  // the visible ones, bottom first
  std::vector<Placement> boxes;
  bool taskbar = false, startIcon = false, inputPanel = false;
  std::u16string taskbarTitle;
  std::string caption;
  bool operator==(const Layout&) const = default;
};

Placement PlacementOf(const gdi::PixelBuffer& surface, const RECT& bounds) {
  return {&surface, bounds.left, bounds.top, bounds.right, bounds.bottom};
}

RECT Area(const Placement& placement) { return {placement.left, placement.top, placement.right, placement.bottom}; }

// The caption names the program by its frontmost window, as the phone's task list does.
std::string FrontWindowCaption() {
  for (HWND handle : WindowsTopFirst()) {
    const Window* window = FindWindowRecord(handle);
    if (window->visible && window->owner == nullptr && !window->destroying && !window->title.empty())
      return os::ToUtf8(window->title);
  }
  return {};
}

Layout CurrentLayout() {
  Layout layout{ScreenWidth(), ScreenHeight()};
  for (HWND handle : StackingOrder()) {
    const Window* window = FindWindowRecord(handle);
    if (window->visible) layout.windows.push_back(PlacementOf(window->surface, window->bounds));
  }
  for (const auto& box : OpenBoxes()) layout.boxes.push_back(PlacementOf(box->surface, box->bounds));
  layout.taskbar = TaskbarShown();
  layout.startIcon = StartIconShown();
  layout.inputPanel = InputPanelButtonShown();
  if (const Window* front = FindWindowRecord(ActiveWindow()); front != nullptr && layout.taskbar)
    layout.taskbarTitle = front->title;
  layout.caption = FrontWindowCaption();
  return layout;
}

// Copies the part of `placement`'s surface inside `area` onto `screen`.
void Place(gdi::PixelBuffer& screen, const Placement& placement, const RECT& area) {
  const RECT bounds = Area(placement);
  RECT part;
  if (!IntersectRect(&part, &area, &bounds)) return;
  const gdi::PixelBuffer& source = *placement.surface;
  part.right = std::min<LONG>(part.right, placement.left + source.width);
  part.bottom = std::min<LONG>(part.bottom, placement.top + source.height);
  for (LONG y = part.top; y < part.bottom; ++y) {
    const std::uint32_t* row = source.row(y - placement.top) + (part.left - placement.left);
    std::copy_n(row, std::max<LONG>(part.right - part.left, 0), &screen.at(part.left, y));
  }
}

bool Covers(const Placement& placement, const RECT& area) {
  const RECT bounds = Area(placement);
  RECT covered;
  return UnionRect(&covered, &bounds, &area) && EqualRect(&covered, &bounds) &&
         placement.right - placement.left <= placement.surface->width &&
         placement.bottom - placement.top <= placement.surface->height;
}

// Composes `area` of `screen` (a rectangle inside it) again from `layout`. Only what no window
// covers is made black, so a full-screen window's frame is written once.
void ComposeArea(gdi::PixelBuffer& screen, const Layout& layout, const RECT& area) {
  if (std::none_of(layout.windows.begin(), layout.windows.end(), [&](const Placement& p) { return Covers(p, area); }))
    for (LONG y = area.top; y < area.bottom; ++y) std::fill(&screen.at(area.left, y), &screen.at(area.right, y), 0u);
  for (const Placement& window : layout.windows) Place(screen, window, area);
  const RECT taskbar{0, 0, layout.width, kTaskbarHeight};
  RECT overlap;
  const bool barsDrawn = (layout.taskbar && IntersectRect(&overlap, &taskbar, &area)) || layout.inputPanel;
  if (barsDrawn) DrawShellBars(screen);
  for (const Placement& box : layout.boxes) Place(screen, box, area);
  if (!barsDrawn) return;
  // The bars are drawn whole, past `area` too: the boxes go back over all they drew.
  for (const RECT& bar : ShellBarAreas(layout.width, layout.height))
    for (const Placement& box : layout.boxes) Place(screen, box, bar);
}

// The surface of the topmost window when it alone makes the whole screen: nothing drawn over
// it, and as large as the screen. The host is then shown that surface itself, with no copy.
const gdi::PixelBuffer* WholeScreenSurface(const Layout& layout) {
  if (layout.windows.empty() || layout.taskbar || layout.inputPanel || !layout.boxes.empty()) return nullptr;
  const Placement& top = layout.windows.back();
  const bool whole = top.left == 0 && top.top == 0 && top.right == layout.width && top.bottom == layout.height &&
                     top.surface->width == layout.width && top.surface->height == layout.height;
  return whole ? top.surface : nullptr;
}

// The screen composed where it must be, the areas that may differ from the last show, and the
// caption.
struct Shown {
  const gdi::PixelBuffer* screen;
  std::vector<RECT> damage;
  std::string caption;
};

// The screen's areas where windows and boxes may have drawn something new, the layout unchanged:
// the parts of surfaces said to have changed, when nothing else was, else all they cover.
std::vector<RECT> DrawnAreas(const Layout& layout, const RECT& whole) {
  std::vector<SurfaceChange> changes;
  bool everything;
  {
    std::lock_guard lock(changesMutex);
    changes = std::exchange(surfaceChanges, {});
    everything = std::exchange(everythingChanged, false);
  }
  std::vector<RECT> damage;
  const auto add = [&](RECT area) {
    if (IntersectRect(&area, &area, &whole)) damage.push_back(area);
  };
  if (everything) {
    RECT covered{};
    for (const auto* placements : {&layout.windows, &layout.boxes})
      for (const Placement& placement : *placements) {
        const RECT bounds = Area(placement);
        UnionRect(&covered, &covered, &bounds);
      }
    add(covered);
    return damage;
  }
  for (const SurfaceChange& change : changes)
    for (const Placement& window : layout.windows) {
      if (window.surface != change.surface) continue;
      RECT area = change.area;
      OffsetRect(&area, window.left, window.top);
      const RECT bounds = Area(window);
      if (IntersectRect(&area, &area, &bounds)) add(area);
    }
  return damage;
}

// The texts of the visible windows, kept from show to show so that their buffers are reused.
const std::vector<std::u16string>& ShownTexts() {
  static std::vector<std::u16string> texts;
  std::size_t count = 0;
  for (HWND handle : StackingOrder()) {
    const Window* window = FindWindowRecord(handle);
    if (window == nullptr || !window->visible) continue;
    for (const std::u16string& text : window->drawnTexts) {
      if (count == texts.size()) texts.emplace_back();
      if (texts[count] != text) texts[count] = text;
      ++count;
    }
  }
  texts.resize(count);
  return texts;
}

Shown ComposeChanges() {
  static Layout shownLayout;
  static gdi::PixelBuffer composed;
  Layout layout = CurrentLayout();
  const RECT whole{0, 0, layout.width, layout.height};
  // With the same layout, only windows and boxes can have drawn something new.
  std::vector<RECT> damage = DrawnAreas(layout, whole);
  if (!(layout == shownLayout)) damage = {whole};
  shownLayout = std::move(layout);
  if (const gdi::PixelBuffer* surface = WholeScreenSurface(shownLayout)) return {surface, damage, shownLayout.caption};
  if (composed.width != shownLayout.width || composed.height != shownLayout.height) {
    composed = gdi::PixelBuffer(shownLayout.width, shownLayout.height);
    damage = {whole};
  }
  for (const RECT& area : damage) ComposeArea(composed, shownLayout, area);
  return {&composed, damage, shownLayout.caption};
}

}  // namespace

void MarkScreenChanged() {
  {
    std::lock_guard lock(changesMutex);
    everythingChanged = true;
  }
  screenChanged = true;
}

void MarkSurfaceChanged(const gdi::PixelBuffer& surface, const std::vector<RECT>& areas) {
  {
    std::lock_guard lock(changesMutex);
    for (const RECT& area : areas) surfaceChanges.push_back({&surface, area});
  }
  screenChanged = true;
}

gdi::PixelBuffer ComposeScreen() {
  const Layout layout = CurrentLayout();
  gdi::PixelBuffer screen(layout.width, layout.height);
  ComposeArea(screen, layout, {0, 0, layout.width, layout.height});
  return screen;
}

void ShowScreenIfChanged() {
  if (!screenChanged.exchange(false)) return;
  const Shown shown = ComposeChanges();
  if (shown.damage.empty()) return;
  hosts::CurrentHost().ShowScreen({*shown.screen, shown.caption, shown.damage, ShownTexts()});
}

}  // namespace platform::user
