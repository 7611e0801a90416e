// The verbs of the tool: each takes the words after it and returns the exit code.
#pragma once

#include <span>
#include <string>

namespace reg_tool {

int RunQuery(std::span<const std::string> words);
int RunAdd(std::span<const std::string> words);
int RunDelete(std::span<const std::string> words);
int RunExport(std::span<const std::string> words);
int RunImport(std::span<const std::string> words);

}  // namespace reg_tool
