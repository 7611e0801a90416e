// A plain window for the device tests, and reading what has been posted to it.
#pragma once

#include <chrono>
#include <vector>

#include "platform.h"

namespace device_testing {

// A visible top-level window of a class whose procedure does nothing of its own.
HWND MakeTestWindow();

// Takes every message of [first, last] that waits in the window's queue now.
std::vector<MSG> TakeMessages(HWND window, UINT first, UINT last);

// Takes messages of [first, last] as they come until `count` have arrived (or a guard that only a
// message that never comes reaches), then whatever else of that range waits.
std::vector<MSG> AwaitMessages(HWND window, UINT first, UINT last, std::size_t count);

}  // namespace device_testing
