// The save and load screen: its two buttons.
#include "game/content_input.h"
#include "game/game_state.h"
#include "screens/screen_painters.h"
#include "screens/screen_parts.h"

// Draws the save and load screen: background first, because it selects the skin for the buttons,
// then each label over its own button image.
void PaintSaveLoadScreen(HDC dc) {
  PaintScreenBackground(dc, u"Save/Load");
  PaintButton(dc, upperButtonRect, gameState.upperPressed);
  PaintButtonLabel(dc, upperButtonRect, u"Save game?");
  PaintButton(dc, lowerButtonRect, gameState.lowerPressed);
  PaintButtonLabel(dc, lowerButtonRect, u"Reload game?");
}
