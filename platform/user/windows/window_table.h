// The windows of this process: their records and their stacking order on the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gdi/pixels/pixel_buffer.h"
#include "platform/user.h"
#include "user/windows/update_region.h"

namespace platform::user {

struct WindowClass;

struct Window {
  HWND handle = nullptr;
  const WindowClass* windowClass = nullptr;
  std::u16string title;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND owner = nullptr;
  RECT bounds{};  // screen pixels; the client area is all of the window
  bool visible = false;
  bool destroying = false;
  UpdateRegion updateRegion;  // client pixels; a hidden window keeps none
  bool eraseWanted = false;
  gdi::PixelBuffer surface;  // what the window has painted, as large as the window
  std::vector<std::u16string> drawnTexts;  // the texts its last paint drew, in their order

  int Width() const { return bounds.right - bounds.left; }
  int Height() const { return bounds.bottom - bounds.top; }
};

// The live window of this process behind `handle`, or null. Windows are used on the thread that
// runs them; the record may go away during any message sent to a window procedure.
Window* FindWindowRecord(HWND handle);

// Takes `window` into the table, on top of the stacking order.
Window& AddWindow(std::unique_ptr<Window> window);
void RemoveWindow(HWND handle);

// Whether `handle` is a live window of this process; safe from any thread.
bool IsLiveWindow(HWND handle);

// The handles from the bottom of the screen to the top.
const std::vector<HWND>& StackingOrder();
void BringToTop(HWND handle);

// The topmost visible window that holds the screen point, or null.
HWND WindowAtPoint(POINT point);

// The topmost visible window, or null.
HWND TopVisibleWindow();

// Every window handle now alive, top first (a copy: windows may come and go while it is used).
std::vector<HWND> WindowsTopFirst();

// Gives the window a surface of its current size, keeping what overlaps the old one.
void ResizeSurface(Window& window);

}  // namespace platform::user
