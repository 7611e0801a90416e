// Where the running program's own file is, from which the files installed beside it are found.
#pragma once

#include <filesystem>

namespace platform::os {

// The program's file; empty when the host cannot say.
std::filesystem::path ExecutablePath();

}  // namespace platform::os
