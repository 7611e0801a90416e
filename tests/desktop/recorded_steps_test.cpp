// The desktop window's input as the lines of a headless script: each line what a script writes
// for it, and each one giving the program, in the window, what its replay gives.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "hosts/headless/script.h"
#include "hosts/headless/script_run.h"
#include "hosts/sdl/recorded_steps.h"
#include "input_description.h"
#include "platform/user.h"
#include "temporary_folder.h"

namespace desktop_tests {
namespace {

using platform::hosts::InputEvent;
using platform::hosts::Milliseconds;
using platform::hosts::sdl::PhoneAction;
using platform::hosts::sdl::RecordedStep;
using platform::hosts::sdl::StepMaker;
using platform::hosts::sdl::Translation;
using Kind = InputEvent::Kind;

// A Translation holds input events first and phone actions second. This helper and the next fill
// the first list and leave the second empty; Phone does the reverse.
Translation Input(Kind kind, LONG x = 0, LONG y = 0) { return {{{kind, {x, y}}}, {}}; }
Translation Key(Kind kind, WORD key) { return {{{kind, {}, key}}, {}}; }
// The sign of `steps` is the direction: 2 is expected as "wheel +2", -1 as "wheel -1". A wheel
// press and a tilt leave it at 0.
Translation Phone(PhoneAction::Kind kind, LONG steps = 0) { return {{}, {{kind, steps}}}; }

struct StepCase {
  const char* name;
  std::vector<Translation> translations;
  // Often fewer than the translations: the four key events of ctrl+q make the one line "key
  // ctrl+q".
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const StepCase& steps, std::ostream* out) { *out << steps.name; }

// A held modifier shows up in the line of the key pressed with it, and gets a line of its own only
// when let go with no other key pressed. Losing the focus drops it, so the Q after FocusLost is a
// plain "key q".
const StepCase STEP_CASES[] = {
    {"PressSlideAndRelease",
     {Input(Kind::PointerDown, 10, 20), Input(Kind::PointerMove, 11, 20), Input(Kind::PointerUp, -3, 700)},
     {"down 10 20", "move 11 20", "up -3 700"}},
    {"KeyWithTheModifierHeld",
     {Key(Kind::KeyDown, VK_CONTROL), Key(Kind::KeyDown, 'Q'), Key(Kind::KeyUp, 'Q'), Key(Kind::KeyUp, VK_CONTROL)},
     {"key ctrl+q"}},
    {"KeyWithTwoModifiers",
     {Key(Kind::KeyDown, VK_CONTROL), Key(Kind::KeyDown, VK_SHIFT), Key(Kind::KeyDown, '7'), Key(Kind::KeyUp, '7'),
      Key(Kind::KeyUp, VK_SHIFT), Key(Kind::KeyUp, VK_CONTROL)},
     {"key ctrl+shift+7"}},
    {"KeyRepeatedWhileHeld",
     {Key(Kind::KeyDown, VK_RETURN), Key(Kind::KeyDown, VK_RETURN), Key(Kind::KeyUp, VK_RETURN)},
     {"key enter", "key enter"}},
    {"ModifierLetGoAlone", {Key(Kind::KeyDown, VK_SHIFT), Key(Kind::KeyUp, VK_SHIFT)}, {"key shift"}},
    {"FocusLostLetsGoOfTheModifiers",
     {Input(Kind::FocusGained), Key(Kind::KeyDown, VK_CONTROL), Input(Kind::FocusLost), Key(Kind::KeyDown, 'Q')},
     {"activate", "deactivate", "key q"}},
    {"CloseButton", {Input(Kind::CloseRequest)}, {"close"}},
    {"ThePhonesWheelAndTilt",
     {Phone(PhoneAction::Kind::TurnWheel, 2), Phone(PhoneAction::Kind::TurnWheel, -1),
      Phone(PhoneAction::Kind::PressWheel), Phone(PhoneAction::Kind::Tilt)},
     {"wheel +2", "wheel -1", "wheelpress", "tilt"}},
};

std::vector<RecordedStep> StepsOf(const StepCase& steps) {
  // One maker serves the whole case, because it remembers the modifiers held from one translation
  // to the next; a new one for each would turn "key ctrl+q" into "key q".
  StepMaker maker;
  std::vector<RecordedStep> made;
  for (const Translation& translation : steps.translations)
    for (RecordedStep& step : maker.StepsOf(translation)) made.push_back(std::move(step));
  return made;
}

// What a replay's commands give the program; a recorded line never moves the clock or snaps.
class GivenInput final : public platform::hosts::headless::ScriptRun {
 public:
  // Events are kept as text from the same Describe that the test applies to the step's own input,
  // so the two lists compare directly.
  void Give(const InputEvent& event) override { given.push_back(Describe(event)); }
  void AdvanceClock(Milliseconds) override { ADD_FAILURE() << "a recorded step moved the clock"; }
  void Pause(Milliseconds) override { ADD_FAILURE() << "a recorded step paused"; }
  void Snap(const std::filesystem::path&) override { ADD_FAILURE() << "a recorded step snapped"; }
  std::vector<std::string> given;
};

class RecordedStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(RecordedStepsTest, WriteWhatAScriptWritesForTheInput) {
  std::vector<std::string> lines;
  for (const RecordedStep& step : StepsOf(GetParam())) lines.push_back(step.line);
  EXPECT_EQ(lines, GetParam().lines);
}

TEST_P(RecordedStepsTest, GiveTheProgramWhatTheirReplayGives) {
  const std::vector<RecordedStep> steps = StepsOf(GetParam());
  testing_support::TemporaryFolder folder("recorded-steps");
  const auto file = folder.path() / "steps.txt";
  {
    // The inner block closes the stream, so every line is in the file before LoadScript reads it.
    std::ofstream script(file);
    for (const RecordedStep& step : steps) script << step.line << "\n";
  }
  auto loaded = platform::hosts::headless::LoadScript(file);
  // On failure the variant holds the error text. Stopping here keeps the std::get below from
  // throwing.
  ASSERT_TRUE(std::holds_alternative<platform::hosts::headless::Script>(loaded)) << std::get<std::string>(loaded);
  const auto& replayed = std::get<platform::hosts::headless::Script>(loaded).steps;
  std::size_t next = 0;
  for (const RecordedStep& step : steps) {
    ASSERT_LT(next, replayed.size()) << "no command was read for \"" << step.line << "\"";
    // The command is counted before the phone steps are skipped, so a wheel line still uses up its
    // own and the later pairs stay aligned.
    const auto& replay = replayed[next++].action;
    // The wheel and the tilt work the phone, the same call in both; they give no input.
    if (step.phone) continue;
    // A new run for each step, so that a difference is reported against the line that caused it.
    GivenInput run;
    replay(run);
    std::vector<std::string> inWindow;
    for (const InputEvent& event : step.input) inWindow.push_back(Describe(event));
    EXPECT_EQ(inWindow, run.given) << step.line;
  }
  // Catches a line that was read as more than one command, which the pairing above could miss at
  // the last step.
  EXPECT_EQ(next, replayed.size()) << "the script holds commands that no step wrote";
}

// The case's name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Input, RecordedStepsTest, ::testing::ValuesIn(STEP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop_tests
