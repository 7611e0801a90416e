// A broken "HTCSensorSDK.dll" for the tests: it can close the sensor and read it, but not open it.
#include "module_export.h"
#include "platform/base.h"

MODULE_EXPORT DWORD HTCSensorClose(DWORD) { return 1; }
MODULE_EXPORT DWORD HTCSensorGetDataOutput(DWORD, DWORD*) { return 1; }
