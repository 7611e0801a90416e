// Which image sizes the loaders accept, and what is not an image at all.
#include <gtest/gtest.h>

#include <string>

#include "shell/image_decoder.h"

namespace images_test {
namespace {

using platform::shell::AcceptableImageSize;

// Tries the size rule and the two decoders on input at or past the edge of what is allowed. Each
// SizeCase feeds one width and height to AcceptableImageSize through the parameterized suite,
// while the plain tests hand DecodeImage and DecodeImageFile bytes and paths that must give an
// empty optional.
struct SizeCase {
  std::uint64_t width;
  std::uint64_t height;
  bool accepted;
};

// GoogleTest finds this by argument type and uses it to show a failing case as 640x320.
void PrintTo(const SizeCase& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class ImageSizeLimit : public testing::TestWithParam<SizeCase> {};

// 16384 passes as a side and 16385 fails, while 16384 x 4097 fails on bytes alone. The product of
// 2^32 and 2^32 wraps to 0 in 64 bits, so a check that only multiplied would accept it.
TEST_P(ImageSizeLimit, AcceptsUpToEachSideAndTheByteBudget) {
  EXPECT_EQ(AcceptableImageSize(GetParam().width, GetParam().height), GetParam().accepted);
}

// 16384 x 4096 pixels of 4 bytes is exactly 256 MiB.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageSizeLimit,
                         testing::Values(SizeCase{1, 1, true}, SizeCase{640, 320, true},
                                         SizeCase{16384, 1, true}, SizeCase{1, 16384, true},
                                         SizeCase{16384, 4096, true}, SizeCase{4096, 16384, true},
                                         SizeCase{16384, 4097, false}, SizeCase{8193, 8192, false},
                                         SizeCase{16385, 1, false}, SizeCase{1, 16385, false},
                                         SizeCase{0, 10, false}, SizeCase{10, 0, false},
                                         SizeCase{std::uint64_t{1} << 32, std::uint64_t{1} << 32, false}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                           // Test names must be unique, so no two cases may share the same pair of
                           // sizes.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(ImageSniffing, BytesOfNoKnownFormatAreRefused) {
  // The GIF header belongs to a real format, yet it must be refused like the cut-off starts of the
  // others.
  const std::vector<std::vector<std::uint8_t>> notImages = {
      {},
      {'B'},
      {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
      {0xFF, 0xD8, 0xFF, 0xE0},
      {0x89, 'P', 'N', 'G'},
  };
  for (const std::vector<std::uint8_t>& bytes : notImages)
    EXPECT_FALSE(platform::shell::DecodeImage(bytes).has_value()) << bytes.size() << " bytes";
}

TEST(ImageFiles, MissingFilesAndFoldersAreNotImages) {
  const std::filesystem::path folder = testing::TempDir();
  EXPECT_FALSE(platform::shell::DecodeImageFile(folder / "no-such-image.png").has_value());
  // The folder exists, so a check for existence alone would not refuse it.
  EXPECT_FALSE(platform::shell::DecodeImageFile(folder).has_value());
}

}  // namespace
}  // namespace images_test
