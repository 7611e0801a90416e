// Work that runs beside the program: natively a thread of its own; in the page, where there is
// one thread, a cooperative task that runs whenever the program waits.
#pragma once

namespace platform::os {

// Starts `work(context)`; it runs for the rest of the process (or until it returns).
void StartTask(void (*work)(void* context), void* context);

// The program is about to wait: every task that can go on gets its turn first. Natively tasks
// are threads and this does nothing.
void LetTasksRun();

}  // namespace platform::os
