// Scripts that play a game and save it, for the suites that watch what a save does to the hive.
#include "save_scripts.h"

namespace stress {

std::string PlayAndSave(const char* firstButton, int cell) {
  const std::string point = std::to_string(80 + 160 * (cell % 3)) + " " + std::to_string(100 + 160 * (cell / 3));
  return std::string(firstButton) + "down " + point + "\nup " + point +
         "\ndown 300 600\nup 300 600\ndown 240 190\nup 240 190\nup 240 20\n";
}

}  // namespace stress
