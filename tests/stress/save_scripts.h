// Scripts that play a game and save it, for the suites that watch what a save does to the hive.
#pragma once

#include <string>

#include "game_script.h"

namespace stress {

// "New game" and "Load game" on the home screen.
inline const std::string NEW_GAME = game_script::Tap(game_script::LOWER_BUTTON);
inline const std::string LOAD_GAME = game_script::Tap(game_script::UPPER_BUTTON);

// `firstButton`, a mark in cell `cell`, then "Save game?" on the SAVE screen, and quit.
std::string PlayAndSave(const std::string& firstButton, int cell);

}  // namespace stress
