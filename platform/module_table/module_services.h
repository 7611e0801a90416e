// The small C interface between the platform and the phone's own code: a library that exports
// TrellinModuleAttach is handed this table once, when it is first loaded, and one that exports
// TrellinModuleDetach is told before it is unloaded; a phone service defines TrellinModuleAttach
// and is handed the table as it starts, before its WinMain. Beyond the public API, this table is
// all of the platform that phone code sees: the phone's hardware and a service's life.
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
  // For the motion sensor's service: waits until the count is no longer `seen`, and returns it.
  DWORD (*waitForTilt)(DWORD seen);
  // For the motion sensor's service: every tilt up to `count` has been reported.
  void (*reportTilts)(DWORD count);
  // For a service: its named objects are made, so the program that started it may go on. Does
  // nothing in a library.
  void (*serviceReady)(void);
  // For a service: work that its end must not cut off (a registry write) begins, and has ended.
  // The service's process ends only when no such work is in progress. Does nothing in a library.
  void (*beginWork)(void);
  void (*endWork)(void);
  // Runs `work(context)` beside the caller for the rest of the process: a thread of its own on a
  // desktop, a task of the page in a browser (which runs while the program waits).
  void (*startThread)(void (*work)(void* context), void* context);
};

using TrellinModuleAttachFunction = void (*)(const TrellinModuleServices* services);
using TrellinModuleDetachFunction = void (*)(void);

}  // extern "C"

#define TRELLIN_MODULE_ATTACH "TrellinModuleAttach"
#define TRELLIN_MODULE_DETACH "TrellinModuleDetach"
