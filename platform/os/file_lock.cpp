// Whole-file locks that the processes of a device take on shared files.
#include "os/file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace platform::os {

// Each way of naming the file, waiting or not, leads to Take, which opens it and has LockOpenFile
// lock it. From then on the open descriptor stands for the lock: moves hand it on, and closing it
// lets go.
std::optional<FileLock> FileLock::Acquire(const std::filesystem::path& path, Mode mode) {
  return Take(AT_FDCWD, path.c_str(), mode, true);
}

std::optional<FileLock> FileLock::TryAcquire(const std::filesystem::path& path, Mode mode) {
  return Take(AT_FDCWD, path.c_str(), mode, false);
}

std::optional<FileLock> FileLock::Acquire(int folder, const std::string& name, Mode mode) {
  return Take(folder, name.c_str(), mode, true);
}

std::optional<FileLock> FileLock::TryAcquire(int folder, const std::string& name, Mode mode) {
  return Take(folder, name.c_str(), mode, false);
}

std::optional<FileLock> FileLock::Take(int folder, const char* name, Mode mode, bool wait) {
  // Without O_CLOEXEC a program started by exec would inherit the descriptor and could keep the
  // lock held after this object closes it.
  const int fd = openat(folder, name, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::nullopt;
  if (!LockOpenFile(fd, mode, wait)) {
    close(fd);
    return std::nullopt;
  }
  return FileLock(fd);
}

// The -1 left behind keeps the other's destructor from closing this descriptor.
FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace platform::os
