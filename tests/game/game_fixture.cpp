// Puts the program's globals back to how a fresh run starts, with the layout the window set-up makes.
#include "game_fixture.h"

#include <stdexcept>

#include "game/bar_skin_path.h"
#include "game/content_input.h"
#include "game/game_state.h"
#include "game/saved_game.h"

namespace game_testing {

namespace {

// Gives the tests a known starting state for the program's globals, a text form for the board, and
// a real window that records repaint requests. Boards go in through SetBoard and come out through
// BoardPicture, whose two character mappings must stay inverse to each other. The points and
// rectangles share one layout, so a change to the grid has to be made in both.
LONG CellFromCharacter(char character) {
  switch (character) {
    case '.': return CellEmpty;
    case 'O': return CellPlayerOne;
    case 'X': return CellPlayerTwo;
    case 'o': return CellPreviewOne;
    case 'x': return CellPreviewTwo;
    default:
      // '7' becomes 7; '0' to '2' are refused like other unknown characters, so a mistyped picture
      // stops the test.
      if (character >= '3' && character <= '9') return character - '0';
      throw std::invalid_argument(std::string("not a cell: ") + character);
  }
}

char CharacterFromCell(LONG cell) {
  switch (cell) {
    case CellEmpty: return '.';
    case CellPlayerOne: return 'O';
    case CellPlayerTwo: return 'X';
    case CellPreviewOne: return 'o';
    case CellPreviewTwo: return 'x';
    // Reading must not throw, so an unexpected value shows as '?', which no picture accepted by
    // SetBoard can contain.
    default: return cell >= 3 && cell <= 9 ? static_cast<char>('0' + cell) : '?';
  }
}

}  // namespace

void ResetGame() {
  // Replaces the whole record first, so flags and scores left by an earlier test go too.
  gameState = GameState{};
  gameState.currentPlayer = 1;
  gameState.lastResult = ResultNone;
  gridRed = 208;
  gridGreen = 22;
  gridBlue = 17;
  for (WCHAR& character : skinPath) character = 0;

  const int columns[3][2] = {{20, 140}, {180, 300}, {340, 460}};
  const int rows[3][2] = {{40, 160}, {200, 320}, {360, 480}};
  for (int cell = 0; cell < 9; ++cell) {
    // Cell 5 takes column 2 and row 1, giving 340, 200, 460, 320; neighbouring cells are 40 pixels
    // apart.
    SetRect(&cellRects[cell], columns[cell % 3][0], rows[cell / 3][0], columns[cell % 3][1],
            rows[cell / 3][1]);
  }
  // Overlaps the bottom of cell 1, which ends at 160; release tests rely on that.
  SetRect(&upperButtonRect, 120, 150, 360, 230);
  SetRect(&lowerButtonRect, 120, 250, 360, 330);
}

void SetBoard(const std::string& picture) {
  // Checked before the loop, which indexes nine characters.
  if (picture.size() != 9) throw std::invalid_argument("a board has nine cells: " + picture);
  for (int cell = 0; cell < 9; ++cell) gameState.board[cell] = CellFromCharacter(picture[cell]);
}

std::string BoardPicture() {
  std::string picture;
  for (const LONG cell : gameState.board) picture += CharacterFromCell(cell);
  return picture;
}

// Cell 5 gives {400, 260}; 80 and 100 are the middle of cell 0.
POINT CellCentre(int cell) { return POINT{80 + 160 * (cell % 3), 100 + 160 * (cell / 3)}; }

LPARAM Packed(LONG x, LONG y) {
  return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

TestWindow::TestWindow() {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = u"GameTestWindow";
  RegisterClassW(&windowClass);  // already there after the first test
  // Shown, since only a visible window keeps the update region a repaint request leaves.
  window_ = CreateWindowExW(0, u"GameTestWindow", u"game test", WS_VISIBLE, 0, 0, 480, 640, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) throw std::runtime_error("the test window could not be made");
  // Drops the region left by creating and showing the window, so the first request seen comes from
  // a test.
  ValidateRect(window_, nullptr);
}

TestWindow::~TestWindow() { DestroyWindow(window_); }

bool TestWindow::TakeRepaintRequest() {
  RECT update;
  if (!GetUpdateRect(window_, &update, FALSE)) return false;
  RECT client;
  GetClientRect(window_, &client);
  ValidateRect(window_, nullptr);
  // A smaller region is taken away as well, but counts as false.
  return EqualRect(&update, &client) != 0;
}

}  // namespace game_testing
