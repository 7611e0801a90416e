// The saved game across runs: "Save game?" writes the board and scores to the hive, a new start
// offers "Load game", and loading resumes the board with player one to move; nothing is saved
// unless asked.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "expected_screen.h"
#include "game_device.h"
#include "game_script.h"
#include "registry_query.h"
#include "snap_comparison.h"

namespace app_tests {
namespace {

using namespace game_script;
using testing_support::ExpectedScreen;

// As the reg tool lists a 32-bit value: in hexadecimal, a negative one in two's complement.
std::string Dword(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
  return std::string("REG_DWORD ") + text;
}

std::map<std::string, std::string> SavedGame(const std::array<int, 9>& cells, int scoreOne, int scoreTwo) {
  std::map<std::string, std::string> values;
  for (std::size_t cell = 0; cell < cells.size(); ++cell) values[std::to_string(cell)] = Dword(cells[cell]);
  values["Player1"] = Dword(scoreOne);
  values["Player2"] = Dword(scoreTwo);
  return values;
}

TEST(SaveAndResume, TheSavedBoardComesBackWithPlayerOneToMove) {
  GameDevice device;
  // Player one wins a game; in the next, player two begins, and it is player two's turn again
  // when the game is saved.
  const Ended first = device.RunGame(Tap(LOWER_BUTTON) + TapCells({0, 3, 1, 4, 2}) + Tap(UPPER_BUTTON) +
                                     TapCells({4, 0}) + Snap("before-save") + Tap(TabCentre(2)) + Snap("save-screen") +
                                     Down(UPPER_BUTTON) + Snap("save-pressed") + Up(UPPER_BUTTON) + QUIT);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ExpectedScreen beforeSave;
  beforeSave.Title(u"Trellin").Board("O...X....", 1, 2, 0).TabBar(0);
  EXPECT_TRUE(SnapShows(device, "before-save", beforeSave.Pixels()));
  ExpectedScreen saveScreen;
  saveScreen.Title(u"Save/Load").UpperButton(u"Save game?").LowerButton(u"Reload game?").TabBar(240);
  EXPECT_TRUE(SnapShows(device, "save-screen", saveScreen.Pixels()));
  ExpectedScreen savePressed;
  savePressed.Title(u"Save/Load").UpperButton(u"Save game?", true).LowerButton(u"Reload game?").TabBar(240);
  EXPECT_TRUE(SnapShows(device, "save-pressed", savePressed.Pixels()));

  const auto saved = SavedGame({1, 0, 0, 0, 2, 0, 0, 0, 0}, 1, 0);
  EXPECT_EQ(QueryKey(device, GAME_KEY).values, saved);

  // Loaded, played on, reloaded within the run, and quit without saving.
  const Ended second = device.RunGame(Snap("restart") + Tap(UPPER_BUTTON) + Snap("resumed") + Tap(CellCentre(8)) +
                                      Snap("played") + Tap(TabCentre(2)) + Tap(LOWER_BUTTON) + Tap(TabCentre(0)) +
                                      Snap("reloaded") + QUIT);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ExpectedScreen restart;
  restart.Title(u"Trellin").UpperButton(u"Load game").LowerButton(u"New game").TabBar(0);
  EXPECT_TRUE(SnapShows(device, "restart", restart.Pixels()));
  ExpectedScreen resumed;
  resumed.Title(u"Trellin").Board("O...X....", 1, 1, 0).TabBar(0);
  EXPECT_TRUE(SnapShows(device, "resumed", resumed.Pixels()));
  ExpectedScreen played;
  played.Title(u"Trellin").Board("O...X...O", 1, 2, 0).TabBar(0);
  EXPECT_TRUE(SnapShows(device, "played", played.Pixels()));
  // A reload keeps whoever is next in this run.
  ExpectedScreen reloaded;
  reloaded.Title(u"Trellin").Board("O...X....", 1, 2, 0).TabBar(0);
  EXPECT_TRUE(SnapShows(device, "reloaded", reloaded.Pixels()));

  EXPECT_EQ(QueryKey(device, GAME_KEY).values, saved);
}

TEST(SaveAndResume, APreviewLeftByAFingerThatSlidIntoTheBarIsSavedAndComesBackAsAPreview) {
  GameDevice device;
  const Spot save = TabCentre(2);
  const Ended first = device.RunGame(Tap(LOWER_BUTTON) + Down(CellCentre(4)) + Move(save) + Up(save) +
                                     Tap(UPPER_BUTTON) + QUIT);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_EQ(QueryKey(device, GAME_KEY).values,
            SavedGame({0, 0, 0, 0, -1, 0, 0, 0, 0}, 0, 0));

  const Ended second =
      device.RunGame(Tap(UPPER_BUTTON) + Snap("resumed") + Tap(CellCentre(4)) + Snap("played") + QUIT);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ExpectedScreen resumed;
  resumed.Title(u"Trellin").Board("....o....", 0, 1, 0).TabBar(0);
  EXPECT_TRUE(SnapShows(device, "resumed", resumed.Pixels()));
  ExpectedScreen played;
  played.Title(u"Trellin").Board("....O....", 0, 2, 0).TabBar(0);
  EXPECT_TRUE(SnapShows(device, "played", played.Pixels()));
}

}  // namespace
}  // namespace app_tests
