// Draws the tab bar over the bottom of the frame from the bar skin atlas.
#include "tabbar/tab_bar_painter.h"

#include "shared/app_state.h"
#include "tabbar/pointer_routing.h"

HBITMAP barSkinImage = nullptr;
HDC barSkinDC = nullptr;
HFONT barLabelFont = nullptr;
RECT barLabelRects[TAB_COUNT];

namespace {

const LPCWSTR TAB_LABELS[TAB_COUNT] = {u"HOME", u"SETTINGS", u"SAVE", u"SCORES"};

// The large icon of the tab nearest the highlight. A position exactly halfway between two tabs
// shows the right-hand one, so the icon never blinks out in the middle of a slide.
int NearestTab(double position) {
  if (position >= 2.5) return 3;
  if (position >= 1.5) return 2;
  if (position >= 0.5) return 1;
  return 0;
}

}  // namespace

void PaintTabBar(HDC dc, HDC skin, float position) {
  const int width = screenWidth;
  const int height = screenHeight;

  TransparentImage(dc, 0, height - 76, width, 76, skin, 160, 216, 480, 92, BAR_SKIN_KEY);

  const int highlightX = static_cast<int>(position * static_cast<float>(width) / 4.0f);
  TransparentImage(dc, highlightX, height - 100, 120, 100, skin, 13, 210, 108, 109, BAR_SKIN_KEY);

  if (barDragging) {
    const int tab = NearestTab(static_cast<double>(position));
    TransparentImage(dc, 160, 160, 160, 160, skin, 160 * tab, 0, 160, 160, BAR_SKIN_KEY);
  }

  for (int i = 0; i < TAB_COUNT; ++i)
    TransparentImage(dc, 32 + 120 * i, height - 66, 56, 56, skin, 56 * i, 160, 56, 56, BAR_SKIN_KEY);

  SetTextColor(dc, RGB(255, 255, 255));
  SelectObject(dc, barLabelFont);
  for (int i = 0; i < TAB_COUNT; ++i) DrawTextW(dc, TAB_LABELS[i], -1, &barLabelRects[i], DT_CENTER);
}
