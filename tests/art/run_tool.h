// Runs one of the build's command-line tools and collects what it printed and its exit code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace art_test {

struct ToolRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

ToolRun RunTool(const std::filesystem::path& tool, const std::vector<std::string>& arguments);

}  // namespace art_test
