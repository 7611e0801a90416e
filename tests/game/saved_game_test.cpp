// The saved game store on a real registry: keys and values, reloads, and a save that outlives the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "child_process.h"
#include "content_fixture.h"
#include "game/bar_skin_path.h"
#include "game/content_input.h"
#include "game/game_state.h"
#include "game/saved_game.h"
#include "registry_access.h"

namespace {

using game_testing::BoardPicture;
using game_testing::FAMILY_KEY_PATH;
using game_testing::GAME_KEY_PATH;
using game_testing::Packed;
using game_testing::ReadValue;
using game_testing::SetBoard;
using game_testing::WriteDword;
using game_testing::WriteValue;

// Checks what saving and loading do to the registry and to the game record, each test on a device
// of its own. Saves and reloads go mostly through the buttons of the save and load screen, as a
// press followed by a release, while the registry helpers write and read the same values from
// outside the game. Two loads are covered and they differ: the one at program start reads over the
// values already in memory, the reload button first empties the board and zeroes the scores. One
// test starts a second process on the same device to see that a save is there for the next run.
// Tests that loop over cases reset the globals each time and, where old values would matter,
// delete or overwrite them in the store.
class SavedGame : public game_testing::ContentFixture {
 protected:
  // The release does the work and clears the flags that the press set, so both calls are needed to
  // go through the button as a user does.
  void PressAndRelease(POINT at, ScreenId screen) {
    OnContentPress(Packed(at.x, at.y), screen);
    OnContentRelease(Packed(at.x, at.y), screen);
  }
};

// On the save and load screen the upper button saves and the lower one reloads.
const POINT SAVE_BUTTON = {240, 190};
const POINT RELOAD_BUTTON = {240, 290};
// The value names in the store, by cell index in board order.
const WCHAR* const CELL_NAMES[9] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"};

// Runs the probe in its own process, so that nothing it prints can come from this process's
// globals. The probe is looked up beside the running test binary and has to be built into that
// directory. It gets the device through the environment.
std::string RunProbe(const std::filesystem::path& device) {
  const auto probe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "saved_game_probe";
  testing_support::ChildOptions options;
  options.environment = {{"TRELLIN_DEVICE", device.string()}};
  const testing_support::ChildEnd ended = testing_support::RunToEnd({probe.string()}, options);
  std::string text = ended.output;
  // A failed probe adds its exit code to the text, so the caller's comparison fails and shows why.
  if (ended.exitCode != 0) text += " (exit code " + std::to_string(ended.exitCode) + ")";
  return text;
}

// Gives an empty string when the file cannot be opened; the searches that follow then fail instead
// of passing unnoticed.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(SavedGame, FirstStartCreatesBothKeysEmptyAndKeepsTheDefaults) {
  // The test says something only if the keys are missing beforehand, hence the assertion that
  // stops it otherwise.
  ASSERT_FALSE(game_testing::KeyExists(FAMILY_KEY_PATH));
  ReadBarSkinPath();
  LoadSavedGame();

  EXPECT_TRUE(game_testing::KeyExists(FAMILY_KEY_PATH));
  EXPECT_TRUE(game_testing::KeyExists(GAME_KEY_PATH));
  // The key exists by now, so an empty result means the value is missing: starting up creates keys
  // but writes no defaults into them.
  EXPECT_FALSE(ReadValue(FAMILY_KEY_PATH, u"GlobalSkinFile"));
  for (const WCHAR* name : {u"0", u"8", u"Player1", u"Player2", u"Red", u"Green", u"Blue"}) {
    EXPECT_FALSE(ReadValue(GAME_KEY_PATH, name));
  }
  EXPECT_EQ(skinPath[0], 0);
  EXPECT_EQ(BoardPicture(), ".........");
  EXPECT_EQ(gameState.scoreOne, 0);
  EXPECT_EQ(gameState.scoreTwo, 0);
  EXPECT_EQ(gridRed, 208);
  EXPECT_EQ(gridGreen, 22);
  EXPECT_EQ(gridBlue, 17);
}

