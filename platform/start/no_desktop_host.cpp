// Stands in for the desktop window host in a build that has none, and says so.
#include <iostream>

#include "hosts/desktop_host.h"

namespace platform::hosts {

std::unique_ptr<Host> CreateDesktopHost(int, int, int, const std::optional<SessionRecording>&) {
  std::cerr << PROGRAM_NAME << ": this build has no desktop window; run it with --headless --script FILE"
            << std::endl;
  return nullptr;
}

}  // namespace platform::hosts
