// The bytes a file holds, for tests that compare files.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// Everything `file` holds; empty when it cannot be read.
std::string FileContents(const std::filesystem::path& file);

}  // namespace testing_support
