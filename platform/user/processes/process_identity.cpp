// Tells a running process from one that has ended and left its process id to another.
#include "user/processes/process_identity.h"

#include <fstream>
#include <sstream>
#include <string>

namespace platform::user {

std::optional<std::uint64_t> ProcessStartTime(pid_t processId) {
  std::ifstream stat("/proc/" + std::to_string(processId) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The command name in parentheses may hold spaces; the fields after it are plain numbers.
  const auto nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(nameEnd + 1));
  std::string field;
  // After the name come the state (field 3) ... and the start time (field 22). A process that
  // has ended but not been reaped yet (state Z or X) no longer runs.
  if (!(fields >> field) || field == "Z" || field == "X") return std::nullopt;
  for (int index = 4; index < 22; ++index)
    if (!(fields >> field)) return std::nullopt;
  std::uint64_t startTime = 0;
  if (!(fields >> startTime)) return std::nullopt;
  return startTime;
}

bool IsSameProcessRunning(pid_t processId, std::uint64_t startTime) {
  const auto running = ProcessStartTime(processId);
  return running && *running == startTime;
}

}  // namespace platform::user
