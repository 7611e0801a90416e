// What the screen painters share: the background and title, and the two buttons.
#include "screens/screen_parts.h"

#include "screens/game_skin.h"
#include "screens/screen_layout.h"

void PaintScreenBackground(HDC dc, LPCWSTR title) {
  SelectObject(gameSkinDC, gameSkinImage);
  // Without a skin the frame is made black, so that nothing of an earlier frame shows through.
  if (gameSkinImage == nullptr) {
    FillRect(dc, &clientRect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  } else {
    StretchBlt(dc, 0, 0, clientRect.right, clientRect.bottom, gameSkinDC, SKIN_BACKGROUND_X,
               SKIN_BACKGROUND_Y, SKIN_BACKGROUND_WIDTH, SKIN_BACKGROUND_HEIGHT, SRCCOPY);
  }
  SelectObject(dc, titleFont);
  SetTextColor(dc, 0x00FFFFFF);
  DrawTextW(dc, title, -1, &clientRect, DT_NOCLIP | DT_CENTER);
}

void PaintButton(HDC dc, const RECT& rect, LONG pressed) {
  TransparentImage(dc, rect.left, rect.top, BUTTON_WIDTH, BUTTON_HEIGHT, gameSkinDC,
                   pressed ? SKIN_BUTTON_PRESSED_X : SKIN_BUTTON_X, SKIN_BUTTON_Y,
                   SKIN_BUTTON_WIDTH, SKIN_BUTTON_HEIGHT, GAME_SKIN_KEY);
}

void PaintButtonLabel(HDC dc, RECT& rect, LPCWSTR label) {
  DrawTextW(dc, label, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}
