// The desktop keyboard's keys as the phone's virtual-key codes.
#include "hosts/sdl/key_codes.h"

#include "platform/user.h"

namespace platform::hosts::sdl {
namespace {

struct KeyPair {
  SDL_Keycode desktop;
  WORD virtualKey;
};

constexpr KeyPair namedKeys[] = {
    {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL}, {SDLK_LSHIFT, VK_SHIFT},   {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LALT, VK_MENU},     {SDLK_RALT, VK_MENU},     {SDLK_RETURN, VK_RETURN},  {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},   {SDLK_TAB, VK_TAB},        {SDLK_BACKSPACE, VK_BACK},
    {SDLK_LEFT, VK_LEFT},     {SDLK_RIGHT, VK_RIGHT},   {SDLK_UP, VK_UP},          {SDLK_DOWN, VK_DOWN},
};

}  // namespace

std::optional<WORD> VirtualKeyOf(SDL_Keycode key) {
  // Letters and digits are their upper-case character, as on the phone.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<WORD>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WORD>('0' + (key - SDLK_0));
  for (const KeyPair& pair : namedKeys)
    if (pair.desktop == key) return pair.virtualKey;
  return std::nullopt;
}

}  // namespace platform::hosts::sdl
