// What a person did to the phone, in words a failing test can print and compare.
#include "input_description.h"

namespace desktop_tests {

using platform::hosts::InputEvent;
using platform::hosts::sdl::PhoneAction;

std::string Describe(const InputEvent& event) {
  // Made before the switch because three kinds share it. It carries its own leading space, so
  // "down" and the point (12, 34) join as "down 12 34".
  const std::string point = " " + std::to_string(event.point.x) + " " + std::to_string(event.point.y);
  switch (event.kind) {
    case InputEvent::Kind::PointerDown: return "down" + point;
    case InputEvent::Kind::PointerMove: return "move" + point;
    case InputEvent::Kind::PointerUp: return "up" + point;
    // The key is written as its decimal code, so Q reads "key down 81".
    case InputEvent::Kind::KeyDown: return "key down " + std::to_string(event.virtualKey);
    case InputEvent::Kind::KeyUp: return "key up " + std::to_string(event.virtualKey);
    case InputEvent::Kind::FocusGained: return "focus gained";
    case InputEvent::Kind::FocusLost: return "focus lost";
    case InputEvent::Kind::DismissBox: return "dismiss";
    case InputEvent::Kind::CloseRequest: return "close";
  }
  // Every kind named above returns, so only a value outside them gets here, and it still yields
  // text to compare.
  return "?";
}

std::string Describe(const PhoneAction& action) {
  // Only the wheel's turn carries a number, and its sign is the direction.
  switch (action.kind) {
    case PhoneAction::Kind::TurnWheel: return "turn wheel " + std::to_string(action.steps);
    case PhoneAction::Kind::PressWheel: return "press wheel";
    case PhoneAction::Kind::Tilt: return "tilt";
  }
  return "?";
}

}  // namespace desktop_tests
