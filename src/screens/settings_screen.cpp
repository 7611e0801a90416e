// The settings screen: the score reset button and the about text.
#include "game/content_input.h"
#include "game/game_state.h"
#include "screens/screen_layout.h"
#include "screens/screen_painters.h"
#include "screens/screen_parts.h"

namespace {
// Draws the settings screen: one button, and below it a text with the system version that
// InitScreens stored in osVersion.
constexpr int ABOUT_CHARACTERS = 200;
}

void PaintSettingsScreen(HDC dc) {
  PaintScreenBackground(dc, u"Settings");
  PaintButton(dc, upperButtonRect, gameState.upperPressed);
  PaintButtonLabel(dc, upperButtonRect, u"Reset scores?");

  // The fixed text takes 110 characters and three numbers at most 11 each, so 143 of the 200 are
  // used at worst.
  WCHAR about[ABOUT_CHARACTERS];
  StringCchPrintfW(about, ABOUT_CHARACTERS,
                   u"Glimmerfold - Trellin\r\nVersion 0.26\r\nOS: %d.%d Build %d\r\n"
                   u"Design and graphics by orvex\r\n\u00A9 orvex. All rights reserved.",
                   osVersion.dwMajorVersion, osVersion.dwMinorVersion, osVersion.dwBuildNumber);
  DrawTextW(dc, about, -1, &aboutRect, DT_NOCLIP | DT_CENTER);
}
