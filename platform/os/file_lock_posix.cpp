// Natively the kernel keeps the locks (flock), so a process that dies lets go of its own.
#include <sys/file.h>

#include <cerrno>

#include "os/file_lock.h"

namespace platform::os {

bool LockOpenFile(int fd, FileLock::Mode mode, bool wait) {
  const int operation = (mode == FileLock::Mode::Shared ? LOCK_SH : LOCK_EX) | (wait ? 0 : LOCK_NB);
  int result;
  do result = flock(fd, operation);
  while (result != 0 && errno == EINTR);
  return result == 0;
}

}  // namespace platform::os
