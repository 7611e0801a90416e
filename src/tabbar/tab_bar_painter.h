// Draws the tab bar over the bottom of the frame from the bar skin atlas.
#pragma once

#include "platform.h"

// Black is the transparent colour of every draw from the bar skin.
inline constexpr COLORREF BAR_SKIN_KEY = 0x00000000;
inline constexpr int TAB_COUNT = 4;

// Made when the window is created; the image stays selected in the context until it is destroyed.
// The image is null when the configured skin file could not be loaded.
extern HBITMAP barSkinImage;
extern HDC barSkinDC;
extern HFONT barLabelFont;
extern RECT barLabelRects[TAB_COUNT];

// `dc` is the frame, `skin` the bar skin context, `position` the highlight in tab widths.
void PaintTabBar(HDC dc, HDC skin, float position);
