// The phone's motion sensor as the processes of a device share it: the host tilts the phone,
// and the sensor service reports each tilt.
#pragma once

#include <chrono>
#include <cstdint>

#include "os/shared_memory.h"

namespace platform::device {

// Tilts the phone, then waits until a service has reported the tilt; false when none did within
// `patience`.
bool TiltPhone(std::chrono::milliseconds patience);

// How often the phone has been tilted.
std::uint32_t TiltCount();

// For the service: waits until the count is no longer `seen` or the deadline passes, and returns
// the count.
std::uint32_t WaitForTilt(std::uint32_t seen, const os::Deadline& deadline);

// For the service: every tilt up to `count` has been reported.
void ReportTilts(std::uint32_t count);

}  // namespace platform::device
