// The limits the system sets on the program: the lines that name them, in either process model.
#include "start/process_limits.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>
#include <system_error>

namespace platform::start {
namespace {

// The longest path a device's files add to its folder's (a hive's temporary file in a change's
// folder is the longest today, at about seventy), with room to spare.
constexpr std::size_t kRoomForDeviceFiles = 128;
// How much of a long path a line shows.
constexpr std::size_t kShownPath = 60;

const char* endingProgramName = "";
int endingExitCode = 1;
std::terminate_handler previousHandler = nullptr;

bool IsError(const std::exception& error, int code) {
  if (const auto* system = dynamic_cast<const std::system_error*>(&error)) return system->code().value() == code;
  // The platform's own errors end with the system's words for what went wrong.
  return std::string_view(error.what()).ends_with(std::strerror(code));
}

void EndWithLine() {
  if (const std::exception_ptr escaped = std::current_exception()) {
    try {
      std::rethrow_exception(escaped);
    } catch (const std::exception& error) {
      if (const auto line = ExhaustedLimit(error)) {
        const std::string text = std::string(endingProgramName) + ": " + *line + "\n";
        // Another thread may hold what an orderly exit needs: the line, then the end.
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
        _exit(endingExitCode);
      }
    } catch (...) {
    }
  }
  previousHandler();
}

}  // namespace

std::optional<std::string> DevicePathProblem(const std::filesystem::path& device) {
  const std::string path = device.string();
  if (path.size() + kRoomForDeviceFiles < PATH_MAX) return std::nullopt;
  const std::string shown = path.size() > kShownPath ? path.substr(0, kShownPath) + "..." : path;
  return "the device folder " + shown + " has a path of " + std::to_string(path.size()) +
         " bytes, longer than the " + std::to_string(PATH_MAX - kRoomForDeviceFiles) +
         " that the system's limit on a path (PATH_MAX, " + std::to_string(PATH_MAX) +
         " bytes) leaves for a device with its files";
}

std::optional<std::string> ExhaustedLimit(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr || IsError(error, ENOMEM))
    return "out of memory: " + MemoryLimit();
  if (IsError(error, EMFILE))
    return "too many files open: the process may have at most " + std::to_string(sysconf(_SC_OPEN_MAX)) +
           " open at once (ulimit -n)";
  if (IsError(error, ENFILE)) return "too many files open: the system's table of open files is full";
  return std::nullopt;
}

void EndEscapedExhaustion(const char* programName, int exitCode) {
  endingProgramName = programName;
  endingExitCode = exitCode;
  previousHandler = std::set_terminate(EndWithLine);
}

}  // namespace platform::start
