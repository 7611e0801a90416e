// The desktop window host, where the build has one.
#pragma once

#include <memory>

#include "hosts/host.h"

namespace platform::hosts {

// A host showing a screen of that size in a desktop window `zoom` times its size (0: the largest
// zoom that fits the display); null, after saying why on standard error, when no desktop window
// can be shown.
std::unique_ptr<Host> CreateDesktopHost(int screenWidth, int screenHeight, int zoom);

}  // namespace platform::hosts
