// The saved game and the grid colour in the registry.
#pragma once

#include "platform.h"

// The grid colour, set outside the program; the brush uses the low byte of each.
extern LONG gridRed;
extern LONG gridGreen;
extern LONG gridBlue;

// Reads the stored cells, scores and grid colour over what is in memory; a missing value keeps
// what is there.
void LoadSavedGame();

// Writes the board and both scores.
void SaveGame();
