// Quitting: a release in the strip along the top ends the game with exit code 0, wherever the
// finger went down; anywhere else the game keeps running until its script runs out (code 3).
#include <gtest/gtest.h>

#include <string>

#include "game_device.h"
#include "game_script.h"

namespace app_tests {
namespace {

using namespace game_script;

constexpr int SCRIPT_ENDED_EXIT_CODE = 3;
const std::string SCRIPT_ENDED = "the script ended while the program still runs";

struct Release {
  const char* label;
  std::string gesture;
  bool quits;
};

void PrintTo(const Release& release, std::ostream* out) { *out << release.label; }

class ExitStrip : public ::testing::TestWithParam<Release> {};

TEST_P(ExitStrip, AReleaseInTheTopStripQuitsWithCodeZero) {
  GameDevice device;
  // A snapshot after the gesture shows whether the game was still there to take it.
  const Ended run = device.RunGame(GetParam().gesture + Snap("after"));
  if (GetParam().quits) {
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(device.HasSnap("after"));
    EXPECT_EQ(run.errors.find(SCRIPT_ENDED), std::string::npos) << run.errors;
  } else {
    EXPECT_EQ(run.exitCode, SCRIPT_ENDED_EXIT_CODE) << run.errors;
    EXPECT_TRUE(device.HasSnap("after"));
    EXPECT_NE(run.errors.find(SCRIPT_ENDED), std::string::npos) << run.errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Releases, ExitStrip,
    ::testing::Values(Release{"AtTheTopLeftCorner", Tap({0, 0}), true},
                      Release{"AtTheStripsLastPixel", Tap({479, 39}), true},
                      Release{"JustBelowTheStrip", Tap({240, 40}), false},
                      Release{"JustRightOfTheStrip", Tap({480, 10}), false},
                      Release{"AfterSlidingUpFromTheBar", Down({60, 600}) + Move({60, 300}) + Up({60, 20}), true},
                      Release{"BelowTheStripAfterAPressInIt", Down({10, 10}) + Up({10, 60}), false},
                      Release{"DuringAGame", Tap(LOWER_BUTTON) + Tap(CellCentre(4)) + Tap(EXIT_STRIP), true}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace app_tests
