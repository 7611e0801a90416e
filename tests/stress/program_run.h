// Runs the program as a person would from a shell: trellin --headless --script FILE --device DIR.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace stress {

// The program's end: its exit code (128 + the signal for one a signal ended), the signal, and
// what it wrote to standard error.
using Finished = testing_support::ChildEnd;

// build/bin/trellin of the build the tests belong to.
std::filesystem::path ProgramPath();

// Guards against a program that hangs; memcheck's runs take far longer.
inline constexpr std::chrono::seconds PROGRAM_TIME_LIMIT(120);
inline constexpr std::chrono::seconds MEMCHECK_TIME_LIMIT(800);

class RunningProgram : public testing_support::ChildProcess {
 public:
  // Starts `program` headless with `script` on `device`, with nothing on standard input; its
  // standard output and error go to files in `outputFolder`. With `runner` (such as valgrind and
  // its options), the program runs under it.
  RunningProgram(const std::filesystem::path& program, const std::filesystem::path& script,
                 const std::filesystem::path& device, const std::filesystem::path& outputFolder,
                 const std::vector<std::string>& runner = {},
                 std::chrono::milliseconds timeLimit = PROGRAM_TIME_LIMIT);
};

// Runs the program to its end.
Finished RunProgram(const std::filesystem::path& script, const std::filesystem::path& device,
                    const std::filesystem::path& program = ProgramPath());

// True when the errors hold a report of the address or undefined-behaviour sanitizer, or of
// memcheck.
bool HasMemoryErrorReport(const std::string& errors);

// Writes `text` to `path` and returns the path.
std::filesystem::path WriteTextFile(const std::filesystem::path& path, const std::string& text);

// The sensor service that the program started for `device`, if it still runs; -1 otherwise.
pid_t SensorServiceOf(const std::filesystem::path& device);

// Waits until the sensor service of `device` has ended, as it does once its programs have gone,
// so that a test may remove the device; a service still running after a guard is killed.
void AwaitServiceEnd(const std::filesystem::path& device);

}  // namespace stress
