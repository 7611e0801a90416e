// Recycled pixel memory, so that a frame bitmap made and deleted every paint costs no allocation.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gdi {

// Pixel memory of exactly `count` pixels. Recycled memory keeps whatever its last bitmap held;
// fresh memory is black.
std::vector<std::uint32_t> TakePixelMemory(std::size_t count);
// Hands the memory of a deleted bitmap back for the next bitmap of the same size.
void ReturnPixelMemory(std::vector<std::uint32_t>&& pixels);

}  // namespace platform::gdi
