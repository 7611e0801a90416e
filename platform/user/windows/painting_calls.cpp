// Update regions and painting: InvalidateRect, ValidateRect, GetUpdateRect, UpdateWindow,
// BeginPaint and EndPaint.
#include <algorithm>

#include "gdi/pixels/pixel_buffer.h"
#include "gdi/text/text_recording.h"
#include "platform/errors.h"
#include "platform/gdi.h"
#include "platform/rect.h"
#include "platform/user.h"
#include "user/screen/composer.h"
#include "user/windows/painting.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

// Erases the update region with the class background when an invalidation asked for it; the
// answer is whether the background still needs erasing.
BOOL EraseIfWanted(Window& window, HDC dc) {
  if (!window.eraseWanted) return FALSE;
  // Cleared before the message goes out, so that an invalidation made by the handler counts as a
  // new request and is not wiped afterwards.
  window.eraseWanted = false;
  return SendMessageW(window.handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
}

}  // namespace

void InvalidateWindow(Window& window, const RECT* area, bool erase) {
  if (!window.visible) return;
  const RECT whole{0, 0, window.Width(), window.Height()};
  RECT clipped = whole;
  if (area != nullptr) {
    // An inverted rectangle stands for the one between its corners.
    const RECT asked{std::min(area->left, area->right), std::min(area->top, area->bottom),
                     std::max(area->left, area->right), std::max(area->top, area->bottom)};
    // Nothing inside the client area means no change at all, not even a request to erase. In a
    // window 100 by 50, {120, 0, 80, 20} is first straightened to {80, 0, 120, 20} and then
    // clipped to {80, 0, 100, 20}.
    if (!IntersectRect(&clipped, &asked, &whole)) return;
  }
  window.updateRegion.Add(clipped);
  // The flag is only raised here: a later invalidation without erasing does not cancel an earlier
  // one that asked for it.
  if (erase) window.eraseWanted = true;
}

void EraseBackgroundNow(Window& window) {
  if (!window.eraseWanted) return;
  HDC dc = platform::gdi::CreateBufferDC(&window.surface);
  EraseIfWanted(window, dc);
  DeleteDC(dc);
  MarkScreenChanged();
}

}  // namespace platform::user

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  using namespace platform::user;
  if (window == nullptr) {
    // The same rectangle is applied in each window's own client coordinates; hidden windows ignore
    // it.
    for (HWND handle : WindowsTopFirst()) InvalidateWindow(*FindWindowRecord(handle), rect, erase != FALSE);
    return TRUE;
  }
  Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  InvalidateWindow(*record, rect, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  using namespace platform::user;
  Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (rect == nullptr) {
    record->updateRegion.Clear();
  } else {
    record->updateRegion.Subtract(*rect);
  }
  // Once nothing waits to be painted, the request to erase lapses too; while some part remains, it
  // stands.
  if (record->updateRegion.Empty()) record->eraseWanted = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
  using namespace platform::user;
  Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The answer and the bounds are read before erasing, because the handler of WM_ERASEBKGND may
  // itself change the region. The region is not cleared here, so the paint is still due.
  const bool pending = !record->updateRegion.Empty();
  if (rect != nullptr) *rect = record->updateRegion.Bounds();
  if (pending && erase) EraseBackgroundNow(*record);
  return pending ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  using namespace platform::user;
  Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Sent rather than posted, so the window procedure has handled the paint by the time this
  // returns. An empty region sends nothing.
  if (!record->updateRegion.Empty()) SendMessageW(window, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  using namespace platform::user;
  Window* record = FindWindowRecord(window);
  if (record == nullptr || paint == nullptr) {
    SetLastError(record == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  *paint = PAINTSTRUCT{};
  paint->hdc = platform::gdi::CreateBufferDC(&record->surface);
  // The bounds must be read before the region is cleared, and the region cleared before the erase
  // message is sent. An invalidation made while erasing or painting then stays in the region for
  // the next paint.
  paint->rcPaint = record->updateRegion.Bounds();
  record->updateRegion.Clear();
  paint->fErase = EraseIfWanted(*record, paint->hdc);
  // Recording starts after the erase, so text drawn by the background handler is not part of it.
  platform::gdi::StartRecordingTexts();
  return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  using namespace platform::user;
  if (paint == nullptr) return FALSE;
  // A paint that left the window's pixels as they were (the same frame drawn again) shows nothing
  // new; one that changed a part of them, only that part.
  const std::vector<RECT> changed = platform::gdi::ChangedOnBuffer(paint->hdc);
  DeleteDC(paint->hdc);
  // The window may have been destroyed while it painted. No surface is left to mark then, so a
  // change marks the whole screen instead.
  Window* record = FindWindowRecord(window);
  // Done before the early return below, so that a paint which changed no pixels still ends the
  // recording for its window.
  if (record != nullptr) platform::gdi::StopRecordingTexts(record->drawnTexts);
  if (changed.empty()) return TRUE;
  if (record != nullptr) {
    MarkSurfaceChanged(record->surface, changed);
  } else {
    MarkScreenChanged();
  }
  return TRUE;
}
