// Natively a task is a thread of its own.
#include "os/tasks.h"

#include <thread>

namespace platform::os {

void StartTask(void (*work)(void* context), void* context) { std::thread(work, context).detach(); }

void LetTasksRun() {}

}  // namespace platform::os
