// How the program's start-up code ends the process once WinMain has returned.
#pragma once

namespace platform::os {

// Ends the process with `exitCode` as exit does (atexit handlers run, streams flushed). In the
// page main has by then been resumed from a wait, and returning from it would end nothing.
[[noreturn]] void ExitProgram(int exitCode);

}  // namespace platform::os
