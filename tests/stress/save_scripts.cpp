// Scripts that play a game and save it, for the suites that watch what a save does to the hive.
#include "save_scripts.h"

namespace stress {

using namespace game_script;

std::string PlayAndSave(const std::string& firstButton, int cell) {
  return firstButton + Tap(CellCentre(cell)) + Tap(TabCentre(2)) + Tap(UPPER_BUTTON) + Up(EXIT_STRIP_MIDDLE);
}

}  // namespace stress
