// The scores screen: each player's games won.
#include "game/game_state.h"
#include "screens/screen_layout.h"
#include "screens/screen_painters.h"
#include "screens/screen_parts.h"

namespace {
// Draws both scores into the same rectangle, one aligned left and one right, in the font and
// colour that PaintScreenBackground leaves selected.
constexpr int TEXT_CHARACTERS = 100;
}

void PaintScoresScreen(HDC dc) {
  PaintScreenBackground(dc, u"Current Scores");
  WCHAR text[TEXT_CHARACTERS];
  StringCchPrintfW(text, TEXT_CHARACTERS, u"Player one:\r\n %d", gameState.scoreOne);
  DrawTextW(dc, text, -1, &scoresRect, DT_NOCLIP);
  // The space follows the number here, mirroring the leading space in the left column.
  StringCchPrintfW(text, TEXT_CHARACTERS, u"Player two:\r\n%d ", gameState.scoreTwo);
  DrawTextW(dc, text, -1, &scoresRect, DT_NOCLIP | DT_RIGHT);
}
