// The desktop window's icon: the largest picture of one of the program's icon groups.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/base.h"

namespace platform::hosts::sdl {

struct IconPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, rows top-down
};

// The largest image of the program's RT_GROUP_ICON `group`; nothing when the program has no such
// group or its image is not one this host can show.
std::optional<IconPicture> LoadProgramIcon(WORD group);

// The RT_ICON identifier of the largest image an icon group directory lists (the first of equal
// ones); nothing when the bytes are not a whole directory of at least one image.
std::optional<WORD> LargestIconInGroup(std::span<const std::uint8_t> directory);

// An RT_ICON image as the phone stores one with alpha: a BITMAPINFOHEADER giving twice the
// picture's height, 32-bit rows bottom-up, then the 1-bit mask (which the alpha makes redundant).
// Nothing for another format or data shorter than its header claims.
std::optional<IconPicture> DecodeIconImage(std::span<const std::uint8_t> image);

}  // namespace platform::hosts::sdl
