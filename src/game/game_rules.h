// The rules: the preview under the finger, placing a mark, three in a row, a full board.
#pragma once

#include "platform.h"

// Credits `winner` (1 or 2; -1 credits nobody), ends the game and empties the board.
void EndGame(LONG winner);

// Sets every cell to CellEmpty.
void EmptyBoard();

// A saved game keeps no turn: gives it to X when the board holds one more O than X, to O when it
// holds one more X than O, and otherwise leaves it where it is.
void GiveTurnByBoard();

// Moves the current player's preview to the empty cell under (x, y), or removes it.
void UpdatePreview(LONG x, LONG y);

// Places the current player's mark under (x, y), then looks for a line and for a full board.
void PlayTurn(LONG x, LONG y);
