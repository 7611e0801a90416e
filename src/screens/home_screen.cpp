// The board screen: the game in progress, or the two buttons between games.
#include "game/content_input.h"
#include "game/game_state.h"
#include "screens/game_skin.h"
#include "screens/screen_layout.h"
#include "screens/screen_painters.h"
#include "screens/screen_parts.h"

namespace {

// Draws the home screen in one of three forms, chosen from gameState at each paint: the running
// game, the two starting buttons, or the result of the last game with the buttons.
// PaintScreenBackground has to run first, since it selects the skin into gameSkinDC and sets the
// title font and white text that the later draws rely on.
constexpr int TEXT_CHARACTERS = 100;

// The four board lines, between the columns and between the rows.
constexpr RECT BOARD_LINES[] = {
    {152, 30, 168, 485},
    {312, 30, 328, 485},
    {0, 332, 480, 348},
    {0, 172, 480, 188},
};

// Lines go first, then the status texts, then the marks. On a frame 640 high statusRect starts at
// 485, just where the upright lines end.
void PaintBoard(HDC dc) {
  SelectObject(dc, gridBrush);
  for (const RECT& line : BOARD_LINES) RoundRect(dc, line.left, line.top, line.right, line.bottom, 10, 10);

  WCHAR text[TEXT_CHARACTERS];
  StringCchPrintfW(text, TEXT_CHARACTERS, u"%d", gameState.scoreOne);
  DrawTextW(dc, text, -1, &statusRect, DT_NOCLIP);
  StringCchPrintfW(text, TEXT_CHARACTERS, u"%d", gameState.scoreTwo);
  DrawTextW(dc, text, -1, &statusRect, DT_NOCLIP | DT_RIGHT);
  StringCchPrintfW(text, TEXT_CHARACTERS, u"Player %d's turn", gameState.currentPlayer);
  DrawTextW(dc, text, -1, &statusRect, DT_NOCLIP | DT_CENTER);

  for (int i = 0; i < BOARD_CELLS; ++i) {
    int sourceX, sourceY;
    switch (gameState.board[i]) {
      case CellPlayerOne: sourceX = SKIN_PLAYER_ONE_X; sourceY = SKIN_PLAYER_ONE_Y; break;
      case CellPlayerTwo: sourceX = SKIN_PLAYER_TWO_X; sourceY = SKIN_PLAYER_TWO_Y; break;
      case CellPreviewOne: sourceX = SKIN_PREVIEW_ONE_X; sourceY = SKIN_PREVIEW_ONE_Y; break;
      case CellPreviewTwo: sourceX = SKIN_PREVIEW_TWO_X; sourceY = SKIN_PREVIEW_TWO_Y; break;
      // An empty cell skips the draw, so sourceX and sourceY are never read unset.
      default: continue;
    }
    TransparentImage(dc, cellRects[i].left, cellRects[i].top, SKIN_MARK_SIZE, SKIN_MARK_SIZE,
                     gameSkinDC, sourceX, sourceY, SKIN_MARK_SIZE, SKIN_MARK_SIZE, GAME_SKIN_KEY);
  }
}

LPCWSTR ResultLabel(LONG result) {
  if (result == 1) return u"O Wins! Play again?";
  if (result == 2) return u"X Wins! Play again?";
  // Any value other than 1 or 2 reads as a draw; the caller has already ruled out ResultNone.
  return u"Draw! Play again?";
}

}  // namespace

void PaintHomeScreen(HDC dc) {
  PaintScreenBackground(dc, u"Trellin");
  // A running game wins over any lastResult still stored.
  if (gameState.playing) {
    PaintBoard(dc);
  } else if (gameState.lastResult == ResultNone) {
    PaintButton(dc, upperButtonRect, gameState.upperPressed);
    PaintButtonLabel(dc, upperButtonRect, u"Load game");
    PaintButton(dc, lowerButtonRect, gameState.lowerPressed);
    PaintButtonLabel(dc, lowerButtonRect, u"New game");
  } else {
    PaintButton(dc, upperButtonRect, gameState.upperPressed);
    PaintButton(dc, lowerButtonRect, gameState.lowerPressed);
    PaintButtonLabel(dc, lowerButtonRect, u"New game");
    // The result serves as the upper button's label, drawn after the image that would cover it.
    PaintButtonLabel(dc, upperButtonRect, ResultLabel(gameState.lastResult));
  }
}
