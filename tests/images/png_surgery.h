// Takes PNG files apart into chunks and puts them back, to make damaged and hostile files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace images_test {

struct PngChunk {
  std::string type;
  std::vector<std::uint8_t> data;
  std::uint32_t crc = 0;  // as stored in the file
};

std::vector<PngChunk> SplitPng(const std::vector<std::uint8_t>& png);
// Reassembles the chunks; `fixCrc` writes correct checksums, otherwise the stored ones are kept.
std::vector<std::uint8_t> JoinPng(const std::vector<PngChunk>& chunks, bool fixCrc);

std::uint32_t Crc32(const std::string& type, const std::vector<std::uint8_t>& data);
void PutBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

}  // namespace images_test
