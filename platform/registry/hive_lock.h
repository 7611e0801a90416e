// The lock every process takes on a hive for its read-modify-write: flock on a file beside it.
#pragma once

#include <filesystem>

namespace platform::registry {

class HiveLock {
 public:
  // Waits until no other process or handle holds the lock of the hive at `hivePath`.
  explicit HiveLock(const std::filesystem::path& hivePath);
  ~HiveLock();
  HiveLock(HiveLock&& other) noexcept;
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  HiveLock& operator=(HiveLock&&) = delete;

  // 0 when the lock is held, else the errno of opening or locking the lock file.
  int error() const { return error_; }

 private:
  int file_ = -1;
  int error_ = 0;
};

}  // namespace platform::registry
