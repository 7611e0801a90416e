// What the screen painters draw with, made once when the window is created.
#pragma once

#include "platform.h"

extern RECT clientRect;
extern HFONT titleFont;
extern HBRUSH gridBrush;
extern HDC gameSkinDC;
// Null when "skin.png" could not be loaded, or its path did not fit; the painters then draw only
// texts and lines on black.
extern HBITMAP gameSkinImage;
extern RECT statusRect;
extern RECT scoresRect;
extern RECT aboutRect;
extern OSVERSIONINFOW osVersion;

// Makes the fonts, skin and brush, lays out the rectangles and loads the saved game. `dc` is
// what the game skin's context is compatible with (null: the screen).
void InitScreens(HWND window, HDC dc, RECT rect);
