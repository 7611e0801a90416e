// Runs the probe program in a process of its own and collects what it wrote and its exit code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace headless_tests {

using Finished = testing_support::ChildEnd;

// build/tests/headless_probe with `arguments`, its standard output and error in files under
// `folder`; with `runner` (such as prlimit and its options), the probe runs under it.
class RunningProbe : public testing_support::ChildProcess {
 public:
  RunningProbe(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
               const std::vector<std::string>& runner = {});
};

Finished RunProbe(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                  const std::vector<std::string>& runner = {});

std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text);

// The lines of `text` that start with one of `prefixes` after their time stamp.
std::vector<std::string> LinesAbout(const std::string& text, const std::vector<std::string>& prefixes);

}  // namespace headless_tests
