// The small C interface between the platform and the phone libraries it loads: a module that
// exports TrellinModuleAttach is handed this table once, when it is first loaded, and one that
// exports TrellinModuleDetach is told before it is unloaded.
#pragma once

#include "platform/base.h"

extern "C" {

// Where the phone's navigation wheel input goes while a library has taken the wheel over.
struct TrellinWheelListener {
  void* context;
  void (*turned)(void* context, LONG steps);  // positive steps turn clockwise
  void (*pressed)(void* context);
};

struct TrellinModuleServices {
  DWORD size;  // sizeof(TrellinModuleServices) of the platform that fills it in
  // Posts to a window of this process or of another process of the device.
  BOOL (*postMessage)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // From now on the wheel's input reaches `listener` (copied); null gives the wheel back.
  void (*listenToWheel)(const TrellinWheelListener* listener);
  // How often the phone has been tilted, as its motion sensor counts.
  DWORD (*tiltCount)(void);
};

using TrellinModuleAttachFunction = void (*)(const TrellinModuleServices* services);
using TrellinModuleDetachFunction = void (*)(void);

}  // extern "C"

#define TRELLIN_MODULE_ATTACH "TrellinModuleAttach"
#define TRELLIN_MODULE_DETACH "TrellinModuleDetach"
