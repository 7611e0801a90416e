// The lock every process takes on a hive for its read-modify-write: flock on a file beside it.
#include "registry/hive_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "os/file_lock.h"

namespace platform::registry {
namespace {

// Polled rather than waited for in the lock, which has no time limit: short naps at first, since a
// writer usually lets go within milliseconds.
int LockWithin(int file, std::chrono::steady_clock::duration bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  std::chrono::milliseconds nap(1);
  while (!os::LockOpenFile(file, os::FileLock::Mode::Exclusive, false)) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return errno;
    if (std::chrono::steady_clock::now() >= deadline) return ETIMEDOUT;
    std::this_thread::sleep_for(nap);
    nap = std::min(nap * 2, std::chrono::milliseconds(50));
  }
  return 0;
}

}  // namespace

HiveLock::HiveLock(int folder, const std::string& hiveName, const std::filesystem::path& hivePath) {
  const std::string lockName = hiveName + ".lock";
  file_ = openat(folder, lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (file_ < 0) {
    error_ = errno;
    return;
  }
  error_ = LockWithin(file_, kHiveLockWait);
  if (error_ == 0) return;
  close(file_);
  file_ = -1;
  if (error_ == ETIMEDOUT)
    std::fprintf(stderr, "%s: the registry hive %s has stayed locked by another process for %lld seconds; it is neither read nor changed this time\n",
                 program_invocation_short_name, hivePath.c_str(), static_cast<long long>(kHiveLockWait.count()));
}

HiveLock::HiveLock(HiveLock&& other) noexcept : file_(other.file_), error_(other.error_) { other.file_ = -1; }

HiveLock::~HiveLock() {
  if (file_ >= 0) close(file_);
}

}  // namespace platform::registry
