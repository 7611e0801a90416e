// What the screen painters draw with, made once when the window is created.
#include "screens/screen_layout.h"

#include "game/content_input.h"
#include "game/game_state.h"
#include "game/saved_game.h"
#include "screens/ui_font.h"
#include "shared/app_state.h"

RECT clientRect;
HFONT titleFont = nullptr;
HBRUSH gridBrush = nullptr;
HDC gameSkinDC = nullptr;
HBITMAP gameSkinImage = nullptr;
RECT statusRect;
RECT scoresRect;
RECT aboutRect;
OSVERSIONINFOW osVersion;

namespace {
constexpr int SKIN_PATH_CHARACTERS = 100;
}

void InitScreens(HWND window, HDC dc, RECT rect) {
  mainWindow = window;
  titleFont = CreateUiFont(30, FALSE, FALSE);
  clientRect = rect;
  gameSkinDC = CreateCompatibleDC(dc);

  // "skin.png" beside the executable. A path that is missing or cut short would name some other
  // file, so then there is no skin.
  WCHAR skinFile[SKIN_PATH_CHARACTERS];
  const DWORD pathLength = GetModuleFileNameW(nullptr, skinFile, SKIN_PATH_CHARACTERS);
  gameSkinImage = nullptr;
  if (pathLength > 0 && pathLength < SKIN_PATH_CHARACTERS) {
    WCHAR* lastBackslash = wcsrchr(skinFile, u'\\');
    if (lastBackslash != nullptr) lastBackslash[1] = 0;
    if (StringCchCatW(skinFile, SKIN_PATH_CHARACTERS, u"skin.png") == S_OK)
      gameSkinImage = SHLoadImageFile(skinFile);
  }

  SetRect(&cellRects[0], 20, 40, 140, 160);
  SetRect(&cellRects[1], 180, 40, 300, 160);
  SetRect(&cellRects[2], 340, 40, 460, 160);
  SetRect(&cellRects[3], 20, 200, 140, 320);
  SetRect(&cellRects[4], 180, 200, 300, 320);
  SetRect(&cellRects[5], 340, 200, 460, 320);
  SetRect(&cellRects[6], 20, 360, 140, 480);
  SetRect(&cellRects[7], 180, 360, 300, 480);
  SetRect(&cellRects[8], 340, 360, 460, 480);
  SetRect(&upperButtonRect, 120, 150, 360, 230);
  SetRect(&lowerButtonRect, 120, 250, 360, 330);
  SetRect(&statusRect, 20, rect.bottom - 155, 460, rect.bottom);
  SetRect(&scoresRect, 20, 40, 460, 200);
  SetRect(&aboutRect, 20, rect.bottom - 250, 460, rect.bottom);

  LoadSavedGame();

  osVersion.dwOSVersionInfoSize = sizeof(osVersion);
  GetVersionExW(&osVersion);

  // Only the low byte of each stored component counts; made after the load for its colour.
  gridBrush = CreateSolidBrush(static_cast<COLORREF>((gridRed & 0xFF) | ((gridGreen & 0xFF) << 8) |
                                                     ((gridBlue & 0xFF) << 16)));
}
