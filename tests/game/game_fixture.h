// Puts the program's globals back to how a fresh run starts, with the layout the window set-up makes.
#pragma once

#include <string>

#include "platform.h"

namespace game_testing {

// The game record, grid colour and bar skin path at their start values; the cell and button
// rectangles as the screen layout sets them.
void ResetGame();

// A board written as nine characters, row by row: '.' empty, 'O' and 'X' the two marks, 'o' and
// 'x' their previews, a digit 3 to 9 for that value as read from a store written elsewhere.
void SetBoard(const std::string& picture);
std::string BoardPicture();

// A point inside each cell, and the packed form of any point, as a pointer message carries it.
POINT CellCentre(int cell);
LPARAM Packed(LONG x, LONG y);

// A hidden window of a test class standing in for the program's window, to see its repaint
// requests. It must not outlive the device it was made on.
class TestWindow {
 public:
  TestWindow();
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND handle() const { return window_; }
  // Whether a repaint of the whole window was asked for since the last call; the request is
  // then taken away, as a paint would.
  bool TakeRepaintRequest();

 private:
  HWND window_;
};

}  // namespace game_testing
