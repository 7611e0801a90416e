// Runs a program (the game, a tool, a test program) as a process of its own and collects its end.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace app_tests {

struct Ended {
  int exitCode;
  std::string output;
  std::string errors;
};

class RunningProgram {
 public:
  // Starts `arguments[0]` in `workingFolder`; standard output and error go to files there.
  RunningProgram(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder);
  // A program still running is ended, as a crash would end it.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool HasEnded() const;
  // Waits for the end; a program that has hung is ended after a long guard and reported so.
  Ended Wait();

 private:
  pid_t process_ = -1;
  std::filesystem::path outputFile_;
  std::filesystem::path errorsFile_;
};

Ended RunToEnd(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder);

// A program of the build: build/bin/NAME for the game and its tools, build/tests/NAME for the
// tests' own programs.
std::filesystem::path BuiltProgram(const std::string& name);
std::filesystem::path BuiltTestProgram(const std::string& name);

// The lines of `text` that begin with `prefix`.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix);

}  // namespace app_tests
