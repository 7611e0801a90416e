// The board screen: a game in progress (lines, marks, scores and turn), and the buttons between games.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "frame_check.h"
#include "game/game_state.h"
#include "registry_access.h"
#include "screen_frame.h"
#include "screens/screen_painters.h"
#include "screens_fixture.h"
#include "skin_beside_tests.h"

namespace {

using namespace screens_testing;
using platform::gdi::PixelBuffer;

// Each test starts the screens, puts its case into the shared gameState, paints once over a frame
// filled with UNDRAWN, and compares the result with a picture built from the expected background,
// board or buttons. The flag gameState.playing chooses between the two halves: 1 for the board, 0
// for the two buttons. The order matters, because StartScreens loads the saved game into
// gameState, so a case set before it would be overwritten, while grid colours must be saved before
// it to be read.
constexpr COLORREF DEFAULT_GRID = RGB(208, 22, 17);

// One row of GAMES, holding what SetGame copies. There is no playing flag here because
// ExpectGameOnBoard sets it.
struct Game {
  const char* name;
  // Cells run row by row from the top left: 1 and 2 are the players' marks, -1 and -2 their
  // previews, 0 an empty cell.
  LONG board[BOARD_CELLS];
  LONG scoreOne;
  LONG scoreTwo;
  LONG currentPlayer;
  LONG lastResult;
  LONG upperPressed;
  LONG lowerPressed;
};

class HomeScreen : public ScreensTest {
 protected:
  // Call after StartScreens, which loads a board and scores of its own.
  void SetGame(const Game& game) {
    for (int cell = 0; cell < BOARD_CELLS; ++cell) gameState.board[cell] = game.board[cell];
    gameState.scoreOne = game.scoreOne;
    gameState.scoreTwo = game.scoreTwo;
    gameState.currentPlayer = game.currentPlayer;
    gameState.lastResult = game.lastResult;
    gameState.upperPressed = game.upperPressed;
    gameState.lowerPressed = game.lowerPressed;
  }

