// A few lines of a test run in a process of its own, forked from the test: the other process of a
// device, as the native process model has it. Killed, if still running, and reaped with the object.
#pragma once

#include <sys/types.h>

#include <functional>

namespace os_testing {

class ForkedChild {
 public:
  // Runs `body` in a new process, which ends with exit code 0 when the body returns. The body
  // calls `ready` once it holds what the test looks at. It should keep to system calls: the test
  // process may have threads, which the child does not inherit.
  explicit ForkedChild(const std::function<void(const std::function<void()>& ready)>& body);
  ~ForkedChild();
  ForkedChild(const ForkedChild&) = delete;
  ForkedChild& operator=(const ForkedChild&) = delete;

  // Waits until the body has called `ready`; false when it ended without.
  bool WaitUntilReady();
  // Ends it at once, as a crash would, and reaps it.
  void Kill();
  // Waits for it to end; its exit code, or -1 when a signal ended it.
  int Wait();

 private:
  pid_t process_ = -1;
  int readyPipe_ = -1;
};

}  // namespace os_testing
