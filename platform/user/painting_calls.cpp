// Update regions and painting: InvalidateRect, ValidateRect, GetUpdateRect, UpdateWindow,
// BeginPaint and EndPaint.
#include <algorithm>

#include "gdi/pixel_buffer.h"
#include "platform/errors.h"
#include "platform/gdi.h"
#include "platform/rect.h"
#include "platform/user.h"
#include "user/composer.h"
#include "user/window_table.h"

namespace platform::user {
namespace {

// Clips the rectangle to the window and grows the update rectangle to enclose it; a null `rect`
// means the whole window. A rectangle wholly outside changes nothing and still counts as success.
BOOL Invalidate(Window& window, const RECT* rect, BOOL erase) {
  const RECT whole{0, 0, window.Width(), window.Height()};
  RECT area = whole;
  if (rect != nullptr && !IntersectRect(&area, rect, &whole)) return TRUE;
  if (IsRectEmpty(&area)) return TRUE;
  // The result is the bounding box: (0,0,10,10) joined with (50,50,60,60) gives (0,0,60,60), so
  // the area between them is repainted too. UnionRect ignores an empty rectangle, so the first
  // invalidation is taken as it is.
  UnionRect(&window.updateRect, &window.updateRect, &area);
  // The flag is only ever raised here, so a later call without `erase` does not cancel an earlier
  // wish to erase.
  if (erase) window.eraseWanted = true;
  return TRUE;
}

// Erases the update region with the class background when an invalidation asked for it; the
// answer is whether the background still needs erasing.
BOOL EraseIfWanted(Window& window, HDC dc) {
  if (!window.eraseWanted) return FALSE;
  // Cleared before the send, so a handler that comes back here through GetUpdateRect does not
  // erase again.
  window.eraseWanted = false;
  return SendMessageW(window.handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
}

}  // namespace
}  // namespace platform::user

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  using namespace platform::user;
  if (window == nullptr) {
    for (HWND handle : WindowsTopFirst()) Invalidate(*FindWindowRecord(handle), rect, erase);
    return TRUE;
  }
  Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return Invalidate(*record, rect, erase);
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  using namespace platform::user;
  Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The update region is kept as one rectangle, so only a rectangle covering it empties it.
  RECT covered{};
  // With an update rectangle of (10,10,50,50), validating (0,0,40,40) gives the union (0,0,50,50),
  // which differs from `rect`, so nothing is validated.
  if (rect == nullptr || (UnionRect(&covered, rect, &record->updateRect) && EqualRect(&covered, rect))) {
    SetRectEmpty(&record->updateRect);
    record->eraseWanted = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
  using namespace platform::user;
  Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Reading the update rectangle does not empty it; BeginPaint or ValidateRect must do that.
  const bool pending = !IsRectEmpty(&record->updateRect);
  if (rect != nullptr) {
    if (pending) {
      *rect = record->updateRect;
    } else {
      SetRectEmpty(rect);
    }
  }
  if (pending && erase && record->eraseWanted) {
    HDC dc = platform::gdi::CreateBufferDC(&record->surface);
    EraseIfWanted(*record, dc);
    DeleteDC(dc);
    MarkScreenChanged();
  }
  return pending ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  using namespace platform::user;
  Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Sends WM_PAINT straight to the procedure, ahead of whatever is queued, and returns once it has
  // been handled.
  if (!IsRectEmpty(&record->updateRect)) SendMessageW(window, WM_PAINT, 0, 0);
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
  // The rectangle must be copied before it is emptied, as it tells the program what to paint.
  // Emptying it is what stops further WM_PAINT messages, and doing so before the erase keeps an
  // invalidation made by the erase handler.
  paint->rcPaint = record->updateRect;
  SetRectEmpty(&record->updateRect);
  paint->fErase = EraseIfWanted(*record, paint->hdc);
  return paint->hdc;
}

// Frees the device context that BeginPaint created, so the two calls must be paired. Marking the
// screen changed lets the message loop show the new pixels before it waits.
BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  DeleteDC(paint->hdc);
  platform::user::MarkScreenChanged();
  return TRUE;
}
