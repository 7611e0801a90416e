// Scripts that play a game and save it, for the suites that watch what a save does to the hive.
#pragma once

#include <string>

namespace stress {

// "New game" and "Load game" on the home screen.
inline const char* const NEW_GAME = "down 240 290\nup 240 290\n";
inline const char* const LOAD_GAME = "down 240 190\nup 240 190\n";

// `firstButton`, a mark in cell `cell`, then "Save game?" on the SAVE screen, and quit.
std::string PlayAndSave(const char* firstButton, int cell);

}  // namespace stress
