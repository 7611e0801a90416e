// Presses, moves and releases above the tab bar on every screen: previews, pressed looks, buttons.
#include <gtest/gtest.h>

#include <string>

#include "content_fixture.h"
#include "game/content_input.h"
#include "game/game_state.h"

namespace {

using game_testing::BoardPicture;
using game_testing::Packed;
using game_testing::SetBoard;

// Drives the press, move and release handlers directly, without a message loop, and compares the
// whole game record before and after each call. In the table tests a case is written into the
// globals with Put, one handler is called with a packed point and a screen, and Take reads the
// globals back for a single comparison. The repaint request is then taken from the fixture's
// window, which also leaves none behind for the next case. The last two tests chain handlers
// instead, so state carries from one call to the next. All of this works on the program's one
// global record.
class ContentInput : public game_testing::ContentFixture {};

// The cases use this as a screen value the handlers have no action for. Even so, a press with it
// still asks for a repaint and a release still clears both pressed flags.
constexpr ScreenId UNUSED_SCREEN = static_cast<ScreenId>(2);

// Inside the upper button, but in the gap between two rows of cells: a press here during a game
// takes the preview off the board instead of moving it to another cell.
const POINT IN_UPPER = {240, 190};
const POINT IN_LOWER = {240, 290};
const POINT IN_NEITHER = {240, 400};

// The state a handler may change, in one comparable piece.
struct Snapshot {
  // In the notation of SetBoard, so a preview ('o', 'x') and a placed mark ('O', 'X') compare as
  // different.
  std::string board;
  // 1 while a game runs and 0 between games. On the home screen this decides whether a point is
  // taken as a cell or as a button.
  LONG playing;
  LONG upperPressed;
  LONG lowerPressed;
  LONG scoreOne;
  LONG scoreTwo;
  // 1 plays O and 2 plays X.
  LONG currentPlayer;
  // Starts at -1 in a fresh run and becomes 1 in the cases below where player one wins.
  LONG lastResult;
  // Compares every member, so a handler that changes something a case did not expect fails that
  // case, even if the intended change is right.
  bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this through the namespace of Snapshot and prints both sides of a failed
// comparison with it; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
  return out << "board " << s.board << " playing " << s.playing << " pressed " << s.upperPressed
             << "/" << s.lowerPressed << " scores " << s.scoreOne << "/" << s.scoreTwo
             << " player " << s.currentPlayer << " result " << s.lastResult;
}

// The values are matched to the members of Snapshot by position. Most are LONG, so a changed order
// there would still compile here and mix up the fields.
Snapshot Take() {
  return {BoardPicture(),     gameState.playing,  gameState.upperPressed,  gameState.lowerPressed,
          gameState.scoreOne, gameState.scoreTwo, gameState.currentPlayer, gameState.lastResult};
}

// Sets every field that Take reads. The case loops do not reset the game between rows, so a field
// left out here would leak from one case into the next.
void Put(const Snapshot& s) {
  SetBoard(s.board);
  gameState.playing = s.playing;
  gameState.upperPressed = s.upperPressed;
  gameState.lowerPressed = s.lowerPressed;
  gameState.scoreOne = s.scoreOne;
  gameState.scoreTwo = s.scoreTwo;
  gameState.currentPlayer = s.currentPlayer;
  gameState.lastResult = s.lastResult;
}

// One call of one handler: the record before it, the point and screen it is given, and the record
// it must leave. The name appears in the failure message.
struct HandlerCase {
  const char* name;
  ScreenId screen;
  Snapshot before;
  POINT at;
  Snapshot after;
};

// board, playing, upper, lower, scores, player, result
TEST_F(ContentInput, APressShowsAPreviewOrPressesAButtonAndAsksForARepaint) {
  // Points reach the handlers as 16-bit halves, so 65535 arrives as -1; that is how the last row
  // makes a negative point. The corner rows fix the button's edges: (120, 150) is inside the upper
  // button, while x = 360 is already outside.
  const HandlerCase cases[] = {
      {"game: preview", ScreenHome, {".........", 1, 0, 0, 2, 3, 1, -1}, {240, 260},
       {"....o....", 1, 0, 0, 2, 3, 1, -1}},
      {"game: a button's place is only the board", ScreenHome, {"o........", 1, 0, 0, 2, 3, 1, -1},
       IN_UPPER, {".........", 1, 0, 0, 2, 3, 1, -1}},
      {"home between games: upper", ScreenHome, {"OX.......", 0, 0, 0, 2, 3, 1, -1}, IN_UPPER,
       {"OX.......", 0, 1, 0, 2, 3, 1, -1}},
      {"home between games: lower", ScreenHome, {"OX.......", 0, 0, 0, 2, 3, 1, -1}, IN_LOWER,
       {"OX.......", 0, 0, 1, 2, 3, 1, -1}},
      {"home between games: upper left corner", ScreenHome, {".........", 0, 0, 0, 0, 0, 1, -1},
       {120, 150}, {".........", 0, 1, 0, 0, 0, 1, -1}},
      {"home between games: right edge", ScreenHome, {".........", 0, 0, 0, 0, 0, 1, -1},
       {360, 190}, {".........", 0, 0, 0, 0, 0, 1, -1}},
      {"home between games: between the buttons", ScreenHome, {".........", 0, 0, 0, 0, 0, 1, -1},
       {240, 240}, {".........", 0, 0, 0, 0, 0, 1, -1}},
      {"a press never clears a flag", ScreenHome, {".........", 0, 0, 1, 0, 0, 1, -1}, IN_UPPER,
       {".........", 0, 1, 1, 0, 0, 1, -1}},
      {"settings: upper", ScreenSettings, {".........", 1, 0, 0, 0, 0, 2, 1}, IN_UPPER,
       {".........", 1, 1, 0, 0, 0, 2, 1}},
      {"settings: the undrawn lower button still takes the flag", ScreenSettings,
       {".........", 1, 0, 0, 0, 0, 2, 1}, IN_LOWER, {".........", 1, 0, 1, 0, 0, 2, 1}},
      {"save and load: upper", ScreenSaveLoad, {".........", 0, 0, 0, 0, 0, 1, -1}, IN_UPPER,
       {".........", 0, 1, 0, 0, 0, 1, -1}},
      {"save and load: lower", ScreenSaveLoad, {".........", 0, 0, 0, 0, 0, 1, -1}, IN_LOWER,
       {".........", 0, 0, 1, 0, 0, 1, -1}},
      {"save and load: a preview stays", ScreenSaveLoad, {"o........", 1, 0, 0, 0, 0, 1, -1},
       {80, 100}, {"o........", 1, 0, 0, 0, 0, 1, -1}},
      {"scores: nothing", ScreenScores, {"o........", 1, 0, 0, 0, 0, 1, -1}, IN_UPPER,
       {"o........", 1, 0, 0, 0, 0, 1, -1}},
      {"an unused screen value: nothing", UNUSED_SCREEN, {".........", 0, 0, 0, 0, 0, 1, -1},
       IN_UPPER, {".........", 0, 0, 0, 0, 0, 1, -1}},
      {"a negative point lies in no button", ScreenSettings, {".........", 0, 0, 0, 0, 0, 1, -1},
       {65535, 65535}, {".........", 0, 0, 0, 0, 0, 1, -1}},
  };
  for (const HandlerCase& c : cases) {
    Put(c.before);
    OnContentPress(Packed(c.at.x, c.at.y), c.screen);
    EXPECT_EQ(Take(), c.after) << c.name;
    // Holds for every row, including those where the press changed nothing.
    EXPECT_TRUE(window.TakeRepaintRequest()) << c.name;
  }
}

TEST_F(ContentInput, AMoveFollowsWithThePreviewOrThePressedLookAndAsksForNoRepaint) {
  // The screens differ here: on settings and on save and load a move onto the other button passes
  // the pressed flag to it, while on the home screen between games the flags stay as the press
  // left them. A point in neither button changes no flag, even when both are set.
  const HandlerCase cases[] = {
      {"game: the preview follows", ScreenHome, {"o........", 1, 0, 0, 0, 0, 1, -1}, {400, 420},
       {"........o", 1, 0, 0, 0, 0, 1, -1}},
      {"game: off the board it goes", ScreenHome, {"x........", 1, 0, 0, 0, 0, 2, -1}, {150, 100},
       {".........", 1, 0, 0, 0, 0, 2, -1}},
      {"home between games: the look stays", ScreenHome, {".........", 0, 1, 0, 0, 0, 1, -1},
       IN_LOWER, {".........", 0, 1, 0, 0, 0, 1, -1}},
      {"settings: to the lower button", ScreenSettings, {".........", 1, 1, 0, 0, 0, 1, -1},
       IN_LOWER, {".........", 1, 0, 1, 0, 0, 1, -1}},
      {"settings: to the upper button", ScreenSettings, {".........", 1, 0, 1, 0, 0, 1, -1},
       IN_UPPER, {".........", 1, 1, 0, 0, 0, 1, -1}},
      {"save and load: to the lower button", ScreenSaveLoad, {".........", 0, 1, 0, 0, 0, 1, -1},
       IN_LOWER, {".........", 0, 0, 1, 0, 0, 1, -1}},
      {"save and load: from nothing pressed", ScreenSaveLoad, {".........", 0, 0, 0, 0, 0, 1, -1},
       IN_UPPER, {".........", 0, 1, 0, 0, 0, 1, -1}},
      {"save and load: elsewhere the look stays", ScreenSaveLoad,
       {".........", 0, 0, 1, 0, 0, 1, -1}, IN_NEITHER, {".........", 0, 0, 1, 0, 0, 1, -1}},
      {"save and load: both set by a press stay in neither", ScreenSaveLoad,
       {".........", 0, 1, 1, 0, 0, 1, -1}, IN_NEITHER, {".........", 0, 1, 1, 0, 0, 1, -1}},
      {"save and load: a preview stays", ScreenSaveLoad, {"o........", 1, 0, 0, 0, 0, 1, -1},
       {400, 420}, {"o........", 1, 0, 0, 0, 0, 1, -1}},
      {"scores: nothing", ScreenScores, {".........", 0, 1, 0, 0, 0, 1, -1}, IN_LOWER,
       {".........", 0, 1, 0, 0, 0, 1, -1}},
      {"an unused screen value: nothing", UNUSED_SCREEN, {".........", 0, 1, 0, 0, 0, 1, -1},
       IN_LOWER, {".........", 0, 1, 0, 0, 0, 1, -1}},
  };
  for (const HandlerCase& c : cases) {
    Put(c.before);
    OnContentMove(Packed(c.at.x, c.at.y), c.screen);
    EXPECT_EQ(Take(), c.after) << c.name;
    // A request left over from an earlier case would fail this check, so no step in the loop may
    // ask for a repaint.
    EXPECT_FALSE(window.TakeRepaintRequest()) << c.name;
  }
}

// The releases that need no store; both flags are set before each, and every release clears them.
TEST_F(ContentInput, AReleaseActsOnTheButtonUnderItAndClearsBothFlags) {
  // The two overlap rows guard the order of decisions. (240, 155) is in cell 1 and also in the
  // upper button. The O placed there completes the top row, which ends the game: playing goes to
  // 0, score one from 3 to 4, the board is emptied. If the same release then went on to the
  // buttons, the upper one would set playing back to 1, and in the next row the lower one would
  // zero the scores.
  const HandlerCase cases[] = {
      {"game: places the mark", ScreenHome, {"....o....", 1, 1, 1, 0, 0, 1, -1}, {240, 260},
       {"....O....", 1, 0, 0, 0, 0, 2, -1}},
      {"game: between cells places nothing", ScreenHome, {"....o....", 1, 1, 1, 0, 0, 1, -1},
       {150, 100}, {"....o....", 1, 0, 0, 0, 0, 1, -1}},
      {"game: a win in a cell that overlaps the upper button stays a win", ScreenHome,
       {"O.OXX....", 1, 1, 1, 3, 4, 1, -1}, {240, 155}, {".........", 0, 0, 0, 4, 4, 2, 1}},
      {"game: a win in a cell that overlaps the lower button keeps the scores", ScreenHome,
       {"X..O.OX..", 1, 1, 1, 3, 4, 1, -1}, {240, 300}, {".........", 0, 0, 0, 4, 4, 2, 1}},
      {"home between games: upper resumes the board there", ScreenHome,
       {"OX.o.....", 0, 1, 1, 3, 4, 2, 0}, IN_UPPER, {"OX.o.....", 1, 0, 0, 3, 4, 2, 0}},
      {"home between games: load gives X the move when O has one more mark", ScreenHome,
       {"OXO......", 0, 1, 1, 3, 4, 1, -1}, IN_UPPER, {"OXO......", 1, 0, 0, 3, 4, 2, -1}},
      {"home between games: load gives O the move when X has one more mark", ScreenHome,
       {"XOX......", 0, 1, 1, 3, 4, 2, -1}, IN_UPPER, {"XOX......", 1, 0, 0, 3, 4, 1, -1}},
      {"home between games: load of a board no game could leave keeps the turn", ScreenHome,
       {"OO.O.....", 0, 1, 1, 3, 4, 1, -1}, IN_UPPER, {"OO.O.....", 1, 0, 0, 3, 4, 1, -1}},
      {"home between games: lower starts afresh", ScreenHome, {"OX.o.....", 0, 1, 1, 3, 4, 2, 1},
       IN_LOWER, {".........", 1, 0, 0, 0, 0, 2, 1}},
      {"home between games: elsewhere only clears the flags", ScreenHome,
       {"OX.......", 0, 1, 1, 3, 4, 2, 1}, IN_NEITHER, {"OX.......", 0, 0, 0, 3, 4, 2, 1}},
      {"home between games: the top strip only clears the flags", ScreenHome,
       {"OX.......", 0, 1, 1, 3, 4, 2, 1}, {100, 20}, {"OX.......", 0, 0, 0, 3, 4, 2, 1}},
      {"settings: reset ends the game unscored and starts another", ScreenSettings,
       {"OX.x.....", 1, 1, 1, 3, 4, 2, 1}, IN_UPPER, {".........", 1, 0, 0, 0, 0, 2, 1}},
      {"settings: reset between games discards the board in memory", ScreenSettings,
       {"OXO......", 0, 1, 1, 3, 4, 1, -1}, IN_UPPER, {".........", 1, 0, 0, 0, 0, 1, -1}},
      {"settings: the lower button does nothing", ScreenSettings,
       {"OX.......", 1, 1, 1, 3, 4, 1, -1}, IN_LOWER, {"OX.......", 1, 0, 0, 3, 4, 1, -1}},
      {"save and load: elsewhere only clears the flags", ScreenSaveLoad,
       {"OX.......", 1, 1, 1, 3, 4, 1, -1}, IN_NEITHER, {"OX.......", 1, 0, 0, 3, 4, 1, -1}},
      {"scores: only clears the flags", ScreenScores, {"OX.......", 1, 1, 1, 3, 4, 1, -1},
       IN_UPPER, {"OX.......", 1, 0, 0, 3, 4, 1, -1}},
      {"an unused screen value: only clears the flags", UNUSED_SCREEN,
       {"OX.......", 0, 1, 1, 3, 4, 1, -1}, IN_LOWER, {"OX.......", 0, 0, 0, 3, 4, 1, -1}},
      {"a negative point: only clears the flags", ScreenHome, {"OX.......", 0, 1, 1, 3, 4, 1, -1},
       {65535, 65535}, {"OX.......", 0, 0, 0, 3, 4, 1, -1}},
  };
  // The expected turn after a resume follows from the marks: "OXO" has two O and one X, so player
  // 2 moves, while "OO.O" with three O and no X fits no fair sequence and keeps the player it had.
  for (const HandlerCase& c : cases) {
    Put(c.before);
    OnContentRelease(Packed(c.at.x, c.at.y), c.screen);
    EXPECT_EQ(Take(), c.after) << c.name;
    EXPECT_TRUE(window.TakeRepaintRequest()) << c.name;
  }
}

// The press lights the upper button and the move to the lower one leaves that look, yet the
// release goes by its own point: it starts a new game with an empty board and zero scores. The
// action therefore must not be derived from the pressed flags.
TEST_F(ContentInput, HomeButtonsKeepThePressedLookOfThePressAndActWhereTheFingerLifts) {
  Put({"OX.......", 0, 0, 0, 3, 4, 1, -1});
  OnContentPress(Packed(IN_UPPER.x, IN_UPPER.y), ScreenHome);
  OnContentMove(Packed(IN_LOWER.x, IN_LOWER.y), ScreenHome);
  EXPECT_EQ(gameState.upperPressed, 1);
  EXPECT_EQ(gameState.lowerPressed, 0);
  OnContentRelease(Packed(IN_LOWER.x, IN_LOWER.y), ScreenHome);
  EXPECT_EQ(Take(), (Snapshot{".........", 1, 0, 0, 0, 0, 1, -1}));
}

// Checks that the turn is tied to a placed mark and not to a release. After O goes into cell 0, a
// release between cells and a release on the taken cell both leave player 2 to move.
TEST_F(ContentInput, ATurnPlayedThroughTheHandlersPassesOnlyWhenAMarkIsPlaced) {
  Put({".........", 1, 0, 0, 0, 0, 1, -1});
  OnContentPress(Packed(240, 260), ScreenHome);
  // The preview must leave the centre cell, where the press put it, and show in cell 0 before the
  // release turns it into a mark.
  OnContentMove(Packed(80, 100), ScreenHome);
  EXPECT_EQ(BoardPicture(), "o........");
  OnContentRelease(Packed(80, 100), ScreenHome);
  EXPECT_EQ(BoardPicture(), "O........");
  EXPECT_EQ(gameState.currentPlayer, 2);

  OnContentPress(Packed(150, 100), ScreenHome);
  OnContentRelease(Packed(150, 100), ScreenHome);
  EXPECT_EQ(BoardPicture(), "O........");
  EXPECT_EQ(gameState.currentPlayer, 2);

  OnContentPress(Packed(80, 100), ScreenHome);  // on a mark: no preview
  OnContentRelease(Packed(80, 100), ScreenHome);
  EXPECT_EQ(BoardPicture(), "O........");
  EXPECT_EQ(gameState.currentPlayer, 2);
}

}  // namespace
