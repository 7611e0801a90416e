// The program's side of a turn with the tasks: a wait for a word, as the message pump waits.
#pragma once

#include <cstddef>

#include "os/shared_memory.h"

namespace os_testing {

// Waits until word `index` of `words` is no longer 0, letting the tasks run before each sleep;
// false when that takes longer than a test should ever wait.
bool WaitForWord(platform::os::SharedWords& words, std::size_t index);

}  // namespace os_testing
