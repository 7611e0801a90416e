// What window creation lays out for the painters: the rectangles on each screen size, the saved
// game, and the fonts.
#include <gtest/gtest.h>

#include <string>

#include "game/content_input.h"
#include "game/game_state.h"
#include "registry_access.h"
#include "screens/screen_layout.h"
#include "screens/ui_font.h"
#include "screens_fixture.h"
#include "shared/app_state.h"

namespace {

using namespace screens_testing;

// The layout test unpacks this by position, so width has to stay first.
struct Size {
  int width;
  int height;
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one ScreensTest already has.
class ScreenLayout : public ScreensTest, public ::testing::WithParamInterface<Size> {};

// RECT has no equality operator, so the edges are compared one by one. Returning an
// AssertionResult lets EXPECT_TRUE print both rectangles when they differ.
testing::AssertionResult SameRect(const char* name, const RECT& actual, const RECT& expected) {
  if (actual.left == expected.left && actual.top == expected.top && actual.right == expected.right &&
      actual.bottom == expected.bottom)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << name << " is (" << actual.left << ", " << actual.top << ")-(" << actual.right
                                     << ", " << actual.bottom << "), expected (" << expected.left << ", "
                                     << expected.top << ")-(" << expected.right << ", " << expected.bottom << ")";
}

// Only the status and about rectangles hang from the bottom edge of the rectangle given, whatever
// the screen size says; everything else stays put.
TEST_P(ScreenLayout, FixesEveryRectangleButTwoThatFollowTheBottom) {
  const auto [width, height] = GetParam();
  // Kept at 480 x 640 while the rectangle given varies, which is why this test calls InitScreens
  // itself: StartScreens would set both alike. With a height of 800 the status rectangle must
  // start at 645; a layout that followed screenHeight would put it at 485.
  screenWidth = 480;
  screenHeight = 640;
  RECT given;
  SetRect(&given, 0, 0, width, height);
  InitScreens(nullptr, nullptr, given);
  EXPECT_TRUE(SameRect("clientRect", clientRect, {0, 0, width, height}));
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    // Cells run row by row, 120 pixels square with gaps of 40. Cell 5 is in column 2 of row 1, so
    // it spans (340, 200)-(460, 320).
    const LONG left = 20 + 160 * (cell % 3);
    const LONG top = 40 + 160 * (cell / 3);
    EXPECT_TRUE(SameRect(("cellRects[" + std::to_string(cell) + "]").c_str(), cellRects[cell],
                         {left, top, left + 120, top + 120}));
  }
  EXPECT_TRUE(SameRect("upperButtonRect", upperButtonRect, UPPER_BUTTON));
  EXPECT_TRUE(SameRect("lowerButtonRect", lowerButtonRect, LOWER_BUTTON));
  EXPECT_TRUE(SameRect("scoresRect", scoresRect, {20, 40, 460, 200}));
  // Only top and bottom follow the height: at 480 this is 325 to 480, at 640 it is 485 to 640. The
  // right edge stays at 460 even when the rectangle is 640 wide.
  EXPECT_TRUE(SameRect("statusRect", statusRect, {20, height - 155, 460, height}));
  EXPECT_TRUE(SameRect("aboutRect", aboutRect, {20, height - 250, 460, height}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayout, ::testing::Values(Size{480, 640}, Size{480, 800}, Size{640, 480}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

using ScreensStart = ScreensTest;

// The values must be in the registry before StartScreens, since InitScreens is what loads them.
// SetUp has already reset the game, so nothing but the registry can supply these numbers.
TEST_F(ScreensStart, LoadsTheSavedGame) {
  // Includes -1 and 7 beside 0, 1 and 2 to show that loading passes numbers through unchanged. The
  // -1 is stored as the DWORD 0xFFFFFFFF and has to come back negative.
  const LONG board[BOARD_CELLS] = {1, 2, 0, -1, 2, 1, 0, 0, 7};
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    const std::string name = std::to_string(cell);
    // Each cell is stored under its index, "0" to "8". Widening character by character is enough
    // for digits, and the temporary string lives until the call returns.
    game_testing::WriteDword(game_testing::GAME_KEY_PATH, std::u16string(name.begin(), name.end()).c_str(),
                             static_cast<DWORD>(board[cell]));
  }
  game_testing::WriteDword(game_testing::GAME_KEY_PATH, u"Player1", 4);
  game_testing::WriteDword(game_testing::GAME_KEY_PATH, u"Player2", 9);
  StartScreens();
  for (int cell = 0; cell < BOARD_CELLS; ++cell) EXPECT_EQ(gameState.board[cell], board[cell]) << "cell " << cell;
  EXPECT_EQ(gameState.scoreOne, 4);
  EXPECT_EQ(gameState.scoreTwo, 9);
}

// The first three numbers are the arguments to CreateUiFont, the last two what the font's
// description must then say.
struct FontRequest {
  const char* name;
  LONG height;
  BOOL semibold;
  BOOL italic;
  // 600 when semibold is asked for, otherwise 500.
  LONG weight;
  // BOOL is an int but LOGFONTW keeps italic in a single byte, so only the low byte survives:
  // 0x102 gives 2, and 0x100 gives 0 although it counts as true.
  BYTE italicByte;
};

void PrintTo(const FontRequest& request, std::ostream* out) { *out << request.name; }

class UiFont : public ScreensTest, public ::testing::WithParamInterface<FontRequest> {};

const FontRequest FONT_REQUESTS[] = {
    {"Title", 30, FALSE, FALSE, 500, 0},
    {"TabLabel", 14, FALSE, FALSE, 500, 0},
    {"Semibold", 20, TRUE, FALSE, 600, 0},
    {"Italic", 20, FALSE, TRUE, 500, 1},
    {"ItalicTakesTheLowByte", 20, FALSE, 0x102, 500, 2},
    {"ItalicWhoseLowByteIsZero", 20, FALSE, 0x100, 500, 0},
};

TEST_P(UiFont, DescribesTahomaAsAsked) {
  const FontRequest& request = GetParam();
  HFONT font = CreateUiFont(request.height, request.semibold, request.italic);
  ASSERT_NE(font, nullptr);
  LOGFONTW description{};
  // GetObjectW returns the number of bytes it copied, so this makes sure the whole structure was
  // filled before its fields are read.
  ASSERT_EQ(GetObjectW(font, sizeof description, &description), static_cast<int>(sizeof description));
  // The description is a copy, so the font can go before the checks.
  DeleteObject(font);

  // Positive, which GDI takes as the height of the character cell; a negative number would mean
  // the height of the characters themselves.
  EXPECT_EQ(description.lfHeight, request.height);
  EXPECT_EQ(description.lfWidth, 0);
  EXPECT_EQ(description.lfEscapement, 0);
  EXPECT_EQ(description.lfOrientation, 0);
  EXPECT_EQ(description.lfWeight, request.weight);
  EXPECT_EQ(description.lfItalic, request.italicByte);
  EXPECT_EQ(description.lfUnderline, 0);
  EXPECT_EQ(description.lfStrikeOut, 0);
  EXPECT_EQ(description.lfCharSet, 238);
  EXPECT_EQ(description.lfOutPrecision, 6);
  EXPECT_EQ(description.lfClipPrecision, 0);
  EXPECT_EQ(description.lfQuality, 5);
  EXPECT_EQ(description.lfPitchAndFamily, 0);
  EXPECT_EQ(std::u16string(description.lfFaceName), u"Tahoma");
}

INSTANTIATE_TEST_SUITE_P(Requests, UiFont, ::testing::ValuesIn(FONT_REQUESTS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
