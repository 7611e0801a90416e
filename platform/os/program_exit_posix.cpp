// Natively an exit is an exit.
#include "os/program_exit.h"

#include <cstdlib>

namespace platform::os {

void ExitProgram(int exitCode) { std::exit(exitCode); }

}  // namespace platform::os
