// Reads and writes 8-bit RGBA images as PNG files, for the artwork and resource build steps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace art {

// Straight (not premultiplied) alpha, bytes R, G, B, A, rows top-down.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Any PNG, converted to 8-bit RGBA; nothing when it cannot be read.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& path);

// Writes 8-bit RGB when `keepAlpha` is false (the alpha is dropped, not blended), RGBA otherwise.
bool WritePng(const std::filesystem::path& path, const RgbaImage& image, bool keepAlpha);

}  // namespace art
