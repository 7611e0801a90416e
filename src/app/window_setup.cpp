// What the window makes for itself when it is created, and releases when it is destroyed.
#include "app/window_setup.h"

#include "device/sensor_link.h"
#include "game/bar_skin_path.h"
#include "screens/screen_layout.h"
#include "screens/ui_font.h"
#include "shared/app_state.h"
#include "tabbar/pointer_routing.h"
#include "tabbar/tab_bar_painter.h"

namespace {
constexpr WORD BAR_SKIN_BITMAP = 129;
}

void SetUpMainWindow(HWND window) {
  ReadBarSkinPath();
  // A named skin that does not load leaves the bar without images; the built-in one is not tried.
  if (skinPath[0] != 0)
    barSkinImage = SHLoadImageFile(skinPath);
  else
    barSkinImage = LoadBitmapW(appInstance, MAKEINTRESOURCEW(BAR_SKIN_BITMAP));

  RECT fullScreen;
  SetRect(&fullScreen, 0, 0, screenWidth, screenHeight);
  SetRect(&exitStripRect, 0, 0, 480, 40);

  barSkinDC = CreateCompatibleDC(nullptr);
  SelectObject(barSkinDC, barSkinImage);

  currentScreen = ScreenHome;
  InitScreens(window, nullptr, fullScreen);

  barLabelFont = CreateUiFont(14, FALSE, FALSE);
  for (int i = 0; i < TAB_COUNT; ++i)
    SetRect(&barLabelRects[i], 120 * i, screenHeight - 14, 120 * i + 120, screenHeight);
}

void ReleaseMainWindow() {
  DeleteDC(barSkinDC);
  DeleteObject(barSkinImage);
  StopSensorNotify();
  PostQuitMessage(0);
}
