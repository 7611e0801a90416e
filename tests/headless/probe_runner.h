// Runs the probe program in a process of its own and collects what it wrote and its exit code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace headless_tests {

struct Finished {
  int exitCode;
  std::string out;
  std::string err;
};

class RunningProbe {
 public:
  // Starts build/tests/headless_probe with `arguments`; output goes to files under `folder`.
  RunningProbe(const std::vector<std::string>& arguments, const std::filesystem::path& folder);

  std::string OutputSoFar() const { return child_.OutputSoFar(); }
  // Waits until standard output holds `text`; false if the probe ended first.
  bool WaitForOutput(const std::string& text) const { return child_.WaitForOutput(text); }
  Finished Wait();
  // Ends the probe at once, as a crash would, leaving whatever it had made behind.
  void Kill() { child_.Kill(); }

 private:
  testing_support::ChildProcess child_;
};

Finished RunProbe(const std::vector<std::string>& arguments, const std::filesystem::path& folder);

std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text);

// Removes the folder of the device's shared run-time objects that the probes made.
void RemoveRuntimeFolder(const std::filesystem::path& device);

// The lines of `text` that start with one of `prefixes` after their time stamp.
std::vector<std::string> LinesAbout(const std::string& text, const std::vector<std::string>& prefixes);

}  // namespace headless_tests
