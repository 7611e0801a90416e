// What a press, move or release above the tab bar does on each screen.
#include "game/content_input.h"

#include "game/game_rules.h"
#include "game/game_state.h"
#include "game/saved_game.h"
#include "shared/app_state.h"

RECT upperButtonRect;
RECT lowerButtonRect;

namespace {

// x and y are unsigned halves, so a point left of or above the window lies in no rectangle.
POINT UnpackPoint(LPARAM point) { return POINT{LOWORD(point), HIWORD(point)}; }

bool InUpperButton(POINT point) { return PtInRect(&upperButtonRect, point) != 0; }
bool InLowerButton(POINT point) { return PtInRect(&lowerButtonRect, point) != 0; }

void RequestRepaint() { InvalidateRect(mainWindow, nullptr, FALSE); }

void PressButtons(POINT point) {
  if (InUpperButton(point)) gameState.upperPressed = 1;
  if (InLowerButton(point)) gameState.lowerPressed = 1;
}

void ReleaseOnHome(POINT point) {
  if (gameState.playing == 1) {
    PlayTurn(point.x, point.y);
    return;
  }
  if (InUpperButton(point)) {
    GiveTurnByBoard();
    gameState.playing = 1;
  }
  if (InLowerButton(point)) {
    EmptyBoard();
    gameState.scoreOne = 0;
    gameState.scoreTwo = 0;
    gameState.playing = 1;
  }
}

void ReleaseOnSaveLoad(POINT point) {
  if (InUpperButton(point)) SaveGame();
  if (InLowerButton(point)) {
    // Cleared first, so that whatever the store lacks comes back empty or 0.
    EndGame(-1);
    gameState.scoreOne = 0;
    gameState.scoreTwo = 0;
    LoadSavedGame();
    GiveTurnByBoard();
    gameState.playing = 1;
  }
}

void ReleaseOnSettings(POINT point) {
  if (InUpperButton(point)) {
    EndGame(-1);
    gameState.scoreOne = 0;
    gameState.scoreTwo = 0;
    gameState.playing = 1;
  }
}

}  // namespace

void OnContentPress(LPARAM point, ScreenId screen) {
  const POINT at = UnpackPoint(point);
  switch (screen) {
    case ScreenHome:
      if (gameState.playing == 1) {
        UpdatePreview(at.x, at.y);
      } else {
        PressButtons(at);
      }
      break;
    case ScreenSettings:
    case ScreenSaveLoad:
      PressButtons(at);
      break;
    default:
      break;
  }
  RequestRepaint();
}

void OnContentMove(LPARAM point, ScreenId screen) {
  const POINT at = UnpackPoint(point);
  switch (screen) {
    case ScreenHome:
      // Between games the pressed look of the Home buttons does not follow the finger.
      if (gameState.playing == 1) UpdatePreview(at.x, at.y);
      break;
    case ScreenSettings:
    case ScreenSaveLoad:
      if (InUpperButton(at)) {
        gameState.upperPressed = 1;
        gameState.lowerPressed = 0;
      }
      if (InLowerButton(at)) {
        gameState.lowerPressed = 1;
        gameState.upperPressed = 0;
      }
      break;
    default:
      break;
  }
  // No repaint: the frame timer shows the change with the next frame.
}

void OnContentRelease(LPARAM point, ScreenId screen) {
  const POINT at = UnpackPoint(point);
  switch (screen) {
    case ScreenHome:
      ReleaseOnHome(at);
      break;
    case ScreenSaveLoad:
      ReleaseOnSaveLoad(at);
      break;
    case ScreenSettings:
      ReleaseOnSettings(at);
      break;
    default:
      break;
  }
  gameState.upperPressed = 0;
  gameState.lowerPressed = 0;
  RequestRepaint();
}
