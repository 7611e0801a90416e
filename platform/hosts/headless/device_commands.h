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

// What "tilt" does: tilts the phone and waits until the sensor service has reported it, saying
// on standard error when no service runs or it did not report.
void TiltAndAwaitReport();

}  // namespace platform::hosts::headless
