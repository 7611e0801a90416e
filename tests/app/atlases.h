// The two skins the game draws from, decoded in the test: the game skin beside the program and
// the tab bar skin from which bitmap 129 is made.
#pragma once

#include "gdi/pixel_buffer.h"

namespace app_tests {

// Decoded once per test process; a skin that cannot be decoded fails the test that asks.
const platform::gdi::PixelBuffer& GameSkinAtlas();
const platform::gdi::PixelBuffer& BarSkinAtlas();

// The game skin's transparent colour (red 255, green 0, blue 192) and the bar skin's (black).
inline constexpr COLORREF GAME_SKIN_KEY = RGB(255, 0, 192);
inline constexpr COLORREF BAR_SKIN_KEY = RGB(0, 0, 0);

}  // namespace app_tests
