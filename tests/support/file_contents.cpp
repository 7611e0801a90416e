// The bytes a file holds, for tests that compare files.
#include "file_contents.h"

#include <fstream>
#include <iterator>

namespace testing_support {

std::string FileContents(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

}  // namespace testing_support
