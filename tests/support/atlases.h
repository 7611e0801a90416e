// The committed atlases the game draws from, decoded by libspng alone, so that the pictures the
// tests expect owe nothing to the platform's image loader.
#pragma once

#include <filesystem>

#include "gdi/pixels/pixel_buffer.h"

namespace testing_support {

// art/generated in the source tree.
std::filesystem::path ArtFolder();

// An opaque 8-bit PNG file as 0x00RRGGBB pixels; throws when it cannot be decoded.
platform::gdi::PixelBuffer DecodePng(const std::filesystem::path& file);

// "skin.png" (the game skin, copied beside the program) and "bar-skin.png" (the tab bar skin from
// which bitmap 129 is made) as committed, decoded once.
const platform::gdi::PixelBuffer& GameSkinAtlas();
const platform::gdi::PixelBuffer& BarSkinAtlas();

// The game skin's transparent colour (red 255, green 0, blue 192) and the bar skin's (black).
inline constexpr COLORREF GAME_SKIN_KEY = RGB(255, 0, 192);
inline constexpr COLORREF BAR_SKIN_KEY = RGB(0, 0, 0);

}  // namespace testing_support
