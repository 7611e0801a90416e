// Sliding a finger along the tab bar: the highlight follows it with the large icon of the
// nearest tab, and the release chooses the screen of the tab under the finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_screen.h"
#include "game_device.h"
#include "game_script.h"
#include "snap_comparison.h"

namespace app_tests {
namespace {

using namespace game_script;
using testing_support::ExpectedScreen;

constexpr int BAR_Y = 600;

struct Slide {
  const char* label;
  std::vector<int> xs;  // the press, the moves, and the release where the last move ended
  int highlightX;       // while the finger is on the last move
  int largeIcon;
  int chosenTab;
};

void PrintTo(const Slide& slide, std::ostream* out) { *out << slide.label; }

int TabUnder(int x) { return x >= 360 ? 3 : x >= 240 ? 2 : x >= 120 ? 1 : 0; }

void Home(ExpectedScreen& screen) { screen.Title(u"Trellin").UpperButton(u"Load game").LowerButton(u"New game"); }

std::u16string AboutHeading() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExW(&version);
  const std::string os = "OS: " + std::to_string(version.dwMajorVersion) + "." +
                         std::to_string(version.dwMinorVersion) + " Build " + std::to_string(version.dwBuildNumber);
  return u"Glimmerfold - Trellin\r\nVersion 0.26\r\n" + std::u16string(os.begin(), os.end());
}

class TabBarSlide : public ::testing::TestWithParam<Slide> {};

TEST_P(TabBarSlide, TheHighlightFollowsTheFingerAndTheReleaseChoosesTheTab) {
  const Slide& slide = GetParam();
  GameDevice device;
  std::string script = Down({slide.xs.front(), BAR_Y}) + Snap("pressed");
  for (std::size_t i = 1; i < slide.xs.size(); ++i) script += Move({slide.xs[i], BAR_Y});
  script += Snap("dragging") + Up({slide.xs.back(), BAR_Y}) + Snap("chosen") + QUIT;
  const Ended run = device.RunGame(script);
  EXPECT_EQ(run.exitCode, 0) << run.errors;

  const int pressedTab = TabUnder(slide.xs.front());
  ExpectedScreen pressed;
  Home(pressed);
  pressed.TabBar(120 * pressedTab, pressedTab);
  EXPECT_TRUE(SnapShows(device, "pressed", pressed.Pixels()));

  ExpectedScreen dragging;
  Home(dragging);
  dragging.TabBar(slide.highlightX, slide.largeIcon);
  EXPECT_TRUE(SnapShows(device, "dragging", dragging.Pixels()));

  ExpectedScreen chosen;
  switch (slide.chosenTab) {
    case 0: Home(chosen); break;
    case 1: chosen.Title(u"Settings").UpperButton(u"Reset scores?").About(AboutHeading()); break;
    case 2: chosen.Title(u"Save/Load").UpperButton(u"Save game?").LowerButton(u"Reload game?"); break;
    case 3: chosen.Title(u"Current Scores").Scores(0, 0); break;
  }
  chosen.TabBar(120 * slide.chosenTab);
  if (slide.chosenTab == 1) {
    // The about text goes on with credit lines that are the program's own to word.
    EXPECT_TRUE(SnapShowsWithin(device, "chosen", chosen.Pixels(), {0, 0, 480, 480}));
    EXPECT_TRUE(SnapShowsWithin(device, "chosen", chosen.Pixels(), {0, 564, 480, 640}));
  } else {
    EXPECT_TRUE(SnapShows(device, "chosen", chosen.Pixels()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Slides, TabBarSlide,
    ::testing::Values(Slide{"BackToHome", {60, 90, 60}, 0, 0, 0},
                      Slide{"OntoSettings", {60, 90, 120, 150, 180}, 120, 1, 1},
                      Slide{"OntoSave", {60, 120, 180, 240, 300}, 240, 2, 2},
                      Slide{"OntoScores", {60, 180, 300, 420}, 360, 3, 3},
                      // Travel beyond the last tab is not remembered: coming back moves at once.
                      Slide{"PastTheLastTabAndBack", {250, 470, 350}, 240, 2, 2},
                      // Between two tabs the nearer one's icon shows; the release goes by x alone.
                      Slide{"BetweenTwoTabs", {400, 370, 340, 310, 280, 250, 220, 190}, 150, 1, 1},
                      Slide{"BeyondTheScreenEdge", {420, 900}, 360, 3, 3}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace app_tests
