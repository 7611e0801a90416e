// A broken "HTCAPI.dll" for the tests: it can open the wheel and set its modes, but not close it.
#include "module_export.h"
#include "platform/base.h"

MODULE_EXPORT DWORD HTCNavOpen(HWND, DWORD) { return 1; }
MODULE_EXPORT DWORD HTCNavSetMode(HWND, DWORD) { return 1; }
