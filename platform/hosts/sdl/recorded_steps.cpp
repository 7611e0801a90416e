// What a person did in the desktop window as the lines of a headless script.
#include "hosts/sdl/recorded_steps.h"

#include <algorithm>
#include <cstdlib>

#include "hosts/headless/key_names.h"
#include "platform/user.h"

namespace platform::hosts::sdl {
namespace {

using Kind = InputEvent::Kind;

bool IsModifier(WORD key) { return key == VK_CONTROL || key == VK_SHIFT || key == VK_MENU; }

RecordedStep PointerStep(const InputEvent& event) {
  // Each name ends in the space that parts it from the numbers: a press at (240, 290) gives "down
  // 240 290".
  const char* name = event.kind == Kind::PointerDown ? "down " : event.kind == Kind::PointerMove ? "move " : "up ";
  return {name + std::to_string(event.point.x) + " " + std::to_string(event.point.y), {event}, {}};
}

RecordedStep PhoneStep(const PhoneAction& action) {
  // The sign is written apart from the size, so that a turn forward also carries one: 3 gives
  // "wheel +3" and -2 gives "wheel -2".
  if (action.kind == PhoneAction::Kind::TurnWheel)
    return {"wheel " + std::string(action.steps > 0 ? "+" : "-") + std::to_string(std::labs(action.steps)), {}, action};
  if (action.kind == PhoneAction::Kind::PressWheel) return {"wheelpress", {}, action};
  return {"tilt", {}, action};
}

}  // namespace

std::vector<RecordedStep> StepMaker::StepsOf(const Translation& translation) {
  std::vector<RecordedStep> steps;
  for (const InputEvent& event : translation.input) {
    switch (event.kind) {
      case Kind::PointerDown:
      case Kind::PointerMove:
      case Kind::PointerUp:
        steps.push_back(PointerStep(event));
        break;
      case Kind::KeyDown:
      case Kind::KeyUp:
        Key(event, steps);
        break;
      case Kind::FocusGained:
        steps.push_back({"activate", {event}, {}});
        break;
      case Kind::FocusLost:
        // The desktop lets go of every key the window held.
        heldModifiers_.clear();
        steps.push_back({"deactivate", {event}, {}});
        break;
      case Kind::CloseRequest:
        steps.push_back({"close", {event}, {}});
        break;
      case Kind::DismissBox:
        break;
    }
  }
  // A translation holds input and phone actions in separate lists, so their order among each other
  // is not known here; input goes first.
  for (const PhoneAction& action : translation.phone) steps.push_back(PhoneStep(action));
  return steps;
}

void StepMaker::Key(const InputEvent& event, std::vector<RecordedStep>& steps) {
  const WORD key = event.virtualKey;
  const auto held = std::find(heldModifiers_.begin(), heldModifiers_.end(), key);
  if (!IsModifier(key)) {
    // KeyStep dereferences each key's name unchecked, so a key without a name has to stop here.
    if (event.kind == Kind::KeyUp || !headless::KeyName(key)) return;
    std::vector<WORD> keys = heldModifiers_;
    keys.push_back(key);
    steps.push_back(KeyStep(keys));
    modifierAlone_ = false;
  } else if (event.kind == Kind::KeyDown) {
    // The repeat of a held modifier must not set modifierAlone_ again: after "key ctrl+q" the
    // release of Ctrl would then add a "key ctrl".
    if (held != heldModifiers_.end()) return;
    heldModifiers_.push_back(key);
    modifierAlone_ = true;
  } else if (held != heldModifiers_.end()) {
    // A modifier whose press is not in the list, as after a loss of focus, makes no step when
    // released.
    heldModifiers_.erase(held);
    if (modifierAlone_) steps.push_back(KeyStep({key}));
    modifierAlone_ = false;
  }
}

// Presses the keys in order and releases them in reverse: Ctrl and Q give "key ctrl+q" with Ctrl
// down, Q down, Q up, Ctrl up.
RecordedStep StepMaker::KeyStep(const std::vector<WORD>& keys) const {
  RecordedStep step{"key ", {}, {}};
  for (WORD key : keys) {
    // An empty input marks the first key, which takes no "+", so the line has to grow before the
    // press is added.
    step.line += (step.input.empty() ? "" : "+") + *headless::KeyName(key);
    step.input.push_back({Kind::KeyDown, {}, key});
  }
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) step.input.push_back({Kind::KeyUp, {}, *key});
  return step;
}

}  // namespace platform::hosts::sdl
