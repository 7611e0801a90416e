// Runs the probe program in a process of its own and collects what it wrote and its exit code.
#include "probe_runner.h"

#include <fstream>
#include <utility>

#include "temporary_device.h"

namespace headless_tests {
namespace {

// RunProbe starts the probe as a child process and returns what its Wait gives, while a
// RunningProbe held by the caller lets a test act before the end. WriteFile makes input for such
// runs, and LinesAbout picks the lines to compare from their output.
std::vector<std::string> ProbeArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{(testing_support::BuildFolder() / "tests" / "headless_probe").string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return words;
}

testing_support::ChildOptions InFolder(const std::filesystem::path& folder, const std::vector<std::string>& runner) {
  testing_support::ChildOptions options;
  options.outputFolder = folder;
  options.runner = runner;
  return options;
}

}  // namespace

RunningProbe::RunningProbe(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                           const std::vector<std::string>& runner)
    : ChildProcess(ProbeArguments(arguments), InFolder(folder, runner)) {}

Finished RunProbe(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                  const std::vector<std::string>& runner) {
  RunningProbe probe(arguments, folder, runner);
  return probe.Wait();
}

std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text) {
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before a probe opens it.
  std::ofstream(path) << text;
  return path;
}

std::vector<std::string> LinesAbout(const std::string& text, const std::vector<std::string>& prefixes) {
  return testing_support::LinesWith(text, [&](const std::string& line) {
    // Only the text after the first space is compared, so "0 posted 1" matches the prefix
    // "posted"; a line without a space is compared whole.
    const auto space = line.find(' ');
    return testing_support::StartsWithAny(space == std::string::npos ? line : line.substr(space + 1), prefixes);
  });
}

}  // namespace headless_tests
