// Checks a tab bar skin against the layout of the tab bar atlas.
#pragma once

#include "findings.h"
#include "shell/image_decoder.h"

namespace skincheck {

Findings CheckBarSkin(const platform::shell::DecodedImage& image);

}  // namespace skincheck
