// Creating, showing, moving and destroying windows, and their default message handling.
#include <algorithm>
#include <memory>

#include "platform/errors.h"
#include "platform/gdi.h"
#include "platform/rect.h"
#include "platform/user.h"
#include "user/messages/input_routing.h"
#include "user/messages/timers.h"
#include "user/processes/window_directory.h"
#include "user/processes/window_handle.h"
#include "user/screen/activation.h"
#include "user/screen/composer.h"
#include "user/screen/screen.h"
#include "user/windows/classes.h"
#include "user/windows/painting.h"
#include "user/windows/text.h"
#include "user/windows/window_dc.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

// CW_USEDEFAULT places and sizes a window to fill the shell's work area.
RECT PlaceWindow(int x, int y, int width, int height) {
  const RECT work = WorkArea();
  const int left = x == CW_USEDEFAULT ? work.left : x;
  const int top = y == CW_USEDEFAULT ? work.top : y;
  // The max keeps a default size from turning negative. With a work area ending at 480, a left of
  // 100 gives a right edge of 480, while a left of 500 gives 500 and so no width. A negative
  // explicit size also becomes zero.
  const int right = width == CW_USEDEFAULT ? std::max(work.right, left) : left + std::max(width, 0);
  const int bottom = height == CW_USEDEFAULT ? std::max(work.bottom, top) : top + std::max(height, 0);
  return RECT{left, top, right, bottom};
}

}  // namespace
}  // namespace platform::user

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  using namespace platform::user;
  const WindowClass* windowClass = FindClass(className);
  if (windowClass == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  auto created = std::make_unique<Window>();
  created->handle = NewWindowHandle();
  created->windowClass = windowClass;
  created->title = WideText(windowName);
  // The visible bit is held back until ShowWindow sets it together with the record's own flag. The
  // creation data below still carries the style as the caller gave it.
  created->style = style & ~WS_VISIBLE;
  created->exStyle = exStyle;
  created->owner = parent;
  created->bounds = PlaceWindow(x, y, width, height);
  ResizeSurface(*created);
  // Copied out before the record is moved into the table, which leaves `created` null.
  const HWND handle = created->handle;
  AddWindow(std::move(created));
  PublishWindow(handle, windowClass->name, WideText(windowName));

  // Position and size are the caller's own arguments, so a CW_USEDEFAULT reaches the WM_CREATE
  // handler unresolved; the resolved place is in the record's bounds.
  CREATESTRUCTW creation{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                         windowName, className, exStyle};
  // The record is already in the table, so the handler can use the new window. An answer of -1
  // refuses the creation, and the window goes through the full DestroyWindow, WM_DESTROY included.
  if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // The handler may have destroyed the window itself without answering -1.
  if (FindWindowRecord(handle) == nullptr) return nullptr;
  if ((style & WS_VISIBLE) != 0) {
    // A window made visible has its background erased while it is shown, before its first paint.
    ShowWindow(handle, SW_SHOW);
    // Looked up afresh, in case the window did not survive being shown.
    if (Window* shown = FindWindowRecord(handle)) EraseBackgroundNow(*shown);
  }
  return handle;
}

