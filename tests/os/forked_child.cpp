// Forks the test to run a few lines as another process, and tells the test when they are ready.
#include "forked_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace os_testing {

// Runs a body in a forked process, with a pipe as the ready signal: one byte means ready, end of
// file means the child ended without it.
ForkedChild::ForkedChild(const std::function<void(const std::function<void()>& ready)>& body) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe for a child process");
  process_ = fork();
  if (process_ < 0) throw std::runtime_error("no child process");
  if (process_ == 0) {
    close(ends[0]);
    body([&] {
      const char byte = 1;
      if (write(ends[1], &byte, 1) != 1) _exit(2);
    });
    // _exit skips the exit handlers and buffered output copied from the test process.
    _exit(0);
  }
  // While the parent held this end, read could not see end of file.
  close(ends[1]);
  readyPipe_ = ends[0];
}

ForkedChild::~ForkedChild() {
  Kill();
  close(readyPipe_);
}

bool ForkedChild::WaitUntilReady() {
  char byte = 0;
  ssize_t got;
  do got = read(readyPipe_, &byte, 1);
  while (got < 0 && errno == EINTR);
  return got == 1;
}

void ForkedChild::Kill() {
  if (process_ <= 0) return;
  kill(process_, SIGKILL);
  Wait();
}

int ForkedChild::Wait() {
  if (process_ <= 0) return -1;
  int status = 0;
  while (waitpid(process_, &status, 0) < 0 && errno == EINTR) {
  }
  // Cleared so that a later Kill cannot signal a reused process id.
  process_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace os_testing
