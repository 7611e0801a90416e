// In the page there are no resource limits to raise: memory is the page's, which can only run out.
#include "start/process_limits.h"

namespace platform::start {

std::optional<std::string> EnsureOpenFiles() { return std::nullopt; }

std::string MemoryLimit() { return "the page's memory is used up"; }

}  // namespace platform::start
