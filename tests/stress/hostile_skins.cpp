// Image files a skin author or a damaged disk could leave where the program looks for a skin.
#include "hostile_skins.h"

#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "gdi/pixels/pixel_buffer.h"

namespace stress {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

// Written through the platform's own PNG writer, in a folder of this process's own: every test
// process makes these files as it starts, many at once.
std::string PngOf(int width, int height) {
  std::string pattern = (std::filesystem::temp_directory_path() / "trellin-stress-skin-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path folder = pattern;
  const auto file = folder / "skin.png";
  const bool written = platform::gdi::WritePngFile(file, platform::gdi::PixelBuffer(width, height, 0x00FFFFFF));
  std::string bytes = written ? ReadFile(file) : std::string();
  std::filesystem::remove_all(folder);
  if (!written) throw std::runtime_error("cannot write " + file.string());
  return bytes;
}

namespace {

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= static_cast<std::uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t number) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(number >> (24 - 8 * i));
}

// A well-formed 1 x 1 PNG whose header claims 100000 x 100000, with the header's CRC made right,
// so that only the size gives it away.
std::string HugeHeaderPng() {
  std::string bytes = PngOf(1, 1);
  constexpr std::size_t headerType = 12, width = 16, height = 20, headerCrc = 29;
  PutBigEndian(bytes, width, 100000);
  PutBigEndian(bytes, height, 100000);
  PutBigEndian(bytes, headerCrc, Crc32(std::string_view(bytes).substr(headerType, 4 + 13)));
  return bytes;
}

// The start and end of a JFIF file: what a photo saved as "skin.png" begins with.
std::string JpegBytes() {
  const unsigned char jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00, 0x01,
                                0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43,
                                0x00, 0x08, 0x06, 0x06, 0x07, 0x06, 0x05, 0x08, 0x07, 0x07, 0xFF, 0xD9};
  return std::string(reinterpret_cast<const char*>(jpeg), sizeof jpeg);
}

}  // namespace

std::string BuiltInBarSkinFile() {
  return ReadFile(std::filesystem::path(TRELLIN_SOURCE_DIR) / "art" / "generated" / "bar-skin.png");
}

std::vector<HostileSkin> HostileSkins() {
  const std::string whole = BuiltInBarSkinFile();
  return {
      {"empty", ""},
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"one_pixel", PngOf(1, 1)},
      {"smaller_than_the_regions", PngOf(64, 32)},
      {"huge_header", HugeHeaderPng()},
      {"jpeg_named_png", JpegBytes()},
  };
}

}  // namespace stress
