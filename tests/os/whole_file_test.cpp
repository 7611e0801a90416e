// Reading a whole file with a bound: the bytes as they are up to the bound, nothing beyond it or
// for what cannot be read, in pieces larger than one read takes too.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "os/whole_file.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;

struct WholeFileCase {
  const char* name;
  std::optional<std::string> contents;  // none: nothing stands at the path
  std::size_t largest;
  bool read;
};

std::string Bytes(std::size_t count) {
  std::string bytes(count, '\0');
  for (std::size_t at = 0; at < count; ++at) bytes[at] = static_cast<char>(at * 7 % 251);
  return bytes;
}

class WholeFileRead : public ::testing::TestWithParam<WholeFileCase> {};

TEST_P(WholeFileRead, GivesTheBytesWithinTheBoundAndNothingElse) {
  const WholeFileCase& test = GetParam();
  testing_support::TemporaryFolder folder("whole-file-read");
  const fs::path path = folder.path() / "file";
  if (test.contents) std::ofstream(path, std::ios::binary) << *test.contents;
  const auto bytes = platform::os::ReadWholeFile(path, test.largest);
  if (test.read) {
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, *test.contents);
  } else {
    EXPECT_FALSE(bytes.has_value()) << bytes->size() << " bytes read";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeFileRead,
    ::testing::Values(WholeFileCase{"Empty", "", 10, true}, WholeFileCase{"AtTheBound", Bytes(10), 10, true},
                      WholeFileCase{"OneByteBeyond", Bytes(11), 10, false},
                      WholeFileCase{"ManyPiecesAtTheBound", Bytes(100000), 100000, true},
                      WholeFileCase{"ManyPiecesBeyond", Bytes(100001), 100000, false},
                      WholeFileCase{"Missing", std::nullopt, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeFileRead, GivesNothingForAFolder) {
  testing_support::TemporaryFolder folder("whole-file-read");
  EXPECT_FALSE(platform::os::ReadWholeFile(folder.path(), 1000).has_value());
}

}  // namespace
