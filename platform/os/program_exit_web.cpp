// In the page the runtime stays alive for every wait the program has made through the browser,
// so the exit is forced: the page's onExit then hears the program's exit code.
#include <emscripten.h>

#include "os/program_exit.h"

namespace platform::os {

void ExitProgram(int exitCode) {
  emscripten_force_exit(exitCode);
  __builtin_unreachable();
}

}  // namespace platform::os
