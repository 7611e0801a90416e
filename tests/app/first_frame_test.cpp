// The first frame of a new phone: the Home screen offers "Load game" and "New game", the tab bar
// has HOME highlighted, and the registry holds the game's keys and nothing in them.
#include <gtest/gtest.h>

#include "expected_screen.h"
#include "game_device.h"
#include "game_script.h"
#include "registry_query.h"
#include "snap_comparison.h"

namespace app_tests {
namespace {

using namespace game_script;
using testing_support::ExpectedScreen;

struct ScreenSize {
  int width;
  int height;
};

void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class FirstFrame : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(FirstFrame, ShowsHomeWithItsTwoButtonsAndTheBarOnHome) {
  const ScreenSize size = GetParam();
  GameDevice device;
  const Ended run = device.RunGame(Snap("first") + QUIT,
                                   {"--screen", std::to_string(size.width) + "x" + std::to_string(size.height)});
  EXPECT_EQ(run.exitCode, 0) << run.errors;

  ExpectedScreen expected(size.width, size.height);
  expected.Title(u"Trellin").UpperButton(u"Load game").LowerButton(u"New game").TabBar(0);
  EXPECT_TRUE(SnapShows(device, "first", expected.Pixels()));
  EXPECT_EQ(LinesStartingWith(run.errors, "message box:"), std::vector<std::string>{});
}

// The fixed layout stays where it is on other screens; the background and bar follow the edges.
INSTANTIATE_TEST_SUITE_P(Screens, FirstFrame,
                         ::testing::Values(ScreenSize{480, 640}, ScreenSize{480, 800}, ScreenSize{640, 480}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(FirstStart, MakesTheGameKeysAndWritesNothingIntoThem) {
  GameDevice device;
  const Ended run = device.RunGame(Tap(LOWER_BUTTON) + Tap(CellCentre(4)) + QUIT);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const RegistryKey game = QueryKey(device, GAME_KEY);
  EXPECT_TRUE(game.exists) << game.problem;
  EXPECT_EQ(game.values, (std::map<std::string, std::string>{}));
  const RegistryKey family = QueryKey(device, FAMILY_KEY);
  EXPECT_TRUE(family.exists) << family.problem;
  EXPECT_EQ(family.values, (std::map<std::string, std::string>{}));
}

}  // namespace
}  // namespace app_tests