TEST_F(SavedGame, ASavedGameIsOnDiskAndComesBackInTheNextRun) {
  // The characters stand for 1, 2, -1, 0, -2, 0, 1, 0, 2, which is the board line expected from
  // the probe below.
  SetBoard("OXo.x.O.X");
  gameState.scoreOne = 7;
  gameState.scoreTwo = -3;
  // These three are set away from their start values on purpose. The probe must still report
  // playing 0, player 1 and result -1, which shows that a save does not carry them.
  gameState.playing = 1;
  gameState.currentPlayer = 2;
  gameState.lastResult = 1;
  PressAndRelease(SAVE_BUTTON, ScreenSaveLoad);
  // Saving changes nothing in memory but the flags.
  EXPECT_EQ(BoardPicture(), "OXo.x.O.X");
  EXPECT_EQ(gameState.playing, 1);

  // Read while this process is still running, so the save has to be on disk by the time the
  // release returns, not only at exit.
  const std::string hive = ReadFile(device.root() / "Registry" / "HKEY_CURRENT_USER.reg");
  EXPECT_NE(hive.find("[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin]"),
            std::string::npos)
      << hive;
  EXPECT_NE(hive.find("\"Player1\"=dword:00000007"), std::string::npos) << hive;

  // A new run starts between games with player one to move, the saved board and scores in place.
  EXPECT_EQ(RunProbe(device.root()),
            "board 1 2 -1 0 -2 0 1 0 2 scores 7 -3 grid 208 22 17 playing 0 player 1 result -1\n");
}

TEST_F(SavedGame, EveryCellAndBothScoresAreStoredAsDwordsAndNothingElseIsWritten) {
  // Covers marks, previews, empty cells and a 7 that the game itself would not place; a save must
  // write that one through unchanged too.
  SetBoard("OX.ox.7..");
  gameState.scoreOne = 2147483647;
  gameState.scoreTwo = 0;
  SaveGame();
  for (int cell = 0; cell < 9; ++cell) {
    const auto value = ReadValue(GAME_KEY_PATH, CELL_NAMES[cell]);
    ASSERT_TRUE(value) << "cell " << cell;
    EXPECT_EQ(value->type, REG_DWORD) << "cell " << cell;
    // The cast turns a negative cell into its two's complement: a preview of -1 is expected as
    // 0xFFFFFFFF.
    EXPECT_EQ(value->data, game_testing::DwordBytes(static_cast<DWORD>(gameState.board[cell])))
        << "cell " << cell;
  }
  const auto scoreOne = ReadValue(GAME_KEY_PATH, u"Player1");
  ASSERT_TRUE(scoreOne);
  EXPECT_EQ(scoreOne->type, REG_DWORD);
  EXPECT_EQ(scoreOne->data, game_testing::DwordBytes(0x7FFFFFFF));
  const auto scoreTwo = ReadValue(GAME_KEY_PATH, u"Player2");
  ASSERT_TRUE(scoreTwo);
  EXPECT_EQ(scoreTwo->data, game_testing::DwordBytes(0));
  for (const WCHAR* name : {u"Red", u"Green", u"Blue"}) EXPECT_FALSE(ReadValue(GAME_KEY_PATH, name));
  EXPECT_FALSE(ReadValue(FAMILY_KEY_PATH, u"GlobalSkinFile"));
}

TEST_F(SavedGame, APreviewIsStoredAsItsNegativeValueAndReloadsAsAPreview) {
  struct Case {
    const char* board;
    DWORD stored;
  };
  const Case cases[] = {{"OX...o...", 0xFFFFFFFFu}, {"OX...x...", 0xFFFFFFFEu}};
  for (const Case& c : cases) {
    game_testing::ResetGame();
    SetBoard(c.board);
    gameState.playing = 1;
    PressAndRelease(SAVE_BUTTON, ScreenSaveLoad);
    const auto value = ReadValue(GAME_KEY_PATH, u"5");
    ASSERT_TRUE(value) << c.board;
    EXPECT_EQ(value->type, REG_DWORD) << c.board;
    EXPECT_EQ(value->data, game_testing::DwordBytes(c.stored)) << c.board;

    // Emptied so that the preview can only come back from the store.
    SetBoard(".........");
    PressAndRelease(RELOAD_BUTTON, ScreenSaveLoad);
    EXPECT_EQ(BoardPicture(), c.board);
    EXPECT_EQ(gameState.playing, 1);
  }
}

