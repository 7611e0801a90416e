// Whole-file locks (flock) that the processes of a device take on shared files; a process that
// dies lets go of its locks, so a crashed holder never keeps one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::os {

class FileLock {
 public:
  enum class Mode { Shared, Exclusive };

  // Opens `path` (creating it 0600) and waits until the lock is held. Nothing when the file
  // cannot be opened.
  static std::optional<FileLock> Acquire(const std::filesystem::path& path, Mode mode);
  // The same without waiting: nothing also when another holder's lock conflicts.
  static std::optional<FileLock> TryAcquire(const std::filesystem::path& path, Mode mode);
  // The same for the file `name` in the folder open as `folder`, reached through the handle.
  static std::optional<FileLock> Acquire(int folder, const std::string& name, Mode mode);
  static std::optional<FileLock> TryAcquire(int folder, const std::string& name, Mode mode);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // The locked file, open for reading and writing and closed on exec.
  int FileDescriptor() const { return fd_; }

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  static std::optional<FileLock> Take(int folder, const char* name, Mode mode, bool wait);

  int fd_ = -1;
};

// Takes (or changes to) a lock of `mode` on the open file `fd`, as flock does: the lock belongs to
// the open file and goes with its last descriptor. False when it conflicts with another's lock
// and `wait` is false, or when the file cannot be locked.
bool LockOpenFile(int fd, FileLock::Mode mode, bool wait);

}  // namespace platform::os
