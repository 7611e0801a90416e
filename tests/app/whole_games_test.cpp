// Whole games played by script: the mark under the finger before it lifts, the result on the
// upper button, the scores on the Scores screen, and the next game begun by the other player.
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

// The scores are running totals for the whole run, not points from this game alone. The cells must
// not be empty, since the last one is always read as the closing move.
struct Game {
  std::vector<int> cells;  // in the order they are played, the first by whoever's turn it is
  std::u16string result;
  int scoreOne;  // after the game
  int scoreTwo;
};

// The games are played one after another in a single run, so both the scores and the turn carry
// over between them.
struct GamesCase {
  const char* label;
  std::vector<Game> games;
};

// Found by GoogleTest through its argument, so a failure names the case instead of dumping the
// struct's bytes.
void PrintTo(const GamesCase& games, std::ostream* out) { *out << games.label; }

constexpr int OtherPlayer(int player) { return player == 1 ? 2 : 1; }
constexpr char Mark(int player) { return player == 1 ? 'O' : 'X'; }
constexpr char Preview(int player) { return player == 1 ? 'o' : 'x'; }

std::string GameName(std::size_t game) { return "game" + std::to_string(game + 1); }

// Taps every move but the last, which is split into press and release so that a snapshot can catch
// the preview mark before it becomes final. The upper button starts the next game only between
// games; after the last one the result stays up until the scores have been seen.
std::string PlayAll(const std::vector<Game>& games) {
  std::string script = Tap(LOWER_BUTTON);
  for (std::size_t game = 0; game < games.size(); ++game) {
    const std::vector<int>& cells = games[game].cells;
    for (std::size_t move = 0; move + 1 < cells.size(); ++move) script += Tap(CellCentre(cells[move]));
    script += Down(CellCentre(cells.back())) + Snap(GameName(game) + "-last-press");
    script += Up(CellCentre(cells.back())) + Snap(GameName(game) + "-result");
    if (game + 1 < games.size()) script += Tap(UPPER_BUTTON);
  }
  script += Tap(TabCentre(3)) + Snap("scores");
  script += Tap(TabCentre(0)) + Tap(UPPER_BUTTON) + Snap("next");
  return script + QUIT;
}

class WholeGames : public ::testing::TestWithParam<GamesCase> {};

TEST_P(WholeGames, EndWithTheirResultAndScoresThenTheOtherBegins) {
  const std::vector<Game>& games = GetParam().games;
  GameDevice device;
  const Ended run = device.RunGame(PlayAll(games));
  EXPECT_EQ(run.exitCode, 0) << run.errors;

  // The turn is never reset between games, it just passes on with each mark. After five marks
  // player two begins the next game, but after six player one begins again.
  int player = 1, scoreOne = 0, scoreTwo = 0;
  for (std::size_t game = 0; game < games.size(); ++game) {
    std::string board(9, '.');
    const std::vector<int>& cells = games[game].cells;
    for (std::size_t move = 0; move + 1 < cells.size(); ++move, player = OtherPlayer(player))
      board[cells[move]] = Mark(player);
    // The finger is still down here, so the closing mark is only a preview and the scores are
    // those from before this game.
    board[cells.back()] = Preview(player);
    ExpectedScreen lastPress;
    lastPress.Title(u"Trellin").Board(board, scoreOne, player, scoreTwo).TabBar(0);
    EXPECT_TRUE(SnapShows(device, GameName(game) + "-last-press", lastPress.Pixels()));
    player = OtherPlayer(player);

    scoreOne = games[game].scoreOne;
    scoreTwo = games[game].scoreTwo;
    ExpectedScreen result;
    result.Title(u"Trellin").UpperButton(games[game].result).LowerButton(u"New game").TabBar(0);
    EXPECT_TRUE(SnapShows(device, GameName(game) + "-result", result.Pixels()));
  }

  ExpectedScreen scores;
  scores.Title(u"Current Scores").Scores(scoreOne, scoreTwo).TabBar(360);
  EXPECT_TRUE(SnapShows(device, "scores", scores.Pixels()));

  ExpectedScreen next;
  next.Title(u"Trellin").Board(".........", scoreOne, player, scoreTwo).TabBar(0);
  EXPECT_TRUE(SnapShows(device, "next", next.Pixels()));
}

const std::u16string O_WINS = u"O Wins! Play again?";
const std::u16string X_WINS = u"X Wins! Play again?";
const std::u16string DRAW = u"Draw! Play again?";

// Cells count row by row from 0. In the two-line case the last mark, on 0, completes both 0-1-2
// and 0-3-6, yet the score rises by one. In the ninth-mark case 0-4-8 fills on a full board, which
// must count as a win and not a draw.
INSTANTIATE_TEST_SUITE_P(
    Games, WholeGames,
    ::testing::Values(
        GamesCase{"PlayerOneWinsTheTopRow", {{{0, 3, 1, 4, 2}, O_WINS, 1, 0}}},
        GamesCase{"PlayerTwoWinsTheMiddleRow", {{{0, 3, 1, 4, 8, 5}, X_WINS, 0, 1}}},
        GamesCase{"NineMarksWithoutALineDraw", {{{0, 1, 2, 4, 3, 5, 7, 6, 8}, DRAW, 0, 0}}},
        GamesCase{"TheNinthMarkCompletingALineWins", {{{0, 1, 2, 3, 4, 5, 7, 6, 8}, O_WINS, 1, 0}}},
        GamesCase{"AMarkCompletingTwoLinesCountsOnce", {{{1, 4, 2, 5, 3, 7, 6, 8, 0}, O_WINS, 1, 0}}},
        GamesCase{"ScoresAddUpOverGamesEachBegunByTheOtherPlayer",
                  {{{0, 3, 1, 4, 2}, O_WINS, 1, 0},
                   {{0, 3, 1, 4, 2}, X_WINS, 1, 1},
                   {{4, 0, 8, 2, 1, 7, 5, 3, 6}, DRAW, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace app_tests
