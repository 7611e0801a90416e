// Runs one of the build's command-line tools and collects what it printed and its exit code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace art_test {

// `output` holds standard output and standard error together, in the order the tool wrote them.
using ToolRun = testing_support::ChildEnd;

inline ToolRun RunTool(const std::filesystem::path& tool, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{tool.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  testing_support::ChildOptions options;
  options.errorsIntoOutput = true;
  return testing_support::RunToEnd(words, options);
}

}  // namespace art_test
