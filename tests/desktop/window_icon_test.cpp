// The window's icon: the largest image of the program's icon group, decoded from the way the
// phone stores it, and refused safely when the bytes are not what they claim.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/sdl/window_icon.h"
#include "rgba_png.h"

namespace desktop_tests {
namespace {

using platform::hosts::sdl::DecodeIconImage;
using platform::hosts::sdl::IconPicture;
using platform::hosts::sdl::LargestIconInGroup;
using platform::hosts::sdl::LoadProgramIcon;
using Bytes = std::vector<std::uint8_t>;

// Builds icon directories and icon images byte by byte, low byte first, and checks what the icon
// code makes of them. The builders start from a valid layout and let a case change a field, claim
// a false count or cut the end off, so that each refusal has a narrow cause. The program's own
// icon is also loaded by group and compared with the artwork, after the artwork's pixels are put
// into the icon's order.
void Put16(Bytes& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put32(Bytes& bytes, std::uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

// The picture as the artwork PNG gives it, in the icon's 0xAARRGGBB.
std::vector<std::uint32_t> ArgbOf(const art::RgbaImage& image) {
  // Rows go from the top and pixels from the left, the order of the icon's pixels, because the two
  // vectors are compared element by element.
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* rgba = image.at(x, y);
      // Each byte is widened to 32 unsigned bits before its shift, so an alpha of 0x80 or more
      // cannot run into an int's sign bit. R 0x10, G 0x20, B 0x30, A 0x40 gives 0x40102030.
      pixels.push_back((std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) |
                       rgba[2]);
    }
  return pixels;
}

TEST(ProgramIcon, IsTheLargestPictureOfBothGroupsPixelForPixelWithItsAlpha) {
  const auto art = art::ReadPng(std::filesystem::path(TRELLIN_ART_FOLDER) / "icon-128.png");
  ASSERT_TRUE(art.has_value());
  for (WORD group : {101, 131}) {
    const std::optional<IconPicture> icon = LoadProgramIcon(group);
    ASSERT_TRUE(icon.has_value()) << "group " << group;
    EXPECT_EQ(icon->width, 128);
    EXPECT_EQ(icon->height, 128);
    // The comparison sits inside EXPECT_TRUE so that a mismatch prints this one message and not
    // the pixel values.
    EXPECT_TRUE(icon->pixels == ArgbOf(*art)) << "group " << group << " differs from icon-128.png";
  }
}

TEST(ProgramIcon, IsNothingForAGroupTheProgramDoesNotHave) { EXPECT_FALSE(LoadProgramIcon(102).has_value()); }

struct DirectoryEntry {
  std::uint8_t width;
  std::uint8_t height;
  WORD identifier;
};

// Lays out a 6-byte header and 14 bytes for each entry, so three entries make 48 bytes. The count
// is passed apart from the entries so that a case can claim more than it holds.
Bytes Directory(WORD type, const std::vector<DirectoryEntry>& entries, std::size_t claimedCount) {
  Bytes bytes;
  Put16(bytes, 0);
  Put16(bytes, type);
  Put16(bytes, static_cast<std::uint32_t>(claimedCount));
  for (const DirectoryEntry& entry : entries) {
    bytes.insert(bytes.end(), {entry.width, entry.height, 0, 0});
    // Planes, depth and byte size are the same in each entry, so only the sides and the order can
    // decide which one is chosen.
    Put16(bytes, 1);
    Put16(bytes, 32);
    Put32(bytes, 1000);
    Put16(bytes, entry.identifier);
  }
  return bytes;
}

struct DirectoryCase {
  const char* name;
  Bytes directory;
  std::optional<WORD> expected;
};

void PrintTo(const DirectoryCase& directory, std::ostream* out) { *out << directory.name; }

class IconDirectoryTest : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(IconDirectoryTest, NamesTheLargestImage) {
  EXPECT_EQ(LargestIconInGroup(GetParam().directory), GetParam().expected);
}

// The areas in the first case are 256, 2304 and 1024, so identifier 8 wins from the middle. The
// case claiming two entries would need 34 bytes and has 20.
INSTANTIATE_TEST_SUITE_P(
    Directories, IconDirectoryTest,
    ::testing::Values(
        DirectoryCase{"LargestByArea", Directory(1, {{16, 16, 7}, {48, 48, 8}, {32, 32, 9}}, 3), 8},
        // A side of 0 in a directory stands for 256.
        DirectoryCase{"ZeroMeans256", Directory(1, {{128, 128, 3}, {0, 0, 4}, {64, 64, 5}}, 3), 4},
        DirectoryCase{"FirstOfEqualSizes", Directory(1, {{64, 64, 3}, {64, 64, 4}}, 2), 3},
        DirectoryCase{"MoreEntriesClaimedThanPresent", Directory(1, {{64, 64, 3}}, 2), std::nullopt},
        DirectoryCase{"ACursorGroup", Directory(2, {{64, 64, 3}}, 1), std::nullopt},
        DirectoryCase{"NoEntries", Directory(1, {}, 0), std::nullopt},
        DirectoryCase{"ShorterThanItsHeader", Bytes{0, 0, 1}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The defaults describe a valid 2 x 2 image. The height counts the colour rows and the mask rows
// together, hence 4, and is signed so that a case can ask for top-down rows. Cases fill the fields
// from the front, so their order matters.
struct ImageHeader {
  std::uint32_t headerBytes = 40;
  std::int32_t width = 2;
  std::int32_t doubleHeight = 4;
  std::uint32_t planes = 1;
  std::uint32_t bitsPerPixel = 32;
  std::uint32_t compression = 0;
};

// A 2 x 2 picture: top row 0x80FF0000 0xFF00FF00, bottom row 0x000000FF 0x40102030, stored
// bottom-up as bytes B, G, R, A, then its mask.
Bytes IconImage(const ImageHeader& header, std::size_t keepBytes = SIZE_MAX) {
  Bytes bytes;
  Put32(bytes, header.headerBytes);
  Put32(bytes, static_cast<std::uint32_t>(header.width));
  Put32(bytes, static_cast<std::uint32_t>(header.doubleHeight));
  Put16(bytes, header.planes);
  Put16(bytes, header.bitsPerPixel);
  Put32(bytes, header.compression);
  // The fields above take 20 bytes; these five bring the header to its basic 40.
  for (int i = 0; i < 5; ++i) Put32(bytes, 0);
  // A longer header is filled up with zeros, so the pixels begin where the header says it ends; at
  // 40 this changes nothing.
  bytes.resize(header.headerBytes, 0);
  for (std::uint32_t pixel : {0x000000FFu, 0x40102030u, 0x80FF0000u, 0xFF00FF00u}) Put32(bytes, pixel);
  // One bit a pixel, each mask row padded to 32 bits. With a 40-byte header the whole image is 40
  // + 16 + 8 = 64 bytes.
  for (int row = 0; row < 2; ++row) Put32(bytes, 0);
  if (keepBytes < bytes.size()) bytes.resize(keepBytes);
  return bytes;
}

TEST(IconImage, DecodesBottomUpRowsWithTheirAlpha) {
  // The longer header shows that the pixels are looked for after the claimed header size and not
  // at a fixed 40.
  for (std::uint32_t headerBytes : {40u, 124u}) {
    const auto picture = DecodeIconImage(IconImage({headerBytes}));
    ASSERT_TRUE(picture.has_value()) << "header of " << headerBytes << " bytes";
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->pixels, (std::vector<std::uint32_t>{0x80FF0000u, 0xFF00FF00u, 0x000000FFu, 0x40102030u}));
  }
}

struct RefusedCase {
  const char* name;
  Bytes image;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }

class RefusedIconImageTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedIconImageTest, IsNothing) { EXPECT_FALSE(DecodeIconImage(GetParam().image).has_value()); }

// The first case leaves 15 of the 16 colour bytes, and the third claims a 200-byte header in 64
// bytes. The last claims sides whose pixel count does not fit in 32 bits, with only 16 bytes of
// colour behind it.
INSTANTIATE_TEST_SUITE_P(
    Images, RefusedIconImageTest,
    ::testing::Values(RefusedCase{"ColourRowsCutShort", IconImage({}, 40 + 15)},
                      RefusedCase{"HeaderCutShort", IconImage({}, 39)},
                      RefusedCase{"HeaderClaimsMoreThanThereIs", IconImage({200}, 40 + 24)},
                      RefusedCase{"TwentyFourBitColour", IconImage({40, 2, 4, 1, 24})},
                      RefusedCase{"Compressed", IconImage({40, 2, 4, 1, 32, 3})},
                      RefusedCase{"TwoPlanes", IconImage({40, 2, 4, 2})},
                      RefusedCase{"AnOddDoubledHeight", IconImage({40, 2, 3})},
                      RefusedCase{"TopDownRows", IconImage({40, 2, -4})},
                      RefusedCase{"NoWidth", IconImage({40, 0, 4})},
                      RefusedCase{"AHugeClaimedSize", IconImage({40, 0x7FFFFFFF, 0x7FFFFFFE})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop_tests
