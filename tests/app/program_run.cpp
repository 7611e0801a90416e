// Runs a program as a process of its own in the folder it works in, and finds the build's programs.
#include "program_run.h"

#include "temporary_device.h"

namespace app_tests {

Ended RunToEnd(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder) {
  RunningProgram program(arguments, workingFolder);
  return program.Wait();
}

std::filesystem::path BuiltProgram(const std::string& name) { return testing_support::BuildFolder() / "bin" / name; }

std::filesystem::path BuiltTestProgram(const std::string& name) {
  return testing_support::BuildFolder() / "tests" / name;
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  return testing_support::LinesWith(text, [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

}  // namespace app_tests
