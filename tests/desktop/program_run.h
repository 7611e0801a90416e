// Programs run for the desktop tests: under a test's display, with output collected in files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace desktop_tests {

using Ended = testing_support::ChildEnd;

// Starts `arguments[0]` (found on PATH when it has no slash) with DISPLAY set to `display`,
// and the leak checker told of the system libraries' leaks when the test run has not done so;
// standard output and error go to files under `folder`.
class RunningProgram : public testing_support::ChildProcess {
 public:
  RunningProgram(const std::vector<std::string>& arguments, const std::string& display,
                 const std::filesystem::path& folder);
};

// Runs a program to its end.
Ended RunProgram(const std::vector<std::string>& arguments, const std::string& display,
                 const std::filesystem::path& folder);

// The lines of `text` that start with one of `prefixes`.
std::vector<std::string> LinesAbout(const std::string& text, const std::vector<std::string>& prefixes);

}  // namespace desktop_tests
