// The lock every process takes on a hive for its read-modify-write: flock on a file beside it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace platform::registry {

// How long a process waits for another to let go of a hive, so that a holder stopped (Ctrl-Z) or
// hung can never freeze the others: far longer than any read-modify-write takes.
inline constexpr std::chrono::seconds kHiveLockWait(5);

class HiveLock {
 public:
  // Waits until no other process or handle holds the lock of the hive `hiveName` in the folder
  // open as `folder` (its file NAME.lock there, reached through the handle), for kHiveLockWait at
  // most; when that passes, it says so in one line on standard error, naming it as `hivePath`.
  HiveLock(int folder, const std::string& hiveName, const std::filesystem::path& hivePath);
  ~HiveLock();
  HiveLock(HiveLock&& other) noexcept;
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  HiveLock& operator=(HiveLock&&) = delete;

  // 0 when the lock is held, ETIMEDOUT when the wait ran out, else the errno of opening or
  // locking the lock file (ELOOP for a link planted in its place).
  int error() const { return error_; }

 private:
  int file_ = -1;
  int error_ = 0;
};

}  // namespace platform::registry
