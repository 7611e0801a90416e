// The rules: lines, draws, the turn, the preview and the end of a game, played through PlayTurn.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/game_rules.h"
#include "game/game_state.h"
#include "game_fixture.h"

namespace {

using game_testing::BoardPicture;
using game_testing::CellCentre;
using game_testing::SetBoard;

// Plays the game through its rule functions on the global game state, with no window or handlers
// involved. Whole games are played as lists of cells, tapped at their centres, so turns alternate
// as in real play; positions that such play cannot reach are written straight to the board. Each
// game or table case must begin from a reset, because the end of a game empties the board but
// leaves the scores, the result and the next player behind.
class GameRules : public testing::Test {
 protected:
  void SetUp() override { game_testing::ResetGame(); }
};

// Plays the taps from a fresh game; every mark but the last must leave the game going.
testing::AssertionResult PlayMoves(const std::vector<int>& moves) {
  // Starts play without resetting anything, so the player and the scores set by the caller stay in
  // force.
  gameState.playing = 1;
  for (std::size_t move = 0; move < moves.size(); ++move) {
    const POINT at = CellCentre(moves[move]);
    PlayTurn(at.x, at.y);
    // The last move is exempt since it is meant to end the game. With five moves, the game must
    // still be going after moves one to four; the message counts moves from 1.
    if (move + 1 < moves.size() && gameState.playing != 1) {
      return testing::AssertionFailure() << "the game ended early, at move " << move + 1;
    }
  }
  return testing::AssertionSuccess();
}

// One list serves both starters, because it names cells and not players.
struct Game {
  const char* name;
  // The lists have five or nine entries, an odd number, so the starter also places the last mark.
  std::vector<int> moves;  // cells in the order they are tapped
};

struct Starter {
  const char* name;
  LONG player;
};

// The test library finds these by argument type and prints the name in place of the raw bytes of
// the parameter.
void PrintTo(const Game& game, std::ostream* out) { *out << game.name; }
void PrintTo(const Starter& starter, std::ostream* out) { *out << starter.name; }

const Starter STARTERS[] = {{"OStarts", 1}, {"XStarts", 2}};

// Joins both names, as in TopRowOStarts. The test library needs the results to be unique within an
// instantiation and made of letters, digits and underscores.
std::string GameName(const testing::TestParamInfo<std::tuple<Game, Starter>>& info) {
  return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

// The player who starts places the first and the last mark, and so wins.
class Wins : public testing::TestWithParam<std::tuple<Game, Starter>> {
 protected:
  void SetUp() override { game_testing::ResetGame(); }
};

TEST_P(Wins, CreditTheLastMarkOnceAndEmptyTheBoard) {
  const auto& [game, starter] = GetParam();
  // Has to come after the reset in SetUp, which makes player one the starter.
  gameState.currentPlayer = starter.player;
  // Different starting scores show who was credited and how often: player one's win must give 6
  // and 9, and a double credit would give 7.
  gameState.scoreOne = 5;
  gameState.scoreTwo = 9;

  ASSERT_TRUE(PlayMoves(game.moves));

  EXPECT_EQ(gameState.lastResult, starter.player);
  EXPECT_EQ(gameState.scoreOne, starter.player == 1 ? 6 : 5);
  EXPECT_EQ(gameState.scoreTwo, starter.player == 2 ? 10 : 9);
  EXPECT_EQ(gameState.playing, 0);
  EXPECT_EQ(BoardPicture(), ".........");
  // The next game begins with the player who did not place the last mark.
  EXPECT_EQ(gameState.currentPlayer, starter.player == 1 ? 2 : 1);
}

// In TopRow the starter takes 0, 1 and 2 while the other player takes 3 and 4. With only two
// marks, the other player cannot complete a line first.
const Game SHORT_WINS[] = {
    {"TopRow", {0, 3, 1, 4, 2}},      {"MiddleRow", {3, 0, 4, 1, 5}},
    {"BottomRow", {6, 0, 7, 1, 8}},   {"LeftColumn", {0, 1, 3, 2, 6}},
    {"MiddleColumn", {1, 0, 4, 2, 7}}, {"RightColumn", {2, 0, 5, 1, 8}},
    {"Diagonal", {0, 1, 4, 2, 8}},    {"OtherDiagonal", {2, 0, 4, 1, 6}},
};
INSTANTIATE_TEST_SUITE_P(EachLine, Wins,
                         testing::Combine(testing::ValuesIn(SHORT_WINS), testing::ValuesIn(STARTERS)),
                         GameName);

// The ninth mark fills the board and completes a line: a win, never a draw.
const Game NINTH_MARK_WINS[] = {
    {"TopRow", {0, 3, 1, 4, 5, 6, 7, 8, 2}},
    {"MiddleRow", {0, 1, 3, 2, 4, 6, 7, 8, 5}},
    {"BottomRow", {0, 1, 5, 2, 6, 3, 7, 4, 8}},
    {"LeftColumn", {0, 1, 2, 4, 3, 5, 7, 8, 6}},
    {"MiddleColumn", {0, 2, 1, 3, 4, 6, 5, 8, 7}},
    {"RightColumn", {0, 1, 2, 3, 5, 4, 7, 6, 8}},
    {"Diagonal", {0, 1, 2, 3, 4, 5, 7, 6, 8}},
    {"OtherDiagonal", {0, 1, 2, 3, 4, 5, 7, 8, 6}},
};
// In TopRow the first eight marks make no line; the ninth, in cell 2, joins 0 and 1 and fills the
// board at the same moment. Testing for a full board before looking for lines would turn this into
// a draw.
INSTANTIATE_TEST_SUITE_P(NinthMark, Wins,
                         testing::Combine(testing::ValuesIn(NINTH_MARK_WINS),
                                          testing::ValuesIn(STARTERS)),
                         GameName);

// One mark completes two lines at once (each of these also fills the board): credited once.
const Game DOUBLE_LINES[] = {
    {"TopRowAndLeftColumn", {1, 4, 2, 5, 3, 7, 6, 8, 0}},
    {"BothDiagonals", {0, 1, 2, 3, 6, 5, 8, 7, 4}},
    {"MiddleRowAndMiddleColumn", {1, 0, 3, 2, 5, 6, 7, 8, 4}},
    {"BottomRowAndRightColumn", {2, 0, 5, 1, 6, 3, 7, 4, 8}},
};
// In BothDiagonals the starter holds 0, 2, 6 and 8, and the mark in cell 4 completes 0-4-8 and
// 2-4-6 together. The score must rise from 5 to 6, not to 7.
INSTANTIATE_TEST_SUITE_P(TwoLinesAtOnce, Wins,
                         testing::Combine(testing::ValuesIn(DOUBLE_LINES), testing::ValuesIn(STARTERS)),
                         GameName);

TEST_F(GameRules, TwoLinesOnABoardWithRoomLeftAreCreditedOnce) {
  struct Case {
    const char* board;
    LONG player;
    int cell;
  };
  // In the first board player one holds 1, 2, 3 and 6, so cell 0 completes the top row and the
  // left column while cells 7 and 8 stay empty. These boards are set directly, and player is
  // whoever makes the move.
  const Case cases[] = {
      {".OOOXXO..", 1, 0},  // top row and left column
      {"XOXO.O.O.", 1, 4},  // middle row and middle column
      {"O.XO.XXX.", 2, 8},  // right column and bottom row, the second group
  };
  for (const Case& c : cases) {
    // Without this the point from the case before would still be in the score.
    game_testing::ResetGame();
    SetBoard(c.board);
    gameState.currentPlayer = c.player;
    gameState.playing = 1;
    const POINT at = CellCentre(c.cell);
    PlayTurn(at.x, at.y);
    EXPECT_EQ(gameState.scoreOne, c.player == 1 ? 1 : 0) << c.board;
    EXPECT_EQ(gameState.scoreTwo, c.player == 2 ? 1 : 0) << c.board;
    EXPECT_EQ(gameState.lastResult, c.player) << c.board;
    EXPECT_EQ(BoardPicture(), ".........") << c.board;
  }
}

TEST_F(GameRules, NineMarksWithoutALineAreADraw) {
  // The first list leaves the starter with 0, 2, 3, 7 and 8 and the other player with 1, 4, 5 and
  // 6, and neither set contains a line.
  const std::vector<int> draws[] = {{0, 1, 2, 4, 3, 5, 7, 6, 8}, {0, 1, 2, 3, 4, 6, 5, 8, 7}};
  for (const auto& moves : draws) {
    for (const Starter& starter : STARTERS) {
      game_testing::ResetGame();
      gameState.currentPlayer = starter.player;
      gameState.scoreOne = 4;
      gameState.scoreTwo = 6;
      ASSERT_TRUE(PlayMoves(moves)) << starter.name;
      EXPECT_EQ(gameState.lastResult, ResultDraw) << starter.name;
      EXPECT_EQ(gameState.playing, 0) << starter.name;
      EXPECT_EQ(BoardPicture(), ".........") << starter.name;
      EXPECT_EQ(gameState.scoreOne, 4) << starter.name;
      EXPECT_EQ(gameState.scoreTwo, 6) << starter.name;
      // The turn passes after the ninth mark in a draw too, so the next game starts with the other
      // player.
      EXPECT_EQ(gameState.currentPlayer, starter.player == 1 ? 2 : 1) << starter.name;
    }
  }
}

TEST_F(GameRules, ATapPlacesOnlyOnAnEmptyOrPreviewCellUnderIt) {
  struct Case {
    const char* name;
    const char* board;
    LONG player;
    POINT at;
    const char* boardAfter;
    LONG playerAfter;
  };
  // The edge cases come in pairs one pixel apart: x = 139 is in cell 0 and 140 is not, 20 is and
  // 19 is not, since left and top edges belong to a cell and right and bottom edges do not. A
  // preview of either player gives way to the mark, but one in another cell is left alone by
  // PlayTurn.
  const Case cases[] = {
      {"inside by the right edge", ".........", 1, {139, 100}, "O........", 2},
      {"on the right edge", ".........", 1, {140, 100}, ".........", 1},
      {"in the gap", ".........", 1, {150, 100}, ".........", 1},
      {"top left corner", ".........", 1, {20, 40}, "O........", 2},
      {"left of the corner", ".........", 1, {19, 40}, ".........", 1},
      {"above the corner", ".........", 1, {20, 39}, ".........", 1},
      {"bottom right pixel", ".........", 1, {459, 479}, "........O", 2},
      {"on the bottom edge", ".........", 1, {459, 480}, ".........", 1},
      {"player two", "O........", 2, {240, 260}, "O...X....", 1},
      {"on a mark", "X........", 1, {80, 100}, "X........", 1},
      {"on its own preview", "o........", 1, {80, 100}, "O........", 2},
      {"on the other player's preview", "x........", 1, {80, 100}, "O........", 2},
      {"a preview elsewhere stays", "....x....", 2, {80, 100}, "X...x....", 1},
      {"on a stored value of another kind", "7........", 1, {80, 100}, "7........", 1},
      {"far outside, as a negative point arrives", ".........", 1, {65535, 65535}, ".........", 1},
  };
  for (const Case& c : cases) {
    game_testing::ResetGame();
    SetBoard(c.board);
    gameState.currentPlayer = c.player;
    gameState.playing = 1;
    PlayTurn(c.at.x, c.at.y);
    EXPECT_EQ(BoardPicture(), c.boardAfter) << c.name;
    EXPECT_EQ(gameState.currentPlayer, c.playerAfter) << c.name;
    EXPECT_EQ(gameState.playing, 1) << c.name;
    EXPECT_EQ(gameState.lastResult, ResultNone) << c.name;
  }
}

TEST_F(GameRules, AFullBoardIsADrawEvenWhenTheTapPlacesNothing) {
  // The end of the game is checked even after a tap in the gap, and the preview counts as a filled
  // cell, so no empty cell remains and the game is a draw.
  SetBoard("OXOOXXXOo");  // eight marks, no line, a preview in the ninth cell
  gameState.playing = 1;
  gameState.scoreOne = 2;
  PlayTurn(150, 100);
  EXPECT_EQ(gameState.lastResult, ResultDraw);
  EXPECT_EQ(gameState.playing, 0);
  EXPECT_EQ(BoardPicture(), ".........");
  EXPECT_EQ(gameState.scoreOne, 2);
  EXPECT_EQ(gameState.scoreTwo, 0);
  // Nothing was placed, so the turn does not pass, unlike in a draw reached by a ninth mark.
  EXPECT_EQ(gameState.currentPlayer, 1);
}

TEST_F(GameRules, ALineOfAStoredValueOfAnotherKindEndsTheGameWithoutCredit) {
  struct Case {
    const char* board;
    LONG value;
  };
  // The equal values form the top row, the 0-4-8 diagonal and the right column. PlayTurn records
  // the line's own value as the result, 7 in the first case, and no player has that number, so no
  // score moves.
  const Case cases[] = {{"777OX....", 7}, {"3X.O3..X3", 3}, {"..9O.9X.9", 9}};
  for (const Case& c : cases) {
    game_testing::ResetGame();
    SetBoard(c.board);
    gameState.playing = 1;
    gameState.scoreOne = 1;
    gameState.scoreTwo = 2;
    PlayTurn(150, 100);
    EXPECT_EQ(gameState.lastResult, c.value) << c.board;
    EXPECT_EQ(gameState.scoreOne, 1) << c.board;
    EXPECT_EQ(gameState.scoreTwo, 2) << c.board;
    EXPECT_EQ(gameState.playing, 0) << c.board;
    EXPECT_EQ(BoardPicture(), ".........") << c.board;
  }
}

TEST_F(GameRules, ThePreviewFollowsThePointOverEmptyCells) {
  struct Case {
    const char* name;
    const char* board;
    LONG player;
    POINT at;
    const char* boardAfter;
  };
  // Old previews are removed first, and one is then placed only if the cell under the point is
  // empty. With "7o......." and a point in cell 0, the preview in cell 1 goes, but the 7 blocks a
  // new one. A preview under a still finger is removed and put back, so the board looks unchanged.
  const Case cases[] = {
      {"player one", ".........", 1, {240, 260}, "....o...."},
      {"player two", ".........", 2, {240, 260}, "....x...."},
      {"moves with the finger", "o........", 1, {240, 260}, "....o...."},
      {"stays under a still finger", "o........", 1, {80, 100}, "o........"},
      {"removed between cells", "o........", 1, {150, 100}, "........."},
      {"removed over a mark", "o...X....", 1, {240, 260}, "....X...."},
      {"another player's preview gives way", "x........", 1, {80, 100}, "o........"},
      {"every stored preview is cleared", "o.x...x..", 2, {400, 420}, "........x"},
      {"a stored value of another kind stays and takes none", "7o.......", 1, {80, 100},
       "7........"},
      {"far outside, as a negative point arrives", "o........", 1, {65535, 65535}, "........."},
  };
  for (const Case& c : cases) {
    game_testing::ResetGame();
    SetBoard(c.board);
    gameState.currentPlayer = c.player;
    gameState.playing = 1;
    UpdatePreview(c.at.x, c.at.y);
    EXPECT_EQ(BoardPicture(), c.boardAfter) << c.name;
    // Showing a preview is not a move: the turn stays with the same player.
    EXPECT_EQ(gameState.currentPlayer, c.player) << c.name;
    EXPECT_EQ(gameState.playing, 1) << c.name;
  }
}

TEST_F(GameRules, EndGameCreditsOnlyAPlayerAndAlwaysEndsTheGame) {
  struct Case {
    LONG winner;
    LONG scoreOne;
    LONG scoreTwo;
    LONG scoreOneAfter;
    LONG scoreTwoAfter;
  };
  // Only winners 1 and 2 add a point. INT_MAX plus one is expected to come out as INT_MIN, so the
  // addition must not be plain signed arithmetic, whose overflow is undefined in C++. A stored -1
  // simply counts up to 0.
  const Case cases[] = {
      {-1, 3, 4, 3, 4},
      {1, 3, 4, 4, 4},
      {2, 3, 4, 3, 5},
      {0, 3, 4, 3, 4},
      {3, 3, 4, 3, 4},
      {-2, 3, 4, 3, 4},
      {INT_MAX, 3, 4, 3, 4},
      {INT_MIN, 3, 4, 3, 4},
      {1, INT_MAX, 4, INT_MIN, 4},  // a huge stored score wraps instead of overflowing
      {2, 3, INT_MAX, 3, INT_MIN},
      {2, 3, -1, 3, 0},
  };
  for (const Case& c : cases) {
    game_testing::ResetGame();
    SetBoard("OXo.X.O..");
    gameState.playing = 1;
    // These differ from what a reset leaves, so EndGame clearing any of them would show.
    gameState.currentPlayer = 2;
    gameState.lastResult = 1;
    gameState.scoreOne = c.scoreOne;
    gameState.scoreTwo = c.scoreTwo;
    gameState.upperPressed = 1;
    EndGame(c.winner);
    EXPECT_EQ(gameState.scoreOne, c.scoreOneAfter) << "winner " << c.winner;
    EXPECT_EQ(gameState.scoreTwo, c.scoreTwoAfter) << "winner " << c.winner;
    EXPECT_EQ(gameState.playing, 0) << "winner " << c.winner;
    EXPECT_EQ(BoardPicture(), ".........") << "winner " << c.winner;
    // EndGame leaves the result, the turn and the pressed flag alone; recording the result of a
    // finished game is up to the code that calls it.
    EXPECT_EQ(gameState.lastResult, 1) << "winner " << c.winner;
    EXPECT_EQ(gameState.currentPlayer, 2) << "winner " << c.winner;
    EXPECT_EQ(gameState.upperPressed, 1) << "winner " << c.winner;
  }
}

}  // namespace
