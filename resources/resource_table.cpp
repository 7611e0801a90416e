// The program's resource section: the tab bar bitmap, the accelerators, the icons and the
// high-resolution declaration. Linked straight into the executable, it replaces the platform's
// empty default table.
#include "platform/resources.h"

#include <array>
#include <iterator>

#include "bar_skin_bitmap.h"
#include "icon_image_128.h"
#include "icon_image_64.h"

namespace {

constexpr WORD ENGLISH_UNITED_STATES = 0x0409;
constexpr WORD ENGLISH_UNITED_KINGDOM = 0x0809;

constexpr WORD BAR_SKIN_BITMAP = 129;
constexpr WORD MAIN_ACCELERATORS = 2;
constexpr WORD ICON_GROUP_US = 101;
constexpr WORD ICON_GROUP_UK = 131;

// Ctrl+A and Ctrl+Q: virtual keys, no inversion, with Control; the last entry carries 0x80.
constexpr ACCELTABLEENTRY accelerators[] = {
    {0x0B, 0x41, 40002, 0},
    {0x8B, 0x51, 40000, 0},
};

constexpr WORD highResolutionAware = 1;

struct IconImage {
  const unsigned char* data;
  DWORD size;
  BYTE side;
};

// Each icon group shows the one picture at these sizes.
constexpr IconImage ICON_IMAGES[] = {
    {iconImage128, sizeof iconImage128, 128}, {iconImage128, sizeof iconImage128, 128},
    {iconImage128, sizeof iconImage128, 128}, {iconImage128, sizeof iconImage128, 128},
    {iconImage64, sizeof iconImage64, 64},
};
constexpr std::size_t ICON_COUNT = std::size(ICON_IMAGES);
constexpr WORD FIRST_US_ICON = 1;
constexpr WORD FIRST_UK_ICON = FIRST_US_ICON + ICON_COUNT;

// An icon group directory: a 6-byte head (reserved, type 1, count), then per image 14 bytes
// (width, height, colours, reserved, planes, bits a pixel, bytes, icon identifier).
constexpr std::size_t ICON_GROUP_SIZE = 6 + 14 * ICON_COUNT;

constexpr std::array<BYTE, ICON_GROUP_SIZE> IconGroup(WORD firstIcon) {
  std::array<BYTE, ICON_GROUP_SIZE> group{};
  std::size_t at = 0;
  auto put16 = [&](std::uint32_t value) {
    group[at++] = static_cast<BYTE>(value);
    group[at++] = static_cast<BYTE>(value >> 8);
  };
  put16(0);
  put16(1);
  put16(ICON_COUNT);
  for (std::size_t i = 0; i < ICON_COUNT; ++i) {
    group[at++] = ICON_IMAGES[i].side;
    group[at++] = ICON_IMAGES[i].side;
    group[at++] = 0;
    group[at++] = 0;
    put16(1);
    put16(32);
    put16(ICON_IMAGES[i].size & 0xFFFF);
    put16(ICON_IMAGES[i].size >> 16);
    put16(firstIcon + i);
  }
  return group;
}

constexpr std::array<BYTE, ICON_GROUP_SIZE> iconGroupUs = IconGroup(FIRST_US_ICON);
constexpr std::array<BYTE, ICON_GROUP_SIZE> iconGroupUk = IconGroup(FIRST_UK_ICON);

constexpr RESOURCE_ENTRY Icon(std::size_t index, WORD firstIcon, WORD language) {
  return {3, nullptr, static_cast<WORD>(firstIcon + index), nullptr, language, ICON_IMAGES[index].data,
          ICON_IMAGES[index].size};
}

constexpr RESOURCE_ENTRY entries[] = {
    {2, nullptr, BAR_SKIN_BITMAP, nullptr, ENGLISH_UNITED_STATES, barSkinBitmap, sizeof barSkinBitmap},
    {9, nullptr, MAIN_ACCELERATORS, nullptr, ENGLISH_UNITED_STATES, accelerators, sizeof accelerators},
    {14, nullptr, ICON_GROUP_US, nullptr, ENGLISH_UNITED_STATES, iconGroupUs.data(), ICON_GROUP_SIZE},
    {14, nullptr, ICON_GROUP_UK, nullptr, ENGLISH_UNITED_KINGDOM, iconGroupUk.data(), ICON_GROUP_SIZE},
    Icon(0, FIRST_US_ICON, ENGLISH_UNITED_STATES),
    Icon(1, FIRST_US_ICON, ENGLISH_UNITED_STATES),
    Icon(2, FIRST_US_ICON, ENGLISH_UNITED_STATES),
    Icon(3, FIRST_US_ICON, ENGLISH_UNITED_STATES),
    Icon(4, FIRST_US_ICON, ENGLISH_UNITED_STATES),
    Icon(0, FIRST_UK_ICON, ENGLISH_UNITED_KINGDOM),
    Icon(1, FIRST_UK_ICON, ENGLISH_UNITED_KINGDOM),
    Icon(2, FIRST_UK_ICON, ENGLISH_UNITED_KINGDOM),
    Icon(3, FIRST_UK_ICON, ENGLISH_UNITED_KINGDOM),
    Icon(4, FIRST_UK_ICON, ENGLISH_UNITED_KINGDOM),
    {0, u"CEUX", 0, u"HI_RES_AWARE", ENGLISH_UNITED_STATES, &highResolutionAware, sizeof highResolutionAware},
};

}  // namespace

extern const RESOURCE_TABLE programResourceTable = {entries, std::size(entries)};
