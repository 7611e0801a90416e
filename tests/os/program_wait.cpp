// Waits for a word as the program's message pump does: the tasks get their turn before each sleep.
#include "program_wait.h"

#include <chrono>

#include "os/tasks.h"

namespace os_testing {

bool WaitForWord(platform::os::SharedWords& words, std::size_t index) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (words.Word(index) == 0) {
    platform::os::LetTasksRun();
    if (!platform::os::SleepWhileEqual(words.Address(index), 0, deadline)) return false;
  }
  return true;
}

}  // namespace os_testing
