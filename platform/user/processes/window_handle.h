// Window handles that are unique across the processes of a device, and even.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include "platform/base.h"

namespace platform::user {

// A handle carries its process: a per-process random salt (bits 54..62, guarding against a
// reused process id), the process id (bits 32..53) and a counter (bits 1..31). Bit 0 is always
// clear, because the program ORs 1 into a handle to ask for its owned pop-ups too.
HWND NewWindowHandle();

// The handle with the pop-up bit cleared.
HWND PlainHandle(HWND window);

// Whether `window` was made by this process (it need not still exist).
bool IsOwnHandle(HWND window);

struct HandleOrigin {
  pid_t processId;
  unsigned salt;
};
HandleOrigin OriginOf(HWND window);
HandleOrigin OwnOrigin();

}  // namespace platform::user
