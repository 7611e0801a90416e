// Decodes PNG files through libspng, with limits set for untrusted input, and drops the alpha.
#include "shell/png_decoder.h"

#include <spng.h>

#include <cstring>
#include <memory>

namespace platform::shell {
namespace {

// Metadata chunks (text, colour profiles) are never used; a file that stores huge ones, or
// compresses a bomb into them, is refused rather than held in memory.
constexpr std::size_t kMaxChunkBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxChunkCacheBytes = std::size_t{64} << 20;

using Decoder = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

// Over black, a colour keeps the share of itself that its alpha says, rounded to nearest.
std::uint32_t OverBlack(std::uint32_t channel, std::uint32_t alpha) {
  return (channel * alpha + 127) / 255;
}

}  // namespace

std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes) {
  Decoder decoder(spng_ctx_new(0), spng_ctx_free);
  if (!decoder) return std::nullopt;
  spng_ctx* context = decoder.get();
  if (spng_set_image_limits(context, kMaxImageSide, kMaxImageSide) != 0 ||
      spng_set_chunk_limits(context, kMaxChunkBytes, kMaxChunkCacheBytes) != 0)
    return std::nullopt;
  // libspng only reads the buffer, but its setter takes a non-const pointer.
  if (spng_set_png_buffer(context, const_cast<std::uint8_t*>(bytes.data()), bytes.size()) != 0)
    return std::nullopt;

  spng_ihdr header{};
  if (spng_get_ihdr(context, &header) != 0) return std::nullopt;
  if (!AcceptableImageSize(header.width, header.height)) return std::nullopt;
  std::size_t decodedSize = 0;
  if (spng_decoded_image_size(context, SPNG_FMT_RGBA8, &decodedSize) != 0 ||
      decodedSize != std::size_t{header.width} * header.height * 4)
    return std::nullopt;

  // The RGBA bytes are decoded straight into the pixel memory and converted in place.
  DecodedImage image;
  image.pixels = gdi::PixelBuffer(static_cast<int>(header.width), static_cast<int>(header.height));
  if (spng_decode_image(context, image.pixels.pixels.data(), decodedSize, SPNG_FMT_RGBA8,
                        SPNG_DECODE_TRNS) != 0)
    return std::nullopt;
  // The chunks after the image run to the end marker: a file cut short there is refused too.
  if (spng_decode_chunks(context) != 0) return std::nullopt;

  for (std::uint32_t& pixel : image.pixels.pixels) {
    std::uint8_t rgba[4];
    std::memcpy(rgba, &pixel, sizeof rgba);
    const std::uint32_t alpha = rgba[3];
    if (alpha == 0) ++image.transparentPixels;
    else if (alpha != 255) ++image.partlyTransparentPixels;
    pixel = (OverBlack(rgba[0], alpha) << 16) | (OverBlack(rgba[1], alpha) << 8) |
            OverBlack(rgba[2], alpha);
  }
  return image;
}

}  // namespace platform::shell
