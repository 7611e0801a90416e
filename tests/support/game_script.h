// Where a finger goes on the game's screen, written as lines of a headless script.
#pragma once

#include <initializer_list>
#include <string>

namespace app_tests {

struct Spot {
  int x;
  int y;
};

// The middle of board cell 0..8, counted row by row from the top left.
constexpr Spot CellCentre(int cell) { return {80 + 160 * (cell % 3), 100 + 160 * (cell / 3)}; }
inline constexpr Spot UPPER_BUTTON{240, 190};
inline constexpr Spot LOWER_BUTTON{240, 290};
// Tabs 0..3 (HOME, SETTINGS, SAVE, SCORES) along the bar at the bottom of a 640-row screen.
constexpr Spot TabCentre(int tab) { return {60 + 120 * tab, 600}; }
// A release here, in the strip along the top, quits.
inline constexpr Spot EXIT_STRIP{10, 10};

inline std::string At(Spot spot) { return std::to_string(spot.x) + " " + std::to_string(spot.y) + "\n"; }
inline std::string Down(Spot spot) { return "down " + At(spot); }
inline std::string Move(Spot spot) { return "move " + At(spot); }
inline std::string Up(Spot spot) { return "up " + At(spot); }
inline std::string Tap(Spot spot) { return Down(spot) + Up(spot); }
inline std::string TapCells(std::initializer_list<int> cells) {
  std::string taps;
  for (int cell : cells) taps += Tap(CellCentre(cell));
  return taps;
}
inline std::string Snap(const std::string& name) { return "snap " + name + ".png\n"; }
inline const std::string QUIT = Up(EXIT_STRIP);

}  // namespace app_tests
