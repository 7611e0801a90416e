// The phone shell library: full screen, image loading, extra controls.
#pragma once

#include "platform/base.h"

// Loads a PNG or BMP file (a phone path; either separator) as an opaque bitmap the caller owns.
// Alpha is composited over black, so transparent parts of a PNG come out black. Null (with
// GetLastError set) for a missing, unreadable, malformed or oversized file.
HBITMAP SHLoadImageFile(LPCWSTR path);