TEST_F(SavedGame, AReloadPutsTheStoreInPlaceOverAnEmptyBoardAndPlays) {
  struct Case {
    const char* name;
    bool storeCells;
    bool storeScores;
    const char* boardAfter;
    LONG scoreOneAfter;
    LONG scoreTwoAfter;
  };
  const Case cases[] = {
      {"cells and scores", true, true, "XO.X.O...", 11, 12},
      {"only the scores", false, true, ".........", 11, 12},
      {"only the cells", true, false, "XO.X.O...", 0, 0},
      {"nothing stored", false, false, ".........", 0, 0},
  };
  const char* stored = "XO.X.O...";
  for (const Case& c : cases) {
    // Each case puts scores of 5 and 6 and another board in memory after the store is prepared.
    // Where the store has no value the result must be 0, so a reload that merely read over memory
    // would fail the second to fourth rows.
    game_testing::ResetGame();
    // Removes what the previous case stored. The first write creates the key again, and with
    // nothing to write the reload has to cope without it.
    RegDeleteKeyW(HKEY_CURRENT_USER, GAME_KEY_PATH);
    if (c.storeCells) {
      for (int cell = 0; cell < 9; ++cell) {
        const DWORD value = stored[cell] == 'O' ? 1 : stored[cell] == 'X' ? 2 : 0;
        WriteDword(GAME_KEY_PATH, CELL_NAMES[cell], value);
      }
    }
    if (c.storeScores) {
      WriteDword(GAME_KEY_PATH, u"Player1", 11);
      WriteDword(GAME_KEY_PATH, u"Player2", 12);
    }
    SetBoard("OOX.o....");
    gameState.scoreOne = 5;
    gameState.scoreTwo = 6;
    // Stays 2 in all four rows because each board that results has as many O as X, and equal
    // counts leave the turn alone.
    gameState.currentPlayer = 2;
    gameState.lastResult = 0;
    PressAndRelease(RELOAD_BUTTON, ScreenSaveLoad);
    EXPECT_EQ(BoardPicture(), c.boardAfter) << c.name;
    EXPECT_EQ(gameState.scoreOne, c.scoreOneAfter) << c.name;
    EXPECT_EQ(gameState.scoreTwo, c.scoreTwoAfter) << c.name;
    EXPECT_EQ(gameState.playing, 1) << c.name;
    // Whose turn it is and the last result belong to this run, not to the store.
    EXPECT_EQ(gameState.currentPlayer, 2) << c.name;
    EXPECT_EQ(gameState.lastResult, 0) << c.name;
    EXPECT_EQ(gameState.upperPressed, 0) << c.name;
    EXPECT_EQ(gameState.lowerPressed, 0) << c.name;
  }
}

// The store keeps no turn, so the marks on the reloaded board say whose it is; previews are no marks.
TEST_F(SavedGame, AReloadGivesTheMoveToThePlayerWithFewerMarks) {
  struct Case {
    const char* stored;
    LONG playerBefore;
    LONG playerAfter;
  };
  // "OXO" gives two O against one X, so the move goes from 1 to 2. In "OX.o" the preview is not
  // counted, the marks are equal and player 1 keeps the move.
  const Case cases[] = {
      {"OXO......", 1, 2}, {"XOX......", 2, 1}, {"OX.......", 2, 2},
      {"OX.o.....", 1, 1}, {"OOXOX....", 2, 2}, {".........", 2, 2},
  };
  for (const Case& c : cases) {
    game_testing::ResetGame();
    for (int cell = 0; cell < 9; ++cell) {
      const char mark = c.stored[cell];
      const DWORD value = mark == 'O' ? 1 : mark == 'X' ? 2 : mark == 'o' ? static_cast<DWORD>(-1) : 0;
      // All nine cells are written for each case, the empty ones as 0, so no mark of the previous
      // case survives.
      WriteDword(GAME_KEY_PATH, CELL_NAMES[cell], value);
    }
    gameState.currentPlayer = c.playerBefore;
    PressAndRelease(RELOAD_BUTTON, ScreenSaveLoad);
    EXPECT_EQ(BoardPicture(), c.stored) << c.stored;
    EXPECT_EQ(gameState.currentPlayer, c.playerAfter) << c.stored;
  }
}

