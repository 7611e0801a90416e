// Turns the desktop window's events into what a person did to the phone: pointer presses, moves
// and releases in screen pixels, keys, focus, the close button, and the phone's wheel and tilt.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "hosts/host.h"
#include "hosts/sdl/screen_view.h"

namespace platform::hosts::sdl {

// Something done to the phone itself rather than to its screen.
struct PhoneAction {
  enum class Kind { TurnWheel, PressWheel, Tilt };
  Kind kind;
  LONG steps = 0;  // for TurnWheel: positive clockwise

  bool operator==(const PhoneAction&) const = default;
};

struct Translation {
  std::vector<InputEvent> input;
  std::vector<PhoneAction> phone;
};

// Keeps the one press a touch screen has. The left mouse button or the first finger presses;
// moves count only while pressed, as a finger cannot hover, and only to another screen pixel.
// A press always ends with a release, so that no drag is left hanging: also when the window
// loses focus, when the desktop swallows the button's release, and when the pointer leaves a
// window that does not hold it captured (whose events stop at its edge). The wheel turns the
// phone's navigation wheel and the middle button presses it; kTiltKey tilts the phone.
class InputTranslator {
 public:
  void Translate(const SDL_Event& event, const ScreenView& view, Translation& out);

  // The host tells whether the window holds the pointer captured now.
  void SetCaptured(bool captured) { captured_ = captured; }

  // Whether a press is held now, and whether it is the mouse's.
  bool PressHeld() const { return press_.has_value(); }
  bool MousePressHeld() const { return press_.has_value() && !press_->byFinger; }

 private:
  struct Press {
    bool byFinger;
    SDL_FingerID finger;
  };

  void Pointer(InputEvent::Kind kind, POINT point, Translation& out);
  void EndPress(Translation& out);
  void MouseButton(const SDL_MouseButtonEvent& button, const ScreenView& view, Translation& out);
  void MouseMotion(const SDL_MouseMotionEvent& motion, const ScreenView& view, Translation& out);
  void Finger(const SDL_TouchFingerEvent& finger, const ScreenView& view, Translation& out);
  void Wheel(const SDL_MouseWheelEvent& wheel, Translation& out);
  void Key(const SDL_KeyboardEvent& key, Translation& out);
  void Window(const SDL_WindowEvent& window, Translation& out);

  std::optional<Press> press_;
  bool captured_ = false;
  POINT lastPoint_{};
  // A smooth-scrolling wheel turns by fractions; whole steps reach the phone.
  float wheelTurned_ = 0;
};

}  // namespace platform::hosts::sdl
