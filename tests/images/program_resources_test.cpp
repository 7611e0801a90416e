// The resources built into the program: bitmap 129, accelerator table 2, the icons, HI_RES_AWARE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "gdi/pixels/pixel_buffer.h"
#include "image_comparison.h"
#include "platform.h"
#include "shell/image_decoder.h"

namespace images_test {
namespace {

// Reads the resources linked into the running test program and compares them with the pictures
// under art/generated and with fixed values. The bitmap is checked both as loaded through the API
// and as stored bytes, while accelerators and icons are read from their raw bytes through
// ResourceBytes, Read16 and Read32. An icon group leads to its images by the ids in its entries,
// and each image then goes through ExpectIconImage. LanguageOf looks in the resource table itself
// for the language of an entry.
const std::filesystem::path ART = std::filesystem::path(TRELLIN_SOURCE_DIR) / "art" / "generated";

HMODULE Program() { return GetModuleHandleW(nullptr); }

// A missing resource gives an empty span, which the callers' size checks report. The span only
// views the resource's memory, so there is nothing to free.
std::span<const std::uint8_t> ResourceBytes(LPCWSTR name, LPCWSTR type) {
  HRSRC resource = FindResourceW(Program(), name, type);
  if (resource == nullptr) return {};
  return {static_cast<const std::uint8_t*>(LockResource(LoadResource(Program(), resource))),
          SizeofResource(Program(), resource)};
}

// Puts the low byte first, so 0x80 0x02 reads as 0x0280, or 640, at any alignment. The index is
// not checked, so callers assert the size beforehand.
std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (std::uint32_t{bytes[at + 1]} << 8);
}
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return Read16(bytes, at) | (Read16(bytes, at + 2) << 16);
}

