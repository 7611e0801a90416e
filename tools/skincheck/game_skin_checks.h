// Checks a game skin ("skin.png") against the layout of the game skin atlas.
#pragma once

#include "findings.h"
#include "shell/image_decoder.h"

namespace skincheck {

Findings CheckGameSkin(const platform::shell::DecodedImage& image);

}  // namespace skincheck
