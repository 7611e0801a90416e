// Stands in for the desktop window host in a build that has none, and says so.
#include "hosts/desktop_host.h"
#include "os/output_lines.h"

namespace platform::hosts {

std::unique_ptr<Host> CreateDesktopHost(int, int, int, const std::optional<SessionRecording>&) {
  os::WriteErrorLine({PROGRAM_NAME, ": this build has no desktop window; run it with --headless --script FILE"});
  return nullptr;
}

}  // namespace platform::hosts
