// A temporary device for each reg tool test, and the tool run against it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_reg.h"
#include "temporary_device.h"

namespace reg_tool_testing {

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
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kSuccessLine);
  }

  std::filesystem::path Hive(const char* root = "HKEY_CURRENT_USER") const {
    return device_.root() / "Registry" / (std::string(root) + ".reg");
  }
  std::filesystem::path File(const std::string& name) const { return device_.root() / name; }

  testing_support::TemporaryDevice device_;
};

}  // namespace reg_tool_testing
