// The game's one record and the rectangles of its nine cells.
#include "game/game_state.h"

GameState gameState = {
    .board = {CellEmpty, CellEmpty, CellEmpty, CellEmpty, CellEmpty, CellEmpty, CellEmpty,
              CellEmpty, CellEmpty},
    .currentPlayer = 1,
    .lastResult = ResultNone,
    .scoreOne = 0,
    .scoreTwo = 0,
    .playing = 0,
    .upperPressed = 0,
    .lowerPressed = 0,
};

RECT cellRects[BOARD_CELLS];