TEST(BarSkinBitmap, LoadsAsTheCommittedAtlasPixelForPixel) {
  HBITMAP bitmap = LoadBitmapW(Program(), MAKEINTRESOURCEW(129));
  ASSERT_NE(bitmap, nullptr);
  BITMAP description{};
  ASSERT_EQ(GetObjectW(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
  EXPECT_EQ(description.bmWidth, 640);
  EXPECT_EQ(description.bmHeight, 320);

  std::optional<platform::shell::DecodedImage> committed =
      platform::shell::DecodeImageFile(ART / "bar-skin.png");
  ASSERT_TRUE(committed.has_value());
  const platform::gdi::PixelBuffer* pixels = platform::gdi::FindBitmapPixels(bitmap);
  ASSERT_NE(pixels, nullptr);
  EXPECT_TRUE(testing_support::ImagesMatch(*pixels, committed->pixels));
  DeleteObject(bitmap);
}

TEST(BarSkinBitmap, IsStoredAsA24BitBitmap) {
  std::span<const std::uint8_t> dib = ResourceBytes(MAKEINTRESOURCEW(129), RT_BITMAP());
  ASSERT_GE(dib.size(), 40u);
  EXPECT_EQ(Read32(dib, 0), 40u);
  // In the 40-byte bitmap header the bits per pixel stand at offset 14.
  EXPECT_EQ(Read16(dib, 14), 24u);
  // Bitmap rows are padded to a multiple of 4 bytes, but 640 * 3 = 1920 already is one, so the
  // size is 40 + 614400 = 614440 with no padding and no palette.
  EXPECT_EQ(dib.size(), 40u + 640u * 3u * 320u);
}

TEST(BarSkinBitmap, OtherBitmapsAndOtherModulesHaveNone) {
  SetLastError(0);
  EXPECT_EQ(LoadBitmapW(Program(), MAKEINTRESOURCEW(130)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // The number exists in the program, yet a null module must not fall back to it.
  EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(129)), nullptr);
  // An accelerator table of the same number is not a bitmap.
  EXPECT_EQ(LoadBitmapW(Program(), MAKEINTRESOURCEW(2)), nullptr);
}

TEST(Accelerators, TableTwoHoldsCtrlAThenCtrlQMarkedLast) {
  std::span<const std::uint8_t> bytes = ResourceBytes(MAKEINTRESOURCEW(2), RT_ACCELERATOR());
  ASSERT_EQ(bytes.size(), 2 * sizeof(ACCELTABLEENTRY));
  ACCELTABLEENTRY entries[2];
  // Copied rather than cast, as the resource's bytes need not be aligned for the struct.
  std::memcpy(entries, bytes.data(), sizeof entries);
  EXPECT_EQ(entries[0].fVirt, 0x0B);
  EXPECT_EQ(entries[0].key, 0x41);
  EXPECT_EQ(entries[0].cmd, 40002);
  // 0x0B is virtual key (1), no invert (2) and Ctrl (8); the 0x80 added here marks the last entry
  // of the table.
  EXPECT_EQ(entries[1].fVirt, 0x8B);
  EXPECT_EQ(entries[1].key, 0x51);
  EXPECT_EQ(entries[1].cmd, 40000);
}

TEST(HighResolution, DeclaresTheProgramAwareWithTheValueOne) {
  std::span<const std::uint8_t> bytes = ResourceBytes(u"HI_RES_AWARE", u"CEUX");
  ASSERT_EQ(bytes.size(), 2u);
  EXPECT_EQ(Read16(bytes, 0), 1u);
}

// Finds only entries whose type and name are both numbers, since a string in either place leaves
// its id without meaning. An entry that is not found gives 0, which matches none of the languages
// expected here.
WORD LanguageOf(WORD type, WORD id) {
  for (DWORD i = 0; i < programResourceTable.count; ++i) {
    const RESOURCE_ENTRY& entry = programResourceTable.entries[i];
    if (entry.typeName == nullptr && entry.typeId == type && entry.name == nullptr && entry.nameId == id)
      return entry.language;
  }
  return 0;
}

TEST(Languages, TheBitmapTableAndDeclarationAreUsEnglish) {
  // Types by number: 2 is a bitmap, 9 an accelerator table; further down, 3 is an icon image and
  // 14 an icon group.
  EXPECT_EQ(LanguageOf(2, 129), 0x0409);
  EXPECT_EQ(LanguageOf(9, 2), 0x0409);
  for (DWORD i = 0; i < programResourceTable.count; ++i) {
    if (programResourceTable.entries[i].typeName != nullptr) {
      EXPECT_EQ(programResourceTable.entries[i].language, 0x0409);
    }
  }
}

struct IconGroupCase {
  WORD group;
  WORD language;
};

void PrintTo(const IconGroupCase& value, std::ostream* out) { *out << "group " << value.group; }

class IconGroups : public testing::TestWithParam<IconGroupCase> {};

// Checks one icon image against the committed picture: colours with alpha, rows bottom-up, and
// a mask that marks exactly the fully transparent pixels.
void ExpectIconImage(std::span<const std::uint8_t> image, int side) {
  ASSERT_GE(image.size(), 40u);
  EXPECT_EQ(Read32(image, 0), 40u);
  EXPECT_EQ(static_cast<int>(Read32(image, 4)), side);
  // The height in an icon's header counts the colour rows and the mask rows together, so a
  // 128-pixel icon says 256.
  EXPECT_EQ(static_cast<int>(Read32(image, 8)), 2 * side);
  EXPECT_EQ(Read16(image, 14), 32u);
  // The mask has one bit per pixel, each row rounded up to 32 bits: side 64 gives 95 / 32 * 4 = 8
  // bytes, side 128 gives 159 / 32 * 4 = 16. For side 64 the whole image is 40 + 16384 + 512 =
  // 16936 bytes.
  const std::size_t maskStride = (side + 31) / 32 * 4;
  ASSERT_EQ(image.size(), 40 + static_cast<std::size_t>(side) * side * 4 + maskStride * side);

  // The decoder composites over black; the icon's own colours do the same to compare with it.
  std::optional<platform::shell::DecodedImage> picture =
      platform::shell::DecodeImageFile(ART / ("icon-" + std::to_string(side) + ".png"));
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->pixels.width, side);
  bool someTransparent = false, someOpaque = false;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // The rows are stored bottom-up, so y = 0 reads the last stored row.
      const std::size_t at = 40 + (static_cast<std::size_t>(side - 1 - y) * side + x) * 4;
      const std::uint32_t alpha = image[at + 3];
      // Adding 127 rounds to the nearest value: channel 255 at alpha 128 gives (32640 + 127) / 255
      // = 128.
      auto over = [&](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
      const std::uint32_t shown = (over(image[at + 2]) << 16) | (over(image[at + 1]) << 8) | over(image[at]);
      ASSERT_EQ(shown, picture->pixels.at(x, y)) << "icon " << side << " pixel (" << x << ", " << y << ")";
      const std::size_t maskAt = 40 + static_cast<std::size_t>(side) * side * 4 + (side - 1 - y) * maskStride;
      // The leftmost pixel is the highest bit of its byte: x = 10 looks in byte 1 under 0x80 >> 2
      // = 0x20.
      const bool masked = (image[maskAt + x / 8] & (0x80 >> (x % 8))) != 0;
      ASSERT_EQ(masked, alpha == 0) << "mask of icon " << side << " at (" << x << ", " << y << ")";
      someTransparent |= alpha == 0;
      someOpaque |= alpha == 255;
    }
  }
  // A picture that is opaque all over, or empty, could pass every comparison above, so both kinds
  // of pixel must have been seen.
  EXPECT_TRUE(someTransparent && someOpaque) << "the icon should have a see-through background";
}

