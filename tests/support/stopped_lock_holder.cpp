// A process of its own that holds a file's lock while it is stopped.
#include "stopped_lock_holder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

StoppedLockHolder::StoppedLockHolder(const std::filesystem::path& lockFile) {
  process_ = fork();
  if (process_ == 0) {
    const int file = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0 || flock(file, LOCK_EX) != 0) _exit(1);
    raise(SIGSTOP);
    _exit(0);
  }
  int status = 0;
  waitpid(process_, &status, WUNTRACED);
  stopped_ = WIFSTOPPED(status);
}

StoppedLockHolder::~StoppedLockHolder() {
  kill(process_, SIGKILL);
  waitpid(process_, nullptr, 0);
}

}  // namespace testing_support
