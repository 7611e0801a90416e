// What leaves a game as it was: the two accelerator keys, which do nothing; losing the focus,
// which gives the screen back to the shell until the focus returns; the phone's wheel and tilt.
#include <gtest/gtest.h>

#include <string>

#include "expected_screen.h"
#include "game_device.h"
#include "game_script.h"
#include "shell_view.h"
#include "snap_comparison.h"

namespace app_tests {
namespace {

using namespace game_script;
using testing_support::ExpectedScreen;

struct Interruption {
  const char* label;
  std::string commands;
  bool behindTheShell;  // while interrupted; otherwise the screen stays exactly as it was
};

void PrintTo(const Interruption& interruption, std::ostream* out) { *out << interruption.label; }

class Interruptions : public ::testing::TestWithParam<Interruption> {};

TEST_P(Interruptions, LeaveTheGameAsItWasAndPlayGoesOn) {
  GameDevice device;
  const Ended run = device.RunGame(Tap(LOWER_BUTTON) + Tap(CellCentre(4)) + Snap("before") + GetParam().commands +
                                   Snap("interrupted") + "activate\n" + Tap(CellCentre(0)) + Snap("after") + QUIT);
  EXPECT_EQ(run.exitCode, 0) << run.errors;

  const platform::gdi::PixelBuffer before = device.Snap("before");
  ExpectedScreen playing;
  playing.Title(u"Trellin").Board("....O....", 0, 2, 0).TabBar(0);
  EXPECT_TRUE(SnapShows(device, "before", playing.Pixels()));
  EXPECT_TRUE(SnapShows(device, "interrupted", GetParam().behindTheShell ? BehindTheShell(before) : before));
  ExpectedScreen after;
  after.Title(u"Trellin").Board("X...O....", 0, 1, 0).TabBar(0);
  EXPECT_TRUE(SnapShows(device, "after", after.Pixels()));
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, Interruptions,
    ::testing::Values(Interruption{"CtrlQ", "key ctrl+q\n", false},
                      Interruption{"CtrlA", "key ctrl+a\n", false},
                      Interruption{"FocusLost", "deactivate\n", true},
                      Interruption{"FocusLostAndRegained", "deactivate\nactivate\n", false},
                      Interruption{"WheelAndTilt", "wheel +1\nwheel -1\nwheelpress\ntilt\n", false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace app_tests
