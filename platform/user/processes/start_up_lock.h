// One program of a device starts at a time, so that a second start sees the first's window.
#pragma once

#include <filesystem>
#include <optional>

#include "os/file_lock.h"

namespace platform::user {

// How long a start waits for another start of its device to publish its first window: the real
// system's hung-application timeout (HungAppTimeout, 5 seconds), after which a program that
// has not answered is taken as not responding.
inline constexpr int kStartUpPatienceMilliseconds = 5000;

// Waits until no other program of the device is starting, or the patience has run out, then
// holds the device's start-up lock until this process publishes its first window or ends. The
// lock file names the device folder, so that a run-time folder tells which device it serves.
void BeginStartUp();

// Lets the next program of the device start; called once this process's first window is in the
// window directory, where the next start's FindWindowW sees it.
void EndStartUp();

// The start-up lock of another run-time folder, open as `runtimeFolder`, when no program is
// starting there.
std::optional<os::FileLock> TryHoldStartUp(int runtimeFolder);

// The device folder that the start-ups of the run-time folder open as `runtimeFolder` recorded;
// nothing for a folder whose programs never started (or whose record is not a small private file
// of this user).
std::optional<std::filesystem::path> DeviceOfRuntimeFolder(int runtimeFolder);

}  // namespace platform::user
