// Turns the host's input into window messages for the window under the finger or with focus.
#include "user/messages/input_routing.h"

#include <bitset>

#include "os/output_lines.h"
#include "platform/rect.h"
#include "user/screen/activation.h"
#include "user/screen/composer.h"
#include "user/screen/message_box.h"
#include "user/screen/screen.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

constexpr WPARAM kLeftButtonFlag = 0x0001;  // MK_LBUTTON
// Key message lParam: repeat count 1; a release also carries "was down" and "going up".
constexpr LPARAM kKeyDownBits = 0x00000001;
constexpr LPARAM kKeyUpBits = static_cast<LPARAM>(0xC0000001u);

std::bitset<256> keysDown;
POINT pointer{};
// The window that took the last press keeps the pointer until the release, as a finger does.
HWND pointerWindow = nullptr;

bool OnScreen(POINT point) {
  return point.x >= 0 && point.y >= 0 && point.x < ScreenWidth() && point.y < ScreenHeight();
}

// Pointer input goes to the window under the point; a point beyond the screen's edge, which no
// window lies under, to the window holding the pointer or else the active one.
HWND PointerTarget(POINT point, bool press) {
  if (!press && pointerWindow != nullptr && FindWindowRecord(pointerWindow) != nullptr) return pointerWindow;
  if (OnScreen(point)) return WindowAtPoint(point);
  return ActiveWindow() != nullptr ? ActiveWindow() : TopVisibleWindow();
}

// The point in the window's client pixels, each half as an unsigned 16-bit number.
LPARAM ClientPoint(HWND target, POINT point) {
  const Window* window = FindWindowRecord(target);
  const LONG x = point.x - window->bounds.left, y = point.y - window->bounds.top;
  return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

void RoutePointer(const hosts::InputEvent& event, std::deque<MSG>& ready, DWORD time) {
  pointer = event.point;
  const bool press = event.kind == hosts::InputEvent::Kind::PointerDown;
  const HWND target = PointerTarget(event.point, press);
  if (target == nullptr) return;
  if (press) {
    pointerWindow = target;
    if (target != ActiveWindow()) {
      BringToTop(target);
      MarkScreenChanged();
      Activate(target, WA_CLICKACTIVE);
    }
    if (FindWindowRecord(target) == nullptr) return;
  }
  UINT message = WM_MOUSEMOVE;
  WPARAM buttons = pointerWindow != nullptr ? kLeftButtonFlag : 0;
  if (press) {
    message = WM_LBUTTONDOWN;
  } else if (event.kind == hosts::InputEvent::Kind::PointerUp) {
    message = WM_LBUTTONUP;
    buttons = 0;
    pointerWindow = nullptr;
  }
  ready.push_back(MSG{target, message, buttons, ClientPoint(target, event.point), time, event.point});
}

void RouteKey(const hosts::InputEvent& event, std::deque<MSG>& ready, DWORD time) {
  const bool down = event.kind == hosts::InputEvent::Kind::KeyDown;
  keysDown[event.virtualKey & 0xFF] = down;
  const HWND target = ActiveWindow();
  if (target == nullptr) return;
  // With Alt held, keys are system keys, as on the phone.
  const bool system = keysDown[VK_MENU] || event.virtualKey == VK_MENU;
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  ready.push_back(MSG{target, message, event.virtualKey, down ? kKeyDownBits : kKeyUpBits, time, pointer});
}

// Closing the host window closes the program's windows as the system does, by WM_CLOSE to each
// one that no other window owns (owned ones go with their owner).
void RouteCloseRequest(std::deque<MSG>& ready, DWORD time) {
  for (HWND handle : WindowsTopFirst()) {
    const Window* window = FindWindowRecord(handle);
    if (window->owner == nullptr && !window->destroying) ready.push_back(MSG{handle, WM_CLOSE, 0, 0, time, pointer});
  }
}

}  // namespace

void RouteInput(const hosts::InputEvent& event, std::deque<MSG>& ready) {
  using Kind = hosts::InputEvent::Kind;
  const DWORD time = static_cast<DWORD>(hosts::CurrentHost().Now());
  switch (event.kind) {
    case Kind::FocusGained:
    case Kind::FocusLost:
      HostFocusChanged(event.kind == Kind::FocusGained);
      return;
    case Kind::KeyDown:
    case Kind::KeyUp:
      if (BoxTakesInput(event)) {
        keysDown[event.virtualKey & 0xFF] = event.kind == Kind::KeyDown;
        return;
      }
      RouteKey(event, ready, time);
      return;
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      if (BoxTakesInput(event)) return;
      RoutePointer(event, ready, time);
      return;
    case Kind::DismissBox:
      if (!BoxTakesInput(event)) os::WriteErrorLine({"dismiss: no message box is shown"});
      return;
    case Kind::CloseRequest:
      if (!BoxTakesInput(event)) RouteCloseRequest(ready, time);
      return;
  }
}

bool IsKeyDown(WORD virtualKey) { return keysDown[virtualKey & 0xFF]; }

POINT LastPointerPosition() { return pointer; }

void ForgetPointerWindow(HWND window) {
  if (pointerWindow == window) pointerWindow = nullptr;
}

}  // namespace platform::user
