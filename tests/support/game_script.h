// Lines of a headless script: where a finger goes on the game's screen, and the script's other
// steps, for every suite that runs the game headless.
#pragma once

#include <initializer_list>
#include <string>

namespace game_script {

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
// A release here, in the strip along the top, quits; so does one in the strip's middle.
inline constexpr Spot EXIT_STRIP{10, 10};
inline constexpr Spot EXIT_STRIP_MIDDLE{240, 20};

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
// A snapshot to NAME.png; NAME may be a whole path without its ".png".
inline std::string Snap(const std::string& name) { return "snap " + name + ".png\n"; }
// The virtual clock moved on by `milliseconds`.
inline std::string Wait(int milliseconds) { return "wait " + std::to_string(milliseconds) + "\n"; }
// Real time let pass, for the services outside the program.
inline std::string Sleep(int milliseconds) { return "sleep " + std::to_string(milliseconds) + "\n"; }
inline std::string Tilt() { return "tilt\n"; }
inline const std::string QUIT = Up(EXIT_STRIP);

}  // namespace game_script
