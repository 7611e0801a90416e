// The windows of this process: their records and their stacking order on the screen.
#include "user/windows/window_table.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "gdi/frame/frame_machinery.h"
#include "platform/rect.h"

namespace platform::user {
namespace {

// Owns the window records of this process and keeps their stacking order beside them. AddWindow
// and RemoveWindow keep the map, the order and the set of live handles in step, so each handle in
// the order has a record; WindowAtPoint and TopVisibleWindow rely on that and use their lookups
// unchecked. Only the live set is under the mutex, so other threads may call IsLiveWindow but not
// the rest. A record stays at one address until RemoveWindow frees it.
struct Table {
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<HWND> order;  // bottom first
};

Table& TheTable() {
  static Table table;
  return table;
}

// Posting threads ask whether a handle is alive without touching the records.
std::mutex liveMutex;
std::unordered_set<HWND>& LiveHandles() {
  static std::unordered_set<HWND> handles;
  return handles;
}

}  // namespace

Window* FindWindowRecord(HWND handle) {
  auto& windows = TheTable().windows;
  auto found = windows.find(handle);
  return found == windows.end() ? nullptr : found->second.get();
}

Window& AddWindow(std::unique_ptr<Window> window) {
  Table& table = TheTable();
  // The handle and the reference are taken before the move, which leaves `window` null.
  const HWND handle = window->handle;
  Window& added = *window;
  table.windows.emplace(handle, std::move(window));
  table.order.push_back(handle);
  std::lock_guard lock(liveMutex);
  LiveHandles().insert(handle);
  return added;
}

void RemoveWindow(HWND handle) {
  Table& table = TheTable();
  table.windows.erase(handle);
  std::erase(table.order, handle);
  std::lock_guard lock(liveMutex);
  LiveHandles().erase(handle);
}

bool IsLiveWindow(HWND handle) {
  std::lock_guard lock(liveMutex);
  return LiveHandles().contains(handle);
}

const std::vector<HWND>& StackingOrder() { return TheTable().order; }

void BringToTop(HWND handle) {
  auto& order = TheTable().order;
  auto found = std::find(order.begin(), order.end(), handle);
  if (found == order.end()) return;
  // Moves one handle to the end and keeps the others in order: raising B in A, B, C, D gives A, C,
  // D, B.
  std::rotate(found, found + 1, order.end());
}

HWND WindowAtPoint(POINT point) {
  const auto& order = TheTable().order;
  // Walked from the back, where the topmost window is. Hidden windows are skipped, so a point
  // falls through to the visible one below.
  for (auto handle = order.rbegin(); handle != order.rend(); ++handle) {
    const Window* window = FindWindowRecord(*handle);
    if (window->visible && PtInRect(&window->bounds, point)) return *handle;
  }
  return nullptr;
}

HWND TopVisibleWindow() {
  const auto& order = TheTable().order;
  for (auto handle = order.rbegin(); handle != order.rend(); ++handle)
    if (FindWindowRecord(*handle)->visible) return *handle;
  return nullptr;
}

std::vector<HWND> WindowsTopFirst() {
  const auto& order = TheTable().order;
  // A copy, so that callers such as DestroyWindow can remove windows while they walk it.
  return std::vector<HWND>(order.rbegin(), order.rend());
}

void ResizeSurface(Window& window) {
  const int width = std::max(window.Width(), 0), height = std::max(window.Height(), 0);
  // A window that only moves keeps its surface untouched.
  if (window.surface.width == width && window.surface.height == height) return;
  // A frame lent to the surface in a paint still under way gets its own pixels before they go.
  gdi::SettleLoansOn(window.surface);
  gdi::PixelBuffer resized(width, height);
  // Going from 100 by 50 to 60 by 80 keeps the top left 60 by 50 pixels.
  const int keepWidth = std::min(width, window.surface.width);
  const int keepHeight = std::min(height, window.surface.height);
  for (int y = 0; y < keepHeight; ++y)
    std::copy_n(&window.surface.at(0, y), keepWidth, &resized.at(0, y));
  window.surface = std::move(resized);
}

}  // namespace platform::user
