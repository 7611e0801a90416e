// Runs the program as a person would from a shell: trellin --headless --script FILE --device DIR.
#include "program_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <signal.h>

#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "device/device.h"
#include "temporary_device.h"

namespace stress {

// Runs the program headless on a script and a device folder, and looks after the sensor service
// such a run can leave behind. RunProgram makes a RunningProgram, whose constructor only assembles
// the command and options for ChildProcess, and waits for its end. The program, not the test,
// starts the service, so it is found by its command line in /proc. AwaitServiceEnd repeats that
// search until the service has gone.
std::filesystem::path ProgramPath() { return testing_support::BuildFolder() / "bin" / "trellin"; }

namespace {

std::vector<std::string> HeadlessRun(const std::filesystem::path& program, const std::filesystem::path& script,
                                     const std::filesystem::path& device) {
  return {program.string(), "--headless", "--script", script.string(), "--device", device.string()};
}

testing_support::ChildOptions RunOptions(const std::filesystem::path& outputFolder,
                                         const std::vector<std::string>& runner, std::chrono::milliseconds timeLimit) {
  testing_support::ChildOptions options;
  options.outputFolder = outputFolder;
  options.runner = runner;
  // The child reads /dev/null, so a read of standard input meets end of file at once.
  options.input = testing_support::ChildOptions::Input::Nothing;
  options.timeLimit = timeLimit;
  return options;
}

}  // namespace

RunningProgram::RunningProgram(const std::filesystem::path& program, const std::filesystem::path& script,
                               const std::filesystem::path& device, const std::filesystem::path& outputFolder,
                               const std::vector<std::string>& runner, std::chrono::milliseconds timeLimit)
    : ChildProcess(HeadlessRun(program, script, device), RunOptions(outputFolder, runner, timeLimit)) {}

Finished RunProgram(const std::filesystem::path& script, const std::filesystem::path& device,
                    const std::filesystem::path& program) {
  // The output files land beside the script, so its folder must be writable.
  RunningProgram running(program, script, device, script.parent_path());
  return running.Wait();
}

// A plain substring search: one of these phrases printed by the program itself counts as a report
// too.
bool HasMemoryErrorReport(const std::string& errors) {
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "Invalid read", "Invalid write",
                             "uninitialised value", "Conditional jump"})
    if (errors.find(report) != std::string::npos) return true;
  return false;
}

std::filesystem::path WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  // The stream is a temporary that closes at the end of this statement, so the text is on file
  // before a program is given the path.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

pid_t SensorServiceOf(const std::filesystem::path& device) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    // Processes are the all-digit names in /proc; "self" or "meminfo" is passed over.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // Read plainly: a process may end while it is looked at.
    std::string line;
    const int file = open((entry.path() / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) continue;
    char buffer[4096];
    // The arguments in cmdline are each ended by a NUL byte, so the bytes are appended by count.
    // The NUL closing the match below keeps a search for /tmp/a from finding the service of
    // /tmp/ab.
    for (ssize_t got; (got = read(file, buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<std::size_t>(got));
    close(file);
    // The service is started as "HTCSensorService.exe --device DIR".
    if (line.find("HTCSensorService.exe") != std::string::npos &&
        line.find(std::string("--device") + '\0' + device.string() + '\0') != std::string::npos)
      return static_cast<pid_t>(std::stol(name));
  }
  return -1;
}

void AwaitServiceEnd(const std::filesystem::path& device) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (SensorServiceOf(device) != -1 && std::chrono::steady_clock::now() < guard)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The service is looked up afresh, and only a positive id is used: kill with -1 would signal
  // every process the user may signal.
  if (const pid_t left = SensorServiceOf(device); left > 0) kill(left, SIGKILL);
}

}  // namespace stress