TEST_F(SavedGame, OnlyAFourByteValueIsTakenWhateverItsType) {
  struct Case {
    const char* name;
    DWORD type;
    std::vector<BYTE> data;
    LONG scoreAfter;  // read over a score of 77
  };
  // Bytes are read with the lowest first: {1, 0, 0, 0x80} becomes 0x80000001, a negative score,
  // and "a" with its terminator is 61 00 00 00 in hex, which is 97. Two, zero and eight bytes are
  // all refused, and the 77 in memory stays.
  const Case cases[] = {
      {"a dword", REG_DWORD, game_testing::DwordBytes(300), 300},
      {"four bytes of binary", REG_BINARY, {1, 0, 0, 0x80}, static_cast<LONG>(0x80000001u)},
      {"a one-letter string with its terminator", REG_SZ, game_testing::WideBytes(u"a", true), 97},
      {"two bytes", REG_BINARY, {5, 0}, 77},
      {"no bytes", REG_BINARY, {}, 77},
      {"a quadword", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, 77},
      {"a longer string", REG_SZ, game_testing::WideBytes(u"300", true), 77},
  };
  for (const Case& c : cases) {
    game_testing::ResetGame();
    WriteValue(GAME_KEY_PATH, u"Player1", c.type, c.data);
    WriteDword(GAME_KEY_PATH, u"Player2", 9);
    gameState.scoreOne = 77;
    LoadSavedGame();
    EXPECT_EQ(gameState.scoreOne, c.scoreAfter) << c.name;
    EXPECT_EQ(gameState.scoreTwo, 9) << c.name << ": the next read goes on";
  }
}

// The components are not cut to a byte: 300 stays 300 and 0xFFFFFFFF becomes -1. Blue has no
// stored value and keeps its start value.
TEST_F(SavedGame, GridColourComponentsAreReadAsWholeValues) {
  WriteDword(GAME_KEY_PATH, u"Red", 300);
  WriteDword(GAME_KEY_PATH, u"Green", 0xFFFFFFFFu);
  LoadSavedGame();
  EXPECT_EQ(gridRed, 300);
  EXPECT_EQ(gridGreen, -1);
  EXPECT_EQ(gridBlue, 17);
}

TEST_F(SavedGame, TheBarSkinPathIsAlwaysTerminatedWithinItsHundredCharacters) {
  const std::u16string ninetyNine(99, u'p');
  const std::u16string hundred(100, u'p');
  struct Case {
    const char* name;
    bool stored;
    DWORD type;
    std::vector<BYTE> data;
    std::u16string path;
  };
  // The buffer holds 100 characters, or 200 bytes. 99 characters with their terminator fill it
  // exactly. 100 with a terminator need 202 bytes and leave the path empty. 100 without one fit,
  // but the last gives way to the terminator, so 99 remain.
  const Case cases[] = {
      {"no value", false, REG_SZ, {}, u""},
      {"an empty string", true, REG_SZ, game_testing::WideBytes(u"", true), u""},
      {"a path", true, REG_SZ, game_testing::WideBytes(u"\\home\\ana\\bar.png", true),
       u"\\home\\ana\\bar.png"},
      {"99 characters fill it", true, REG_SZ, game_testing::WideBytes(ninetyNine, true), ninetyNine},
      {"100 characters do not fit", true, REG_SZ, game_testing::WideBytes(hundred, true), u""},
      {"200 bytes without a terminator", true, REG_SZ, game_testing::WideBytes(hundred, false),
       ninetyNine},
  };
  for (const Case& c : cases) {
    game_testing::ResetGame();
    // The game key lies inside the family key, and RegDeleteKeyW does not delete a key that still
    // has subkeys, so the inner one goes first.
    RegDeleteKeyW(HKEY_CURRENT_USER, GAME_KEY_PATH);
    RegDeleteKeyW(HKEY_CURRENT_USER, FAMILY_KEY_PATH);
    if (c.stored) WriteValue(FAMILY_KEY_PATH, u"GlobalSkinFile", c.type, c.data);
    ReadBarSkinPath();
    EXPECT_EQ(skinPath[SKIN_PATH_LENGTH - 1], 0) << c.name;
    // The string is built up to the first zero, which is why the terminator in the last place is
    // checked before it.
    EXPECT_EQ(std::u16string(skinPath), c.path) << c.name;
    EXPECT_TRUE(game_testing::KeyExists(FAMILY_KEY_PATH)) << c.name;
  }
}

}  // namespace
