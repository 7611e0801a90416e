// A broken "HTCSensorSDK.dll" for the tests: it opens and closes the sensor but cannot read it.
#include "module_export.h"
#include "platform/base.h"

MODULE_EXPORT DWORD HTCSensorOpen(DWORD) { return 1; }
MODULE_EXPORT DWORD HTCSensorClose(DWORD) { return 1; }
