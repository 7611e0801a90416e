// What a person did to the phone, in words a failing test can print and compare.
#pragma once

#include <string>

#include "hosts/host.h"
#include "hosts/sdl/input_translator.h"

namespace desktop_tests {

// "down 12 34", "key down 81", "focus gained", ...
std::string Describe(const platform::hosts::InputEvent& event);
// "turn wheel -2", "press wheel", "tilt".
std::string Describe(const platform::hosts::sdl::PhoneAction& action);

}  // namespace desktop_tests
