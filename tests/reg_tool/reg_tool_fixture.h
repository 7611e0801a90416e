// A temporary device for each reg tool test, and the tool run against it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "temporary_device.h"

namespace reg_tool_testing {

using RegRun = testing_support::ChildEnd;

// Runs the real build/bin/reg: `input` is its standard input (then closed); `environment` adds
// NAME=VALUE entries.
inline RegRun RunReg(const std::vector<std::string>& arguments, const std::string& input = "",
                     const std::vector<std::string>& environment = {}) {
  std::vector<std::string> words{(testing_support::BuildFolder() / "bin" / "reg").string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  testing_support::ChildOptions options;
  options.input = testing_support::ChildOptions::Input::Pipe;
  for (const std::string& entry : environment) {
    const auto equals = entry.find('=');
    options.environment.emplace_back(entry.substr(0, equals), equals == std::string::npos ? "" : entry.substr(equals + 1));
  }
  testing_support::ChildProcess reg(words, options);
  reg.WriteInput(input);  // the tool may end without reading all of it
  return reg.Wait();
}

inline constexpr const char* kSuccessLine = "The operation completed successfully.\n";
inline constexpr const char* kNotFound = "ERROR: The system was unable to find the specified registry key or value.";
inline const std::string kNotFoundLine = std::string(kNotFound) + "\n";

class RegToolTest : public testing::Test {
 protected:
  // The tool with --device naming this test's device.
  RegRun Reg(std::vector<std::string> arguments, const std::string& input = "") {
    arguments.insert(arguments.begin(), {"--device", device_.root().string()});
    return RunReg(arguments, input);
  }

  // Runs a step that must succeed, and fails the test with what the tool said if it does not.
  void MustSucceed(const std::vector<std::string>& arguments) {
    RegRun run = Reg(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output, kSuccessLine);
  }

  std::filesystem::path Hive(const char* root = "HKEY_CURRENT_USER") const {
    return device_.root() / "Registry" / (std::string(root) + ".reg");
  }
  std::filesystem::path File(const std::string& name) const { return device_.root() / name; }

  testing_support::TemporaryDevice device_;
};

}  // namespace reg_tool_testing
