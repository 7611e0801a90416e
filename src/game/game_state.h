// The game's one record: the board, whose turn it is, the last result, the scores, the button flags.
#pragma once

#include "platform.h"

inline constexpr int BOARD_CELLS = 9;

// What a cell holds; a board read from a store written elsewhere may hold any other value too.
enum CellValue : LONG {
  CellEmpty = 0,
  CellPlayerOne = 1,
  CellPlayerTwo = 2,
  CellPreviewOne = -1,
  CellPreviewTwo = -2,
};

// The outcome of the last finished game; 1 or 2 is the winner.
enum GameResult : LONG {
  ResultNone = -1,
  ResultDraw = 0,
};

// Every field is 32 bits, as the store and the painters expect.
struct GameState {
  LONG board[BOARD_CELLS];  // index 0 top left, row by row
  LONG currentPlayer;       // 1 (O) or 2 (X)
  LONG lastResult;          // a GameResult
  LONG scoreOne;
  LONG scoreTwo;
  LONG playing;  // 1 while a game is on the board
  LONG upperPressed;
  LONG lowerPressed;
};

extern GameState gameState;

// Set by the screen layout when the window is created: 120-pixel squares with 40-pixel gaps.
extern RECT cellRects[BOARD_CELLS];
