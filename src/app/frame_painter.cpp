// Draws one whole frame off screen and copies it to the window in one step.
#include "app/frame_painter.h"

#include "screens/screen_painters.h"
#include "shared/app_state.h"
#include "tabbar/pointer_routing.h"
#include "tabbar/tab_bar_painter.h"

void PaintFrame(HWND window) {
  PAINTSTRUCT paint;
  HDC paintDC = BeginPaint(window, &paint);
  HDC frameDC = CreateCompatibleDC(paintDC);
  HBITMAP frameBitmap = CreateCompatibleBitmap(paintDC, screenWidth, screenHeight);

  // Without a frame to draw into, the window keeps its last picture until the next paint.
  if (frameDC == nullptr || frameBitmap == nullptr) {
    if (frameBitmap != nullptr) DeleteObject(frameBitmap);
    if (frameDC != nullptr) DeleteDC(frameDC);
    EndPaint(window, &paint);
    return;
  }

  HGDIOBJ previousBitmap = SelectObject(frameDC, frameBitmap);
  SetBkMode(frameDC, TRANSPARENT);

  switch (currentScreen) {
    case ScreenHome: PaintHomeScreen(frameDC); break;
    case ScreenSettings: PaintSettingsScreen(frameDC); break;
    case ScreenScores: PaintScoresScreen(frameDC); break;
    case ScreenSaveLoad: PaintSaveLoadScreen(frameDC); break;
  }
  PaintTabBar(frameDC, barSkinDC, barPosition);

  BitBlt(paintDC, 0, 0, screenWidth, screenHeight, frameDC, 0, 0, SRCCOPY);
  SelectObject(frameDC, previousBitmap);
  DeleteObject(frameBitmap);
  DeleteDC(frameDC);
  EndPaint(window, &paint);
}
