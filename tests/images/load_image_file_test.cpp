// SHLoadImageFile: phone paths, the bitmap it gives, and null with a reason when it cannot load.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "bmp_fixture.h"
#include "gdi/pixels/pixel_buffer.h"
#include "os/utf.h"
#include "platform.h"
#include "png_fixture.h"
#include "temporary_folder.h"

namespace images_test {
namespace {

// Writes small image files into a temporary folder and loads them through SHLoadImageFile,
// comparing the pixels of the resulting bitmap with expected values. Tests pass the path on in the
// phone's form or in the host's own. The failure cases share the folder and check for a null
// result together with the last error. A test that gets a bitmap deletes it itself.
class ImageFileFolder : public testing::Test {
 protected:

  std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = folder_ / name;
    // Binary mode keeps the bytes from being altered as line ends, and the temporary stream closes
    // with the statement, so the file is complete before its path is handed out.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // The phone's form of a host path: the same names with backslashes.
  static std::u16string PhonePath(const std::filesystem::path& path) {
    std::u16string phone;
    for (char c : path.string()) phone.push_back(c == '/' ? u'\\' : static_cast<char16_t>(c));
    return phone;
  }

  testing_support::TemporaryFolder temporary_{"images"};
  // Must stay below temporary_: members are initialised in the order of declaration, and this one
  // asks temporary_ for its path.
  const std::filesystem::path folder_ = temporary_.path();
};

// Two pixels: an opaque orange and a fully transparent white, then a half-transparent blue.
std::vector<std::uint8_t> SmallRgbaPng() {
  PngFixture png;
  png.width = 3;
  png.height = 1;
  png.colorType = 6;
  // Four samples a pixel. The transparent pixel is white on purpose of the check: with its alpha
  // ignored it would come out as 0xFFFFFF instead of 0x000000.
  png.samples = {255, 128, 0, 255, 255, 255, 255, 0, 0, 0, 255, 128};
  return EncodePng(png);
}

// A bitmap without pixels gives an empty list, so a comparison fails instead of reading through
// null.
std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap) {
  const platform::gdi::PixelBuffer* buffer = platform::gdi::FindBitmapPixels(bitmap);
  return buffer == nullptr ? std::vector<std::uint32_t>{} : buffer->pixels;
}

TEST_F(ImageFileFolder, LoadsAPngByItsPhonePathAsAnOpaqueBitmapWithAlphaOverBlack) {
  const std::u16string path = PhonePath(Write("mark.png", SmallRgbaPng()));
  // Makes sure the path really holds a backslash, without which the test would say nothing of
  // phone paths.
  ASSERT_NE(path.find(u'\\'), std::u16string::npos);
  HBITMAP bitmap = SHLoadImageFile(path.c_str());
  ASSERT_NE(bitmap, nullptr);
  BITMAP description{};
  ASSERT_NE(GetObjectW(bitmap, sizeof description, &description), 0);
  EXPECT_EQ(description.bmWidth, 3);
  EXPECT_EQ(description.bmHeight, 1);
  // 255 * 128 / 255 = 128 for the half-transparent blue.
  EXPECT_EQ(PixelsOf(bitmap), (std::vector<std::uint32_t>{0xFF8000, 0x000000, 0x000080}));
  DeleteObject(bitmap);
}

TEST_F(ImageFileFolder, TakesEitherSeparator) {
  const std::filesystem::path host = Write("mark.png", SmallRgbaPng());
  HBITMAP bitmap = SHLoadImageFile(platform::os::ToUtf16(host.string()).c_str());
  ASSERT_NE(bitmap, nullptr);
  DeleteObject(bitmap);
}

TEST_F(ImageFileFolder, LoadsABmp) {
  BmpFixture bmp;
  bmp.width = 2;
  bmp.height = 2;
  // Four different colours, so swapped rows, columns or channels would show. The height is
  // positive, which stores the rows bottom-up, while these values and the loaded pixels both start
  // at the top.
  bmp.values = {0x0000FF, 0x00FF00, 0xFF0000, 0xFF00C0};
  HBITMAP bitmap = SHLoadImageFile(PhonePath(Write("skin.bmp", EncodeBmp(bmp))).c_str());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(PixelsOf(bitmap), bmp.values);
  DeleteObject(bitmap);
}

struct Failure {
  const char* name;
  std::vector<std::uint8_t> (*contents)();  // null: no file is written
  DWORD error;
};

// GoogleTest finds this by its name and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const Failure& value, std::ostream* out) { *out << value.name; }

class ImageFileFailure : public ImageFileFolder, public testing::WithParamInterface<Failure> {};

TEST_P(ImageFileFailure, GivesNullAndSaysWhy) {
  const std::filesystem::path path = folder_ / "skin.png";
  if (GetParam().contents != nullptr) Write("skin.png", GetParam().contents());
  // Clears the error left by earlier calls, so the code checked below must come from this load.
  SetLastError(0);
  EXPECT_EQ(SHLoadImageFile(PhonePath(path).c_str()), nullptr);
  EXPECT_EQ(GetLastError(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImageFileFailure,
    testing::Values(
        Failure{"Missing", nullptr, ERROR_FILE_NOT_FOUND},
        Failure{"Empty", [] { return std::vector<std::uint8_t>{}; }, ERROR_BAD_FORMAT},
        Failure{"Truncated", [] { std::vector<std::uint8_t> png = SmallRgbaPng(); png.resize(png.size() / 2); return png; },
                ERROR_BAD_FORMAT},
        Failure{"NotAnImage", [] { return std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}; }, ERROR_BAD_FORMAT}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST(ImageFileArguments, ANullOrEmptyPathIsRefused) {
  SetLastError(0);
  EXPECT_EQ(SHLoadImageFile(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(SHLoadImageFile(u""), nullptr);
}

}  // namespace
}  // namespace images_test