BOOL DestroyWindow(HWND window) {
  using namespace platform::user;
  Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A second call, from the WM_DESTROY handler for example, succeeds without repeating the work.
  // It also ends the recursion if windows own each other in a circle.
  if (record->destroying) return TRUE;
  record->destroying = true;
  // Owned pop-ups go first, as on the phone.
  for (HWND other : WindowsTopFirst())
    if (const Window* owned = FindWindowRecord(other); owned != nullptr && owned->owner == window) DestroyWindow(other);
  // Hidden before WM_DESTROY is sent, so that TopVisibleWindow and WindowAtPoint already pass it
  // over while its record still exists.
  if (record->visible) {
    record->visible = false;
    MarkScreenChanged();
  }
  ForgetActivation(window);
  // Sent while the record and its surface still exist, so the handler can use the window. What the
  // window holds is released only afterwards, with its contexts deleted before RemoveWindow frees
  // the surface they draw on.
  SendMessageW(window, WM_DESTROY, 0, 0);
  KillTimersOf(window);
  ReleaseContextsOf(window);
  ForgetPointerWindow(window);
  WithdrawWindow(window);
  RemoveWindow(window);
  return TRUE;
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM) {
  using namespace platform::user;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_PAINT:
      // Without this the region of a window that ignores WM_PAINT would stay pending, and each
      // UpdateWindow would send the message again.
      ValidateRect(window, nullptr);
      return 0;
    case WM_ERASEBKGND: {
      const Window* record = FindWindowRecord(window);
      // Zero says that nothing was erased; BeginPaint passes that on to the program as a TRUE
      // fErase.
      if (record == nullptr || record->windowClass->background == nullptr) return 0;
      RECT whole{0, 0, record->Width(), record->Height()};
      FillRect(reinterpret_cast<HDC>(wParam), &whole, record->windowClass->background);
      return 1;
    }
    default:
      return 0;
  }
}

BOOL IsWindow(HWND window) {
  using namespace platform::user;
  // Handles of this process are answered from its own table, others from the published windows.
  if (IsOwnHandle(window)) return FindWindowRecord(window) != nullptr;
  return window != nullptr && IsPublishedWindow(window);
}

BOOL IsWindowVisible(HWND window) {
  const platform::user::Window* record = platform::user::FindWindowRecord(window);
  return record != nullptr && record->visible;
}

BOOL ShowWindow(HWND window, int showCommand) {
  using namespace platform::user;
  Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The result tells whether the window was visible before, not whether the call worked: showing a
  // hidden window returns FALSE.
  const BOOL wasVisible = record->visible ? TRUE : FALSE;
  if (showCommand == SW_HIDE) {
    if (!wasVisible) return FALSE;
    record->visible = false;
    record->style &= ~WS_VISIBLE;
    // A hidden window keeps no pending paint. Nothing is lost, since showing it again invalidates
    // the whole of it.
    record->updateRegion.Clear();
    record->eraseWanted = false;
    MarkScreenChanged();
    ForgetActivation(window);
    return TRUE;
  }
  // Set before the invalidation below, because InvalidateWindow ignores a window that is not
  // visible.
  record->visible = true;
  record->style |= WS_VISIBLE;
  if (!wasVisible) {
    // What the window drew while hidden was never seen: it is painted whole, on its background.
    InvalidateWindow(*record, nullptr, true);
    MarkScreenChanged();
  }
  if (showCommand == SW_SHOWNA || showCommand == SW_SHOWNOACTIVATE) return wasVisible;
  // A window that is already active is neither raised nor activated again.
  if (window != ActiveWindow()) {
    BringToTop(window);
    MarkScreenChanged();
    Activate(window, WA_ACTIVE);
  }
  return wasVisible;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  using namespace platform::user;
  Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const RECT bounds{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  // Compared after negative sizes have become zero. Unchanged bounds cause no repaint and no new
  // composition of the screen.
  if (EqualRect(&bounds, &record->bounds)) return TRUE;
  record->bounds = bounds;
  // Resized before the invalidation, so that the repaint falls on a surface of the new size. The
  // pixels common to both sizes are kept, which is what shows when `repaint` is FALSE.
  ResizeSurface(*record);
  if (repaint) InvalidateWindow(*record, nullptr, false);
  if (record->visible) MarkScreenChanged();
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  const platform::user::Window* record = platform::user::FindWindowRecord(window);
  // When both arguments are bad, the error reported is the one for the window.
  if (record == nullptr || rect == nullptr) {
    SetLastError(record == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = RECT{0, 0, record->Width(), record->Height()};
  return TRUE;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  const platform::user::Window* record = platform::user::FindWindowRecord(window);
  if (record == nullptr || rect == nullptr) {
    SetLastError(record == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = record->bounds;
  return TRUE;
}
