// Tells a running process from one that has ended and left its process id to another.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace platform::user {

// The process's start time in clock ticks since boot, or nothing when it does not run.
std::optional<std::uint64_t> ProcessStartTime(pid_t processId);

// Whether the process with this id runs and is the one that started at `startTime`.
bool IsSameProcessRunning(pid_t processId, std::uint64_t startTime);

}  // namespace platform::user
