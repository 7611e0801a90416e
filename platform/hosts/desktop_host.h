// The desktop window host, where the build has one.
#pragma once

#include <memory>

#include "hosts/host.h"

namespace platform::hosts {

// A host showing the screen in a desktop window `zoom` times its size (0: the largest zoom that
// fits the display); null, after saying why on standard error, when no desktop window can be shown.
std::unique_ptr<Host> CreateDesktopHost(int zoom);

}  // namespace platform::hosts
