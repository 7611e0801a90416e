// Natively the kernel names the running executable.
#include "os/executable_path.h"

namespace platform::os {

std::filesystem::path ExecutablePath() {
  std::error_code error;
  auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable;
}

}  // namespace platform::os
