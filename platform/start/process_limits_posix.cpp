// Natively the limits are the process's resource limits, as ulimit sets them.
#include <sys/resource.h>

#include <string>

#include "start/process_limits.h"

namespace platform::start {
namespace {

// Answers from getrlimit the two questions that differ by platform: whether enough files can be
// opened, raising the soft limit if need be, and which memory limit to name after an allocation
// failed.
std::string Kibibytes(rlim_t bytes) { return std::to_string(bytes / 1024) + " KiB"; }

}  // namespace

std::optional<std::string> EnsureOpenFiles() {
  rlimit files {};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY ||
      files.rlim_cur >= static_cast<rlim_t>(kOpenFilesNeeded))
    return std::nullopt;
  // Only the soft limit is changed: soft 16 under hard 64 becomes 32, while a hard limit of 20
  // leads straight to the message.
  if (files.rlim_max == RLIM_INFINITY || files.rlim_max >= static_cast<rlim_t>(kOpenFilesNeeded)) {
    files.rlim_cur = kOpenFilesNeeded;
    if (setrlimit(RLIMIT_NOFILE, &files) == 0) return std::nullopt;
  }
  return "the process may have at most " + std::to_string(files.rlim_max) + " files open at once (ulimit -n " +
         std::to_string(files.rlim_max) + "); the program needs " + std::to_string(kOpenFilesNeeded);
}

std::string MemoryLimit() {
  rlimit limit {};
  // The address space is asked first, so when both limits are set, only ulimit -v is named.
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    return "the address space is limited to " + Kibibytes(limit.rlim_cur) + " (ulimit -v " +
           std::to_string(limit.rlim_cur / 1024) + ")";
  if (getrlimit(RLIMIT_DATA, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    return "the data segment is limited to " + Kibibytes(limit.rlim_cur) + " (ulimit -d " +
           std::to_string(limit.rlim_cur / 1024) + ")";
  return "the system has no more to give";
}

}  // namespace platform::start
