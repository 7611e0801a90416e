// The desktop keyboard's keys as the phone's virtual-key codes.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/base.h"

namespace platform::hosts::sdl {

// The virtual key of a desktop key, or nothing for a key the phone has no code for here. Both
// Ctrl, Shift and Alt keys give the one code of their kind, as accelerators look for.
std::optional<WORD> VirtualKeyOf(SDL_Keycode key);

// The key that tilts the phone instead of reaching the program.
inline constexpr SDL_Keycode kTiltKey = SDLK_F5;

}  // namespace platform::hosts::sdl