TEST_P(IconGroups, HoldFourImagesOf128AndOneOf64WithAlpha) {
  std::span<const std::uint8_t> group = ResourceBytes(MAKEINTRESOURCEW(GetParam().group), RT_GROUP_ICON());
  ASSERT_GE(group.size(), 6u);
  EXPECT_EQ(Read16(group, 0), 0u);
  EXPECT_EQ(Read16(group, 2), 1u);
  const std::uint32_t count = Read16(group, 4);
  ASSERT_EQ(count, 5u);
  // A 6-byte header and 14 bytes for each entry: 6 + 14 * 5 = 76.
  ASSERT_EQ(group.size(), 6 + 14 * count);
  EXPECT_EQ(LanguageOf(14, GetParam().group), GetParam().language);

  std::vector<int> sides;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 14 * i;
    const int side = group[entry];
    sides.push_back(side);
    EXPECT_EQ(group[entry + 1], side);
    EXPECT_EQ(Read16(group, entry + 4), 1u);
    EXPECT_EQ(Read16(group, entry + 6), 32u);
    // The last two bytes of an entry hold the id of the icon resource with the image, which links
    // the group to it.
    const WORD icon = static_cast<WORD>(Read16(group, entry + 12));
    std::span<const std::uint8_t> image = ResourceBytes(MAKEINTRESOURCEW(icon), RT_ICON());
    EXPECT_EQ(image.size(), Read32(group, entry + 8)) << "icon " << icon;
    EXPECT_EQ(LanguageOf(3, icon), GetParam().language) << "icon " << icon;
    ExpectIconImage(image, side);
  }
  // Sorted because the order of the images within the group does not matter here.
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(sides, (std::vector<int>{64, 128, 128, 128, 128}));
}

INSTANTIATE_TEST_SUITE_P(Program, IconGroups,
                         testing::Values(IconGroupCase{101, 0x0409}, IconGroupCase{131, 0x0809}),
                         [](const testing::TestParamInfo<IconGroupCase>& info) {
                           return "Group" + std::to_string(info.param.group);
                         });

TEST(IconGroupsApart, EachGroupHasIconsOfItsOwn) {
  std::span<const std::uint8_t> us = ResourceBytes(MAKEINTRESOURCEW(101), RT_GROUP_ICON());
  std::span<const std::uint8_t> uk = ResourceBytes(MAKEINTRESOURCEW(131), RT_GROUP_ICON());
  // With equal sizes, one offset is valid in both groups, so the loop can step through them
  // together.
  ASSERT_EQ(us.size(), uk.size());
  std::vector<std::uint32_t> ids;
  for (std::size_t entry = 6; entry + 14 <= us.size(); entry += 14) {
    ids.push_back(Read16(us, entry + 12));
    ids.push_back(Read16(uk, entry + 12));
  }
  // Sorting brings equal ids side by side, so adjacent_find catches an icon shared by the groups
  // as well as one listed twice in the same group.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an icon is listed twice";
}

}  // namespace
}  // namespace images_test
