// The rules: the preview under the finger, placing a mark, three in a row, a full board.
#include "game/game_rules.h"

#include "game/game_state.h"

namespace {

// A line is found by comparing pairs of cells with an anchor cell, group by group in this order.
struct WinGroup {
  int anchor;
  int pairCount;
  int pairs[4][2];
};

const WinGroup WIN_GROUPS[] = {
    {0, 2, {{1, 2}, {3, 6}}},
    {8, 2, {{2, 5}, {7, 6}}},
    {4, 4, {{0, 8}, {1, 7}, {2, 6}, {3, 5}}},
};

bool IsPreview(LONG cell) { return cell == CellPreviewOne || cell == CellPreviewTwo; }

bool IsUnder(int cell, LONG x, LONG y) { return PtInRect(&cellRects[cell], POINT{x, y}) != 0; }

// A stored score may already be the largest 32-bit value: wrap instead of overflowing.
LONG AddOne(LONG score) { return static_cast<LONG>(static_cast<DWORD>(score) + 1u); }

void TestLines() {
  for (const WinGroup& group : WIN_GROUPS) {
    const LONG value = gameState.board[group.anchor];
    if (value == CellEmpty) continue;
    for (int pair = 0; pair < group.pairCount; ++pair) {
      if (gameState.board[group.pairs[pair][0]] == value &&
          gameState.board[group.pairs[pair][1]] == value) {
        gameState.lastResult = value;
        EndGame(value);
        break;
      }
    }
  }
}

void TestFullBoard() {
  for (const LONG cell : gameState.board) {
    if (cell == CellEmpty) return;
  }
  gameState.lastResult = ResultDraw;
  gameState.playing = 0;
  EmptyBoard();
}

}  // namespace

void EmptyBoard() {
  for (LONG& cell : gameState.board) cell = CellEmpty;
}

void EndGame(LONG winner) {
  // Only the two players are credited: a line of any other stored value ends the game unscored.
  if (winner == CellPlayerOne) {
    gameState.scoreOne = AddOne(gameState.scoreOne);
  } else if (winner == CellPlayerTwo) {
    gameState.scoreTwo = AddOne(gameState.scoreTwo);
  }
  gameState.playing = 0;
  EmptyBoard();
}

void GiveTurnByBoard() {
  int marksOne = 0;
  int marksTwo = 0;
  for (const LONG cell : gameState.board) {
    if (cell == CellPlayerOne) ++marksOne;
    if (cell == CellPlayerTwo) ++marksTwo;
  }
  if (marksOne == marksTwo + 1) gameState.currentPlayer = CellPlayerTwo;
  if (marksTwo == marksOne + 1) gameState.currentPlayer = CellPlayerOne;
}

void UpdatePreview(LONG x, LONG y) {
  for (LONG& cell : gameState.board) {
    if (IsPreview(cell)) cell = CellEmpty;
  }
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    if (IsUnder(cell, x, y) && gameState.board[cell] == CellEmpty) {
      gameState.board[cell] = -gameState.currentPlayer;
    }
  }
}

void PlayTurn(LONG x, LONG y) {
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    LONG& value = gameState.board[cell];
    if (IsUnder(cell, x, y) && (value == CellEmpty || IsPreview(value))) {
      value = gameState.currentPlayer;
      gameState.currentPlayer = gameState.currentPlayer == 1 ? 2 : 1;
    }
  }
  TestLines();
  TestFullBoard();
}
