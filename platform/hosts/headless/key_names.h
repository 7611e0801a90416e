// Key presses as a script writes them: "ctrl+q", "shift+a", "enter", "7".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base.h"

namespace platform::hosts::headless {

// The virtual keys to press in order (modifiers first, the key last), or nothing when a part
// of the name is not a key.
std::optional<std::vector<WORD>> ParseKeys(std::string_view keys);

// How a script names `key` ("ctrl", "enter", "q"), or nothing for a key it has no name for.
std::optional<std::string> KeyName(WORD key);

}  // namespace platform::hosts::headless
