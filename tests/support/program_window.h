// The program's own window, made as start-up makes it, for suites, fuzzers and benchmarks that
// drive its window procedure without a message loop.
#pragma once

#include "platform.h"

namespace testing_support {

// Equips the current device (fonts, libraries) and creates the window of the program's class,
// which runs WM_CREATE: bar skin, screens, the saved game. The device must outlive the window.
HWND CreateProgramWindow();

// The game record, the bar and the screen as a fresh run starts them; the store is left alone.
void ResetProgramState();

}  // namespace testing_support
