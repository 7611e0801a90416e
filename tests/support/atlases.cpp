// The committed atlases, decoded by libspng alone.
#include "atlases.h"

#include <spng.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace testing_support {
namespace {

using Context = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

std::vector<char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// libspng returns 0 for success; each other code becomes an exception that names the file, so no
// step runs on a failed one.
void Check(int error, const std::filesystem::path& file) {
  if (error != 0) throw std::runtime_error(file.string() + ": " + spng_strerror(error));
}

}  // namespace

std::filesystem::path ArtFolder() { return std::filesystem::path(TRELLIN_SOURCE_DIR) / "art" / "generated"; }

platform::gdi::PixelBuffer DecodePng(const std::filesystem::path& file) {
  // libspng reads from this buffer without copying it. It is declared before the context so that
  // it outlives it.
  const std::vector<char> bytes = ReadBytes(file);
  Context context(spng_ctx_new(0), spng_ctx_free);
  if (!context) throw std::runtime_error("spng_ctx_new failed");
  Check(spng_set_png_buffer(context.get(), bytes.data(), bytes.size()), file);
  spng_ihdr header{};
  Check(spng_get_ihdr(context.get(), &header), file);
  // Palette, grey, alpha and 16-bit images are refused, so decoding to RGB8 loses nothing.
  if (header.color_type != SPNG_COLOR_TYPE_TRUECOLOR || header.bit_depth != 8)
    throw std::runtime_error(file.string() + " is not an opaque 8-bit RGB image");
  std::size_t size = 0;
  Check(spng_decoded_image_size(context.get(), SPNG_FMT_RGB8, &size), file);
  std::vector<unsigned char> rgb(size);
  Check(spng_decode_image(context.get(), rgb.data(), rgb.size(), SPNG_FMT_RGB8, 0), file);

  platform::gdi::PixelBuffer image(static_cast<int>(header.width), static_cast<int>(header.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // Red goes in the high byte: 255, 0, 192 becomes 0x00FF00C0. A COLORREF keeps red in the low
    // byte, so a key must be converted before it is compared with these pixels.
    image.pixels[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
  }
  return image;
}

const platform::gdi::PixelBuffer& GameSkinAtlas() {
  // Decoded on the first call and kept until the program ends, so the reference stays valid. If
  // decoding throws, the next call tries again.
  static const platform::gdi::PixelBuffer atlas = DecodePng(ArtFolder() / "skin.png");
  return atlas;
}

const platform::gdi::PixelBuffer& BarSkinAtlas() {
  static const platform::gdi::PixelBuffer atlas = DecodePng(ArtFolder() / "bar-skin.png");
  return atlas;
}

}  // namespace testing_support
