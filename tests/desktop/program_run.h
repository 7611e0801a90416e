// Programs run for the desktop tests: under a test's display, with output collected in files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace desktop_tests {

struct Ended {
  int exitCode;  // 128 + the signal for a program ended by one
  std::string out;
  std::string err;
};

class RunningProgram {
 public:
  // Starts `arguments[0]` (found on PATH when it has no slash) with DISPLAY set to `display`,
  // and the leak checker told of the system libraries' leaks when the test run has not done so;
  // standard output and error go to files under `folder`.
  RunningProgram(const std::vector<std::string>& arguments, const std::string& display,
                 const std::filesystem::path& folder);

  std::string OutputSoFar() const { return child_.OutputSoFar(); }
  // Waits until standard output holds `text`; false when the program ended first.
  bool WaitForOutput(const std::string& text) const { return child_.WaitForOutput(text); }
  bool HasEnded() const { return child_.HasEnded(); }
  // Waits for the end; a program still running after a long time is killed.
  Ended Wait();

 private:
  testing_support::ChildProcess child_;
};

// Runs a program to its end.
Ended RunProgram(const std::vector<std::string>& arguments, const std::string& display,
                 const std::filesystem::path& folder);

// The lines of `text` that start with one of `prefixes`.
std::vector<std::string> LinesAbout(const std::string& text, const std::vector<std::string>& prefixes);

}  // namespace desktop_tests
