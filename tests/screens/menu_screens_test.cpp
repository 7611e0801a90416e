// The settings, save and load, and scores screens: their titles, buttons and texts.
#include <gtest/gtest.h>

#include <string>

#include "frame_check.h"
#include "game/game_state.h"
#include "screen_frame.h"
#include "screens/screen_painters.h"
#include "screens_fixture.h"
#include "skin_beside_tests.h"

namespace {

using namespace screens_testing;
using platform::gdi::PixelBuffer;

struct ButtonFlags {
  const char* name;
  LONG upperPressed;
  LONG lowerPressed;
  int width;
  int height;
};

void PrintTo(const ButtonFlags& flags, std::ostream* out) { *out << flags.name; }

const ButtonFlags BUTTON_FLAGS[] = {
    {"NonePressed", 0, 0, 480, 640},
    {"UpperPressed", 1, 0, 480, 640},
    {"LowerPressed", 0, 1, 480, 640},
    {"BothPressed", 1, 1, 480, 640},
    {"UpperPressedOnATallerScreen", 1, 0, 480, 800},
    {"LowerPressedOnAWiderScreen", 0, 1, 640, 960},
};

class MenuScreen : public ScreensTest, public ::testing::WithParamInterface<ButtonFlags> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    StartScreens(GetParam().width, GetParam().height);
    gameState.upperPressed = GetParam().upperPressed;
    gameState.lowerPressed = GetParam().lowerPressed;
  }
};

using SettingsScreen = MenuScreen;
using SaveLoadScreen = MenuScreen;

// The about text's five lines, centred from the top of the rectangle that hangs from the bottom.
TEST_P(SettingsScreen, DrawsTheResetButtonAndTheAboutText) {
  Frame frame(Plain(width(), height(), UNDRAWN));
  PaintSettingsScreen(frame.dc());

  PixelBuffer expected = ExpectedBackground(ExpectedSkin(), width(), height());
  // There is no lower button here, so its flag shows nothing.
  DrawExpectedButton(expected, ExpectedSkin(), UPPER_BUTTON, GetParam().upperPressed != 0);
  FrameCheck check(frame.pixels(), expected);
  EXPECT_TRUE(check.HasText(TitleFont(), {u"Settings", Whole(), DT_NOCLIP | DT_CENTER}));
  EXPECT_TRUE(check.HasText(TitleFont(), {u"Reset scores?", UPPER_BUTTON, BUTTON_LABEL_FORMAT}));

  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_TRUE(GetVersionExW(&version));
  const RECT about{20, height() - 250, 460, height()};
  const std::u16string knownLines = u"Glimmerfold - Trellin\r\nVersion 0.26\r\nOS: " +
                                    Number(static_cast<LONG>(version.dwMajorVersion)) + u"." +
                                    Number(static_cast<LONG>(version.dwMinorVersion)) + u" Build " +
                                    Number(static_cast<LONG>(version.dwBuildNumber));
  EXPECT_TRUE(check.HasText(TitleFont(), {knownLines, about, DT_NOCLIP | DT_CENTER}));
  // The two credit lines are the program's own words; they are only placed here.
  for (int line : {3, 4})
    EXPECT_TRUE(check.HasCentredLine(LineRows(TitleFont(), about.top, line, 0, width()), 240)) << "line " << line;
  // Nothing follows the last line, and nothing else is drawn.
  EXPECT_TRUE(check.MatchesElsewhere());
}

TEST_P(SaveLoadScreen, DrawsTheSaveAndReloadButtons) {
  Frame frame(Plain(width(), height(), UNDRAWN));
  PaintSaveLoadScreen(frame.dc());

  PixelBuffer expected = ExpectedBackground(ExpectedSkin(), width(), height());
  DrawExpectedButton(expected, ExpectedSkin(), UPPER_BUTTON, GetParam().upperPressed != 0);
  DrawExpectedButton(expected, ExpectedSkin(), LOWER_BUTTON, GetParam().lowerPressed != 0);
  FrameCheck check(frame.pixels(), expected);
  EXPECT_TRUE(check.HasText(TitleFont(), {u"Save/Load", Whole(), DT_NOCLIP | DT_CENTER}));
  EXPECT_TRUE(check.HasText(TitleFont(), {u"Save game?", UPPER_BUTTON, BUTTON_LABEL_FORMAT}));
  EXPECT_TRUE(check.HasText(TitleFont(), {u"Reload game?", LOWER_BUTTON, BUTTON_LABEL_FORMAT}));
  EXPECT_TRUE(check.MatchesElsewhere());
}

auto FlagsName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Flags, SettingsScreen, ::testing::ValuesIn(BUTTON_FLAGS), FlagsName);
INSTANTIATE_TEST_SUITE_P(Flags, SaveLoadScreen, ::testing::ValuesIn(BUTTON_FLAGS), FlagsName);

// Two lines each: the first player's flush left with a space before the number, the second's
// flush right with a space after it.
struct Scores {
  const char* name;
  LONG scoreOne;
  LONG scoreTwo;
  int height;
};

void PrintTo(const Scores& scores, std::ostream* out) { *out << scores.name; }

class ScoresScreen : public ScreensTest, public ::testing::WithParamInterface<Scores> {};

const Scores SCORES[] = {
    {"NoGamesWon", 0, 0, 640},
    {"SomeGamesWon", 3, 12, 640},
    {"SignedNumbersOfAnyLength", -7, 2147483647, 640},
    {"SmallestNumber", INT32_MIN, 5, 640},
    {"SameOnATallerScreen", 41, 9, 800},
};

TEST_P(ScoresScreen, DrawsBothScoresUnderTheirNames) {
  StartScreens(480, GetParam().height);
  gameState.scoreOne = GetParam().scoreOne;
  gameState.scoreTwo = GetParam().scoreTwo;
  // Button flags and a game in progress have no place on this screen.
  gameState.upperPressed = 1;
  gameState.lowerPressed = 1;
  gameState.playing = 1;

  Frame frame(Plain(width(), height(), UNDRAWN));
  PaintScoresScreen(frame.dc());

  FrameCheck check(frame.pixels(), ExpectedBackground(ExpectedSkin(), width(), height()));
  const RECT scores{20, 40, 460, 200};
  EXPECT_TRUE(check.HasText(TitleFont(), {u"Current Scores", Whole(), DT_NOCLIP | DT_CENTER}));
  EXPECT_TRUE(check.HasText(TitleFont(), {u"Player one:\r\n " + Number(GetParam().scoreOne), scores, DT_NOCLIP}));
  EXPECT_TRUE(check.HasText(TitleFont(),
                            {u"Player two:\r\n" + Number(GetParam().scoreTwo) + u" ", scores, DT_NOCLIP | DT_RIGHT}));
  EXPECT_TRUE(check.MatchesElsewhere());
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoresScreen, ::testing::ValuesIn(SCORES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