  // Paints the board of a game in progress and checks every part of the frame.
  void ExpectGameOnBoard(COLORREF gridColour) {
    gameState.playing = 1;
    // Starting from a colour no skin holds makes a spot the painter skipped differ from the
    // expected background.
    Frame frame(Plain(width(), height(), UNDRAWN));
    PaintHomeScreen(frame.dc());

    // Built in layers, the lines over the background and then the cells, using the values SetGame
    // stored.
    PixelBuffer expected = ExpectedBackground(ExpectedSkin(), width(), height());
    DrawExpectedBoardLines(expected, gridColour);
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
      DrawExpectedCell(expected, ExpectedSkin(), cell, gameState.board[cell]);

    FrameCheck check(frame.pixels(), expected);
    // Follows the bottom edge: on a screen 640 high it spans 485 to 640. Both scores and the turn
    // share it, kept apart only by left, right and centre alignment.
    const RECT status{20, height() - 155, 460, height()};
    EXPECT_TRUE(check.HasText(TitleFont(), {u"Trellin", Whole(), DT_NOCLIP | DT_CENTER}));
    EXPECT_TRUE(check.HasText(TitleFont(), {Number(gameState.scoreOne), status, DT_NOCLIP}));
    EXPECT_TRUE(check.HasText(TitleFont(), {Number(gameState.scoreTwo), status, DT_NOCLIP | DT_RIGHT}));
    EXPECT_TRUE(check.HasText(
        TitleFont(), {u"Player " + Number(gameState.currentPlayer) + u"'s turn", status, DT_NOCLIP | DT_CENTER}));
    // Comes after all the text checks, leaving the background, lines and marks to be compared.
    EXPECT_TRUE(check.MatchesElsewhere());
  }
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const Game& game, std::ostream* out) { *out << game.name; }

// Uses WithParamInterface rather than TestWithParam, since HomeScreen already derives from
// testing::Test and a second such base would be ambiguous.
class HomeScreenInGame : public HomeScreen, public ::testing::WithParamInterface<Game> {};

// The button flags and the last result have no say while a game is on.
const Game GAMES[] = {
    {"EmptyBoardAtTheStart", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 1, ResultNone, 0, 0},
    {"PlayerOneMarks", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, 12, 2, ResultNone, 0, 0},
    {"PlayerTwoMarks", {2, 2, 2, 2, 2, 2, 2, 2, 2}, 12, 3, 1, 1, 0, 0},
    {"PlayerOnePreviews", {-1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 7, 1, ResultNone, 0, 0},
    {"PlayerTwoPreviews", {-2, -2, -2, -2, -2, -2, -2, -2, -2}, 7, 0, 2, ResultNone, 0, 0},
    // Values a store written elsewhere may hold, some with the low byte of a mark.
    {"ValuesOutsideTheCellRange", {3, -3, 257, 254, -255, 100, INT32_MIN, INT32_MAX, 0}, 0, 0, 1, ResultNone, 0, 0},
    {"MixedBoardWithPressedButtonsAfterADraw", {1, 2, 0, -1, -2, 0, 2, 1, 3}, -5, 100, 2, ResultDraw, 1, 1},
    {"ScoresOfSeveralDigitsAfterAWin", {0, 1, 0, 2, 0, 1, 0, 2, 0}, 2024, -318, 1, 2, 0, 1},
};

TEST_P(HomeScreenInGame, DrawsLinesMarksScoresAndTurn) {
  StartScreens();
  SetGame(GetParam());
  ExpectGameOnBoard(DEFAULT_GRID);
}

// GoogleTest needs these names to be unique within the suite and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Boards, HomeScreenInGame, ::testing::ValuesIn(GAMES),
                         [](const auto& info) { return std::string(info.param.name); });

// The board keeps its fixed place on other screens; the background stretches and the status
// texts follow the bottom edge.
struct ScreenSize {
  int width;
  int height;
};

void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class HomeScreenOnAnotherScreen : public HomeScreen, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(HomeScreenOnAnotherScreen, KeepsTheBoardAndMovesTheStatus) {
  StartScreens(GetParam().width, GetParam().height);
  // The mixed board, with both marks, both previews, empty cells and an unknown value. It is
  // picked by position, so inserting a row before it in GAMES changes what is tested here.
  SetGame(GAMES[6]);
  ExpectGameOnBoard(DEFAULT_GRID);
}

// At a height of 560 the status rectangle starts at 405, inside the bottom row of cells (360 to
// 480), so this size also covers status text drawn over the board.
INSTANTIATE_TEST_SUITE_P(Sizes, HomeScreenOnAnotherScreen,
                         ::testing::Values(ScreenSize{480, 800}, ScreenSize{640, 960}, ScreenSize{480, 560}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The grid colour is read from the saved game, each component cut to its low 8 bits.
struct GridColour {
  const char* name;
  // An empty component is not written to the store, so its default stays in force while the others
  // may change.
  std::optional<DWORD> red;
  std::optional<DWORD> green;
  std::optional<DWORD> blue;
  COLORREF expected;
};

void PrintTo(const GridColour& colour, std::ostream* out) { *out << colour.name; }

class HomeScreenGridColour : public HomeScreen, public ::testing::WithParamInterface<GridColour> {};

// Expected values keep the remainder modulo 256: 266 gives 10, 0x1FF gives 255, 0x100 gives 0 and
// 0xFFFFFFF0 gives 240.
const GridColour GRID_COLOURS[] = {
    {"NothingSaved", {}, {}, {}, DEFAULT_GRID},
    {"RedOf266DrawsAs10", 266, {}, {}, RGB(10, 22, 17)},
    {"AllThreeSaved", 0, 128, 255, RGB(0, 128, 255)},
    {"EachCutToItsLowByte", 0x1FF, 0x100, 0xFFFFFFF0, RGB(255, 0, 240)},
};

TEST_P(HomeScreenGridColour, FillsTheBoardLines) {
  const GridColour& colour = GetParam();
  const std::pair<const char16_t*, std::optional<DWORD>> saved[] = {
      {u"Red", colour.red}, {u"Green", colour.green}, {u"Blue", colour.blue}};
  // Must run before StartScreens; values written later would miss the loading of the saved game.
  for (const auto& [name, value] : saved)
    if (value) game_testing::WriteDword(game_testing::GAME_KEY_PATH, name, *value);
  StartScreens();
  SetGame(GAMES[0]);
  ExpectGameOnBoard(colour.expected);
}

INSTANTIATE_TEST_SUITE_P(Saved, HomeScreenGridColour, ::testing::ValuesIn(GRID_COLOURS),
                         [](const auto& info) { return std::string(info.param.name); });

// Between games the board is not drawn: two buttons, the upper one offering to load a game
// before any game has ended, and to play again after one.
struct BetweenGames {
  const char* name;
  LONG lastResult;
  LONG upperPressed;
  LONG lowerPressed;
  // The label expected for lastResult: 1 names O, 2 names X, ResultNone offers loading, and a
  // value such as 7 falls back to the draw text.
  const char16_t* upperLabel;
  LONG board[BOARD_CELLS];
};

void PrintTo(const BetweenGames& state, std::ostream* out) { *out << state.name; }

class HomeScreenBetweenGames : public HomeScreen, public ::testing::WithParamInterface<BetweenGames> {};

const BetweenGames BETWEEN_GAMES[] = {
    {"BeforeAnyGameEnded", ResultNone, 0, 0, u"Load game", {}},
    {"LoadPressed", ResultNone, 1, 0, u"Load game", {}},
    {"NewGamePressed", ResultNone, 0, 1, u"Load game", {}},
    {"SavedBoardIsNotShown", ResultNone, 0, 0, u"Load game", {1, 2, 1, -1, 2, 0, 2, 1, -2}},
    {"AfterADraw", ResultDraw, 0, 0, u"Draw! Play again?", {}},
    {"AfterPlayerOneWonBothPressed", 1, 1, 1, u"O Wins! Play again?", {}},
    {"AfterPlayerTwoWon", 2, 0, 1, u"X Wins! Play again?", {}},
    {"AfterAResultFromElsewhere", 7, 1, 0, u"Draw! Play again?", {}},
};

TEST_P(HomeScreenBetweenGames, DrawsTheButtonsAndTheirLabels) {
  const BetweenGames& state = GetParam();
  StartScreens();
  // A filled board must leave no trace: the expected picture below has no lines or cells.
  for (int cell = 0; cell < BOARD_CELLS; ++cell) gameState.board[cell] = state.board[cell];
  gameState.playing = 0;
  gameState.lastResult = state.lastResult;
  gameState.upperPressed = state.upperPressed;
  gameState.lowerPressed = state.lowerPressed;

  Frame frame(Plain(width(), height(), UNDRAWN));
  PaintHomeScreen(frame.dc());

  PixelBuffer expected = ExpectedBackground(ExpectedSkin(), width(), height());
  // The two flags are independent, so both buttons may look pressed at once.
  DrawExpectedButton(expected, ExpectedSkin(), UPPER_BUTTON, state.upperPressed != 0);
  DrawExpectedButton(expected, ExpectedSkin(), LOWER_BUTTON, state.lowerPressed != 0);
  FrameCheck check(frame.pixels(), expected);
  EXPECT_TRUE(check.HasText(TitleFont(), {u"Trellin", Whole(), DT_NOCLIP | DT_CENTER}));
  EXPECT_TRUE(check.HasText(TitleFont(), {state.upperLabel, UPPER_BUTTON, BUTTON_LABEL_FORMAT}));
  EXPECT_TRUE(check.HasText(TitleFont(), {u"New game", LOWER_BUTTON, BUTTON_LABEL_FORMAT}));
  EXPECT_TRUE(check.MatchesElsewhere());
}

INSTANTIATE_TEST_SUITE_P(States, HomeScreenBetweenGames, ::testing::ValuesIn(BETWEEN_GAMES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
