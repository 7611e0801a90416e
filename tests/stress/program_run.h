// Runs the program as a person would from a shell: trellin --headless --script FILE --device DIR.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace stress {

struct Finished {
  int exitCode = -1;  // the program's own exit code, or -1 when a signal ended it
  int signal = 0;     // the signal that ended it, or 0
  std::string errors;  // what it wrote to standard error
};

// build/bin/trellin of the build the tests belong to.
std::filesystem::path ProgramPath();

class RunningProgram {
 public:
  // Starts `program` headless with `script` on `device`; standard error goes to `errorsFile`.
  // With `runner` (such as valgrind and its options), the program runs under it.
  RunningProgram(const std::filesystem::path& program, const std::filesystem::path& script,
                 const std::filesystem::path& device, const std::filesystem::path& errorsFile,
                 const std::vector<std::string>& runner = {});
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t id() const { return process_; }
  // Ends the program at once, as a crash or a pulled battery would.
  void Kill();
  Finished Wait();

 private:
  pid_t process_ = -1;
  std::filesystem::path errorsFile_;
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

}  // namespace stress
