// The script commands that work the phone itself: its navigation wheel and its motion sensor.
#pragma once

#include "hosts/headless/commands.h"

namespace platform::hosts::headless {

// "wheel +N" / "wheel -N": turn the navigation wheel N steps clockwise or anticlockwise.
Command WheelTurn();
// "wheelpress": press the navigation wheel.
Command WheelPress();
// "tilt": tilt the phone; done once the sensor service has reported it.
Command Tilt();

}  // namespace platform::hosts::headless
