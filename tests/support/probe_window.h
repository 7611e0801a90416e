// What the probe programs share: their log on standard output, their window with its
// "window LEFT TOP RIGHT BOTTOM" line, and the message loop that ends with "quit CODE".
#pragma once

#include <string>

#include "platform.h"

namespace testing_support {

// Writes `line` and flushes it, so that a test reading the pipe sees each line as it happens.
void Log(const std::string& line);

// From now on each line starts with the time of the message last taken from the queue, 0 before
// the first.
void StampLogWithMessageTime();

// "X Y" of the point a mouse message packs into lParam.
std::string Point(LPARAM lParam);

// A message box before any window, with `buttons`; logs "box ANSWER".
void LogBoxBeforeAnyWindow(UINT buttons);

// Registers `className` for `procedure`, opens a visible window of the default size and logs
// where it was placed.
HWND OpenProbeWindow(HINSTANCE instance, const char16_t* className, const char16_t* title, WNDPROC procedure);

// Dispatches messages, through the accelerator table of resource 2, until WM_QUIT; logs its code
// and returns it.
int RunProbeLoop(HINSTANCE instance);

}  // namespace testing_support
