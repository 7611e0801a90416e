// Turns the desktop window's events into what a person did to the phone.
#include "hosts/sdl/input_translator.h"

#include <cmath>

#include "hosts/sdl/key_codes.h"

namespace platform::hosts::sdl {

using Kind = InputEvent::Kind;

// Passes each SDL event to the handler for its kind, which appends the result to `out`: input for
// the program goes to out.input, actions on the phone itself to out.phone, and unlisted events add
// nothing. The pointer handlers share press_, the single press in progress, and lastPoint_, the
// last point reported, so the mouse and a finger never hold two presses at once.
void InputTranslator::Translate(const SDL_Event& event, const ScreenView& view, Translation& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MouseButton(event.button, view, out);
      return;
    case SDL_MOUSEMOTION:
      MouseMotion(event.motion, view, out);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(event.tfinger, view, out);
      return;
    case SDL_MOUSEWHEEL:
      Wheel(event.wheel, out);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key, out);
      return;
    case SDL_WINDOWEVENT:
      Window(event.window, out);
      return;
    default:
      return;
  }
}

void InputTranslator::Pointer(Kind kind, POINT point, Translation& out) {
  // In a zoomed window a pointer moves between the points of one screen pixel: no move there.
  if (kind == Kind::PointerMove && point.x == lastPoint_.x && point.y == lastPoint_.y) return;
  // Remembered for downs and ups as well as moves, because EndPress releases at this point.
  lastPoint_ = point;
  out.input.push_back({kind, point});
}

// Ends a press on events that carry no pointer position, using the last one reported. With no
// press held it adds nothing, so callers need not check first.
void InputTranslator::EndPress(Translation& out) {
  if (!press_) return;
  press_.reset();
  out.input.push_back({Kind::PointerUp, lastPoint_});
}

void InputTranslator::MouseButton(const SDL_MouseButtonEvent& button, const ScreenView& view, Translation& out) {
  // A touch screen's own events come as fingers; SDL's copies of them as mouse events would press twice.
  if (button.which == SDL_TOUCH_MOUSEID) return;
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  if (button.button == SDL_BUTTON_MIDDLE) {
    // Only the button going down counts; its release is swallowed, so one click gives one press of
    // the wheel.
    if (down) out.phone.push_back({PhoneAction::Kind::PressWheel});
    return;
  }
  if (button.button != SDL_BUTTON_LEFT) return;
  const POINT point = view.ToScreen(button.x, button.y);
  // A down during a held press is dropped, and an up counts only when the mouse began the press,
  // so a mouse release cannot end a finger's press.
  if (down && !press_) {
    press_ = Press{false, 0};
    Pointer(Kind::PointerDown, point, out);
  } else if (!down && press_ && !press_->byFinger) {
    press_.reset();
    Pointer(Kind::PointerUp, point, out);
  }
}

void InputTranslator::MouseMotion(const SDL_MouseMotionEvent& motion, const ScreenView& view, Translation& out) {
  // Plain hovering reports nothing: moves matter only while the mouse holds the press.
  if (motion.which == SDL_TOUCH_MOUSEID || !press_ || press_->byFinger) return;
  const POINT point = view.ToScreen(motion.x, motion.y);
  if ((motion.state & SDL_BUTTON_LMASK) == 0) {
    // The release went somewhere else: the press ends where the pointer is now.
    press_.reset();
    Pointer(Kind::PointerUp, point, out);
    return;
  }
  Pointer(Kind::PointerMove, point, out);
}

void InputTranslator::Finger(const SDL_TouchFingerEvent& finger, const ScreenView& view, Translation& out) {
  // SDL gives finger positions as fractions of the window, so x = 0.5 in a window 480 points wide
  // becomes 240 before it is mapped to a screen pixel.
  const POINT point = view.ToScreen(static_cast<double>(finger.x) * view.window().width,
                                    static_cast<double>(finger.y) * view.window().height);
  if (finger.type == SDL_FINGERDOWN) {
    // The first finger owns the press; others are ignored until it ends, and the finger id below
    // keeps their moves and releases out of it.
    if (press_) return;
    press_ = Press{true, finger.fingerId};
    Pointer(Kind::PointerDown, point, out);
    return;
  }
  if (!press_ || !press_->byFinger || press_->finger != finger.fingerId) return;
  if (finger.type == SDL_FINGERUP) {
    press_.reset();
    Pointer(Kind::PointerUp, point, out);
  } else {
    Pointer(Kind::PointerMove, point, out);
  }
}

void InputTranslator::Wheel(const SDL_MouseWheelEvent& wheel, Translation& out) {
  if (wheel.which == SDL_TOUCH_MOUSEID) return;
  // Turning the wheel away from the person (scrolling up) turns the phone's wheel clockwise.
  const float away = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
  // Fractions of a step are saved until they make a whole one: three turns of 0.4 reach 1.2, which
  // sends one step and keeps 0.2. Truncation towards zero treats both directions alike.
  wheelTurned_ += away;
  const float whole = std::trunc(wheelTurned_);
  if (whole == 0) return;
  wheelTurned_ -= whole;
  out.phone.push_back({PhoneAction::Kind::TurnWheel, static_cast<LONG>(whole)});
}

void InputTranslator::Key(const SDL_KeyboardEvent& key, Translation& out) {
  const bool down = key.type == SDL_KEYDOWN;
  if (key.keysym.sym == kTiltKey) {
    // Repeats from holding the key down are skipped, so one press tilts once. The return below
    // keeps the tilt key from the program, its release included.
    if (down && key.repeat == 0) out.phone.push_back({PhoneAction::Kind::Tilt});
    return;
  }
  // A key without a virtual-key code is dropped. Unlike the tilt key, a held key passes its
  // repeats on as further KeyDown events.
  if (const auto virtualKey = VirtualKeyOf(key.keysym.sym))
    out.input.push_back({down ? Kind::KeyDown : Kind::KeyUp, {}, *virtualKey});
}

void InputTranslator::Window(const SDL_WindowEvent& window, Translation& out) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.input.push_back({Kind::FocusGained});
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The release goes out before FocusLost, so the program sees the press end while it still
      // has the focus.
      EndPress(out);
      out.input.push_back({Kind::FocusLost});
      return;
    case SDL_WINDOWEVENT_CLOSE:
      EndPress(out);
      out.input.push_back({Kind::CloseRequest});
      return;
    case SDL_WINDOWEVENT_LEAVE:
      // A captured mouse still reports its moves and release from outside the window, so the press
      // can go on; without capture the release could be missed and the press would stay held.
      if (MousePressHeld() && !captured_) EndPress(out);
      return;
    default:
      return;
  }
}

}  // namespace platform::hosts::sdl
