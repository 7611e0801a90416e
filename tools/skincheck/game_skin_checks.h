// Checks a game skin ("skin.png") against the layout of the game skin atlas.
#pragma once

#include "findings.h"
#include "shell/image_decoder.h"

namespace skincheck {

// The colour (255, 0, 192) that marks and buttons leave out when they are drawn.
inline constexpr std::uint32_t GAME_SKIN_KEY_PIXEL = 0xFF00C0;

Findings CheckGameSkin(const platform::shell::DecodedImage& image);

}  // namespace skincheck
