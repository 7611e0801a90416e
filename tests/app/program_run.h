// Runs a program (the game, a tool, a test program) as a process of its own and collects its end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace app_tests {

using Ended = testing_support::ChildEnd;

// A program started in `workingFolder`, its standard output and error in files there.
class RunningProgram : public testing_support::ChildProcess {
 public:
  RunningProgram(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder)
      : ChildProcess(arguments, InFolder(workingFolder)) {}

 private:
  static testing_support::ChildOptions InFolder(const std::filesystem::path& folder) {
    testing_support::ChildOptions options;
    options.outputFolder = folder;
    options.workingFolder = folder;
    return options;
  }
};

Ended RunToEnd(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder);

// A program of the build: build/bin/NAME for the game and its tools, build/tests/NAME for the
// tests' own programs.
std::filesystem::path BuiltProgram(const std::string& name);
std::filesystem::path BuiltTestProgram(const std::string& name);

// The lines of `text` that begin with `prefix`.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix);

}  // namespace app_tests
