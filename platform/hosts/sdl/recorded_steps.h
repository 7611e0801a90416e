// What a person did in the desktop window as the lines of a headless script, each with what its
// replay gives the program, so that the window can give the program the same.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosts/host.h"
#include "hosts/sdl/input_translator.h"

namespace platform::hosts::sdl {

// One line of the script ("down 240 290", "key ctrl+q", "tilt"), with the input a replay of it
// gives and the phone action it does.
struct RecordedStep {
  std::string line;
  std::vector<InputEvent> input;
  std::optional<PhoneAction> phone;
};

// Turns translations into steps. A script presses a key with its modifiers and lets them go at
// once ("key ctrl+q"), so a key becomes a step when it goes down (again at each repeat), with
// the modifiers held then; a modifier becomes one of its own only when it was let go with no
// other key pressed meanwhile. Releases of other keys make no step: the key step let them go.
class StepMaker {
 public:
  std::vector<RecordedStep> StepsOf(const Translation& translation);

 private:
  void Key(const InputEvent& event, std::vector<RecordedStep>& steps);
  RecordedStep KeyStep(const std::vector<WORD>& keys) const;

  std::vector<WORD> heldModifiers_;
  bool modifierAlone_ = false;
};

}  // namespace platform::hosts::sdl
