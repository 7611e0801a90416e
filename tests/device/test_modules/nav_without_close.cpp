// A broken "HTCAPI.dll" for the tests: it can open the wheel and set its modes but not close it,
// and it counts the calls made to it so that a test can see that none was.
#include "module_export.h"
#include "platform/base.h"

namespace {
DWORD callsMade = 0;
}

MODULE_EXPORT DWORD HTCNavOpen(HWND, DWORD) { return ++callsMade, 1; }
MODULE_EXPORT DWORD HTCNavSetMode(HWND, DWORD) { return ++callsMade, 1; }
MODULE_EXPORT DWORD TestCallsMade() { return callsMade; }
