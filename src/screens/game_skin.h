// Where the pictures lie in the game skin "skin.png", and its transparent colour.
#pragma once

#include "platform.h"

// Pixels of exactly this colour in the marks and buttons are left out (red 255, green 0, blue 192).
inline constexpr COLORREF GAME_SKIN_KEY = 0x00C000FF;

inline constexpr int SKIN_MARK_SIZE = 120;
inline constexpr int SKIN_PLAYER_ONE_X = 0, SKIN_PLAYER_ONE_Y = 0;
inline constexpr int SKIN_PLAYER_TWO_X = 120, SKIN_PLAYER_TWO_Y = 0;
inline constexpr int SKIN_PREVIEW_ONE_X = 0, SKIN_PREVIEW_ONE_Y = 760;
inline constexpr int SKIN_PREVIEW_TWO_X = 120, SKIN_PREVIEW_TWO_Y = 760;

inline constexpr int SKIN_BUTTON_WIDTH = 90, SKIN_BUTTON_HEIGHT = 40;
inline constexpr int SKIN_BUTTON_X = 240, SKIN_BUTTON_PRESSED_X = 360, SKIN_BUTTON_Y = 0;
inline constexpr int BUTTON_WIDTH = 240, BUTTON_HEIGHT = 80;

inline constexpr int SKIN_BACKGROUND_X = 0, SKIN_BACKGROUND_Y = 120;
inline constexpr int SKIN_BACKGROUND_WIDTH = 480, SKIN_BACKGROUND_HEIGHT = 640;
