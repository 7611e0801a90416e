// Runs the real build/bin/reg as a process and collects what it says.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace reg_tool_testing {

struct RegRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// `input` is the tool's standard input (then closed); `environment` adds NAME=VALUE entries.
RegRun RunReg(const std::vector<std::string>& arguments, const std::string& input = "",
              const std::vector<std::string>& environment = {});

}  // namespace reg_tool_testing
