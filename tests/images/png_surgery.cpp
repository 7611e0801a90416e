// Chunk splitting, joining and the PNG checksum (CRC-32 over the type and data).
#include "png_surgery.h"

#include <stdexcept>

namespace images_test {
namespace {

// Takes a PNG apart at its chunk borders and writes it back after a test has edited the pieces.
// SplitPng steps over the signature and copies out each chunk with its stored checksum; JoinPng
// writes the signature and lays the chunks out again, either with those checksums or with new ones
// from Crc32. Both use the same frame of 12 bytes around the data: length, type and checksum.
constexpr std::size_t SIGNATURE_SIZE = 8;
const std::uint8_t SIGNATURE[SIGNATURE_SIZE] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The caller must make sure that four bytes are left at this position.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

std::uint32_t CrcStep(std::uint32_t crc, std::uint8_t byte) {
  crc ^= byte;
  // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is applied
  // without a branch. Bits are taken lowest first, which calls for the reversed constant.
  for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  return crc;
}

}  // namespace

std::uint32_t Crc32(const std::string& type, const std::vector<std::uint8_t>& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : type) crc = CrcStep(crc, static_cast<std::uint8_t>(c));
  for (std::uint8_t byte : data) crc = CrcStep(crc, byte);
  return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  // Highest byte first: 16385 is written as 0, 0, 0x40, 1. The four bytes must already exist, as
  // the vector is not grown.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

std::vector<PngChunk> SplitPng(const std::vector<std::uint8_t>& png) {
  std::vector<PngChunk> chunks;
  std::size_t at = SIGNATURE_SIZE;
  // Fewer than 12 bytes cannot hold a chunk, so a shorter tail is left out.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = BigEndian32(png, at);
    if (at + 12 + length > png.size()) throw std::runtime_error("chunk runs past the file");
    PngChunk chunk;
    chunk.type.assign(png.begin() + at + 4, png.begin() + at + 8);
    chunk.data.assign(png.begin() + at + 8, png.begin() + at + 8 + length);
    chunk.crc = BigEndian32(png, at + 8 + length);
    chunks.push_back(std::move(chunk));
    at += 12 + length;
  }
  return chunks;
}

std::vector<std::uint8_t> JoinPng(const std::vector<PngChunk>& chunks, bool fixCrc) {
  std::vector<std::uint8_t> png(SIGNATURE, SIGNATURE + SIGNATURE_SIZE);
  for (const PngChunk& chunk : chunks) {
    const std::size_t at = png.size();
    png.resize(at + 12 + chunk.data.size());
    // The length comes from the data as it is now, so a chunk cut by a test is still framed
    // correctly.
    PutBigEndian32(png, at, static_cast<std::uint32_t>(chunk.data.size()));
    // The type must be exactly four characters, or it would run into the data or leave a gap of
    // zeros.
    std::copy(chunk.type.begin(), chunk.type.end(), png.begin() + at + 4);
    std::copy(chunk.data.begin(), chunk.data.end(), png.begin() + at + 8);
    PutBigEndian32(png, at + 8 + chunk.data.size(), fixCrc ? Crc32(chunk.type, chunk.data) : chunk.crc);
  }
  return png;
}

}  // namespace images_test
