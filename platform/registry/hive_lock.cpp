// The lock every process takes on a hive for its read-modify-write: flock on a file beside it.
#include "registry/hive_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform::registry {

HiveLock::HiveLock(const std::filesystem::path& hivePath) {
  std::filesystem::path lockPath = hivePath;
  lockPath += ".lock";
  file_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file_ < 0) {
    error_ = errno;
    return;
  }
  while (flock(file_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    error_ = errno;
    close(file_);
    file_ = -1;
    return;
  }
}

HiveLock::HiveLock(HiveLock&& other) noexcept : file_(other.file_), error_(other.error_) { other.file_ = -1; }

HiveLock::~HiveLock() {
  if (file_ >= 0) close(file_);
}

}  // namespace platform::registry
