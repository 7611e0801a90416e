// The phone's navigation wheel: the host turns and presses it, and the library that has taken
// it over hears it. Without such a library the input goes nowhere, as on a phone.
#pragma once

#include "module_services.h"

namespace platform::device {

void TurnWheel(LONG steps);
void PressWheel();

// The library's listener (copied), or null to give the wheel back.
void ListenToWheel(const TrellinWheelListener* listener);

}  // namespace platform::device
