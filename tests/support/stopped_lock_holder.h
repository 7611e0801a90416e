// A process of its own that holds a file's lock while it is stopped, as a `reg import` stopped
// with Ctrl-Z holds its hive's lock; ended (and reaped) with the object.
#pragma once

#include <filesystem>

#include <sys/types.h>

namespace testing_support {

class StoppedLockHolder {
 public:
  // Takes the lock (flock) of `lockFile`, making it as the registry makes lock files, then stops.
  explicit StoppedLockHolder(const std::filesystem::path& lockFile);
  ~StoppedLockHolder();
  StoppedLockHolder(const StoppedLockHolder&) = delete;
  StoppedLockHolder& operator=(const StoppedLockHolder&) = delete;

  // False when the process could not take the lock.
  bool stopped() const { return stopped_; }

 private:
  pid_t process_ = -1;
  bool stopped_ = false;
};

}  // namespace testing_support
