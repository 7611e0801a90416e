// Programs run for the desktop tests: under a test's display, with output collected in files.
#include "program_run.h"

#include <cstdlib>
#include <utility>

namespace desktop_tests {
namespace {

// Starts programs as child processes with DISPLAY naming the test's display and their output kept
// under a given folder. Both ways of starting one take their options from here, so they share one
// environment; running to the end only adds the wait. The line filter works on text already
// collected and starts nothing.
testing_support::ChildOptions DesktopOptions(const std::string& display, const std::filesystem::path& folder) {
  testing_support::ChildOptions options;
  options.outputFolder = folder;
  options.environment = {{"DISPLAY", display}};
  // A value the test run already has is kept: the suppressions are added only when the variable is
  // unset, and one set to nothing counts as set.
  if (std::getenv("LSAN_OPTIONS") == nullptr)
    options.environment.emplace_back("LSAN_OPTIONS", "suppressions=" TRELLIN_LEAK_SUPPRESSIONS);
  return options;
}

}  // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& arguments, const std::string& display,
                               const std::filesystem::path& folder)
    : ChildProcess(arguments, DesktopOptions(display, folder)) {}

Ended RunProgram(const std::vector<std::string>& arguments, const std::string& display,
                 const std::filesystem::path& folder) {
  RunningProgram program(arguments, display, folder);
  return program.Wait();
}

std::vector<std::string> LinesAbout(const std::string& text, const std::vector<std::string>& prefixes) {
  return testing_support::LinesWith(
      text, [&](const std::string& line) { return testing_support::StartsWithAny(line, prefixes); });
}

}  // namespace desktop_tests
