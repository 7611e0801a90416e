// In the page the processes of a device are tasks of one program, and its C library pretends
// every flock succeeds: the locks are kept here, per open file, each remembered with the file's
// identity so that a lock whose descriptor has since been closed (or reused for another file)
// counts no more. A wait for a lock lets the tasks run until its holder lets go.
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <utility>

#include "os/file_lock.h"
#include "os/shared_memory.h"
#include "os/tasks.h"

namespace platform::os {
namespace {

using FileKey = std::pair<dev_t, ino_t>;

struct Held {
  FileKey file;
  FileLock::Mode mode;
};

std::map<int, Held>& Locks() {
  static std::map<int, Held> locks;
  return locks;
}

// A word that changes whenever a lock may have been let go, for waits to sleep on.
std::uint32_t releases = 0;

std::optional<FileKey> KeyOf(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return std::nullopt;
  return FileKey{status.st_dev, status.st_ino};
}

void ForgetClosed() {
  auto& locks = Locks();
  for (auto held = locks.begin(); held != locks.end();) {
    if (KeyOf(held->first) != held->second.file) {
      held = locks.erase(held);
      ++releases;
    } else {
      ++held;
    }
  }
}

bool Conflicts(int fd, const FileKey& file, FileLock::Mode mode) {
  for (const auto& [other, held] : Locks())
    if (other != fd && held.file == file && (mode == FileLock::Mode::Exclusive || held.mode == FileLock::Mode::Exclusive))
      return true;
  return false;
}

}  // namespace

bool LockOpenFile(int fd, FileLock::Mode mode, bool wait) {
  const auto file = KeyOf(fd);
  if (!file) return false;
  for (;;) {
    ForgetClosed();
    if (!Conflicts(fd, *file, mode)) break;
    if (!wait) {
      errno = EWOULDBLOCK;
      return false;
    }
    const std::uint32_t seen = releases;
    SleepWhileEqual(&releases, seen, DeadlineAfter(10));
  }
  Locks()[fd] = Held{*file, mode};
  return true;
}

}  // namespace platform::os
