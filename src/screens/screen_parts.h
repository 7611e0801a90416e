// What the screen painters share: the background and title, and the two buttons.
#pragma once

#include "platform.h"

// Selects the game skin, covers the frame with its background (black without a skin), and
// writes the title in white.
void PaintScreenBackground(HDC dc, LPCWSTR title);

// The button image, pressed or normal, stretched into its rectangle.
void PaintButton(HDC dc, const RECT& rect, LONG pressed);

// A button's label, centred on one line in its rectangle.
void PaintButtonLabel(HDC dc, RECT& rect, LPCWSTR label);
