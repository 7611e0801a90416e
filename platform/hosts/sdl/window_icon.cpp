// The desktop window's icon: the largest picture of one of the program's icon groups.
#include "hosts/sdl/window_icon.h"

#include "platform/resources.h"

namespace platform::hosts::sdl {
namespace {

// Finds the program's icon in its resources and decodes it to pixels. LoadProgramIcon fetches the
// group's directory, takes from it the identifier of the largest image, then fetches and decodes
// that image. A step that fails gives an empty optional, which ends the chain with no icon instead
// of an exception. The byte readers check no bounds, so each parser compares sizes before it
// reads.
constexpr std::size_t kGroupHeaderBytes = 6;
constexpr std::size_t kGroupEntryBytes = 14;
constexpr WORD kIconResourceType = 1;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kUncompressed = 0;
// Far beyond any icon; keeps a corrupt header from asking for gigabytes.
constexpr std::int32_t kLargestIconSide = 4096;

// Puts the low byte first, so 0x20 0x01 reads as 0x0120; the caller must make sure that at + 1
// lies inside the span.
std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (static_cast<std::uint32_t>(bytes[at + 1]) << 8);
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return Read16(bytes, at) | (Read16(bytes, at + 2) << 16);
}

// A directory's width or height byte: 0 stands for 256.
int SideOf(std::uint8_t side) { return side == 0 ? 256 : side; }

// The span looks straight into the loaded resource; nothing is copied.
std::optional<std::span<const std::uint8_t>> ResourceBytes(LPCWSTR name, LPCWSTR type) {
  const HMODULE program = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(program, name, type);
  if (resource == nullptr) return std::nullopt;
  const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(program, resource)));
  if (data == nullptr) return std::nullopt;
  return std::span<const std::uint8_t>(data, SizeofResource(program, resource));
}

}  // namespace

std::optional<WORD> LargestIconInGroup(std::span<const std::uint8_t> directory) {
  if (directory.size() < kGroupHeaderBytes || Read16(directory, 0) != 0 || Read16(directory, 2) != kIconResourceType)
    return std::nullopt;
  const std::size_t count = Read16(directory, 4);
  // The count comes from the data, so the whole table must be there before the loop reads it: two
  // entries need 6 + 2 * 14 = 34 bytes.
  if (count == 0 || directory.size() < kGroupHeaderBytes + count * kGroupEntryBytes) return std::nullopt;
  std::optional<WORD> largest;
  int largestArea = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = kGroupHeaderBytes + i * kGroupEntryBytes;
    const int area = SideOf(directory[entry]) * SideOf(directory[entry + 1]);
    // A side is at least 1, so the first entry always beats the initial 0. Side bytes of 0 give
    // 65536, ahead of 2304 for 48x48.
    if (area > largestArea) {
      largestArea = area;
      largest = static_cast<WORD>(Read16(directory, entry + 12));
    }
  }
  return largest;
}

std::optional<IconPicture> DecodeIconImage(std::span<const std::uint8_t> image) {
  if (image.size() < kInfoHeaderBytes) return std::nullopt;
  const std::uint32_t headerBytes = Read32(image, 0);
  const auto width = static_cast<std::int32_t>(Read32(image, 4));
  const auto doubleHeight = static_cast<std::int32_t>(Read32(image, 8));
  if (headerBytes < kInfoHeaderBytes || Read16(image, 12) != 1 || Read16(image, 14) != 32 ||
      Read32(image, 16) != kUncompressed)
    return std::nullopt;
  // A 48-pixel-high icon says 96 here. Zero, negative or odd heights are refused, and the limits
  // hold before anything is allocated.
  if (width <= 0 || width > kLargestIconSide || doubleHeight <= 0 || doubleHeight % 2 != 0 ||
      doubleHeight / 2 > kLargestIconSide)
    return std::nullopt;
  const int height = doubleHeight / 2;
  const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * 4;
  // Summed in 64 bits, so a large header size cannot wrap. A 48x48 image with a 40-byte header
  // needs 40 + 192 * 48 = 9256 bytes; the mask is not counted.
  if (image.size() < headerBytes + rowBytes * static_cast<std::uint64_t>(height)) return std::nullopt;

  IconPicture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    // The top row is stored last: for that image, y = 0 starts at 40 + 47 * 192 = 9064.
    const std::size_t row = headerBytes + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x)
      picture.pixels[static_cast<std::size_t>(y) * width + x] = Read32(image, row + static_cast<std::size_t>(x) * 4);
  }
  return picture;
}

std::optional<IconPicture> LoadProgramIcon(WORD group) {
  const auto directory = ResourceBytes(MAKEINTRESOURCEW(group), RT_GROUP_ICON());
  if (!directory) return std::nullopt;
  const auto largest = LargestIconInGroup(*directory);
  if (!largest) return std::nullopt;
  const auto image = ResourceBytes(MAKEINTRESOURCEW(*largest), RT_ICON());
  if (!image) return std::nullopt;
  return DecodeIconImage(*image);
}

}  // namespace platform::hosts::sdl
