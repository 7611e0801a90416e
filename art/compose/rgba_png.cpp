// PNG input and output for the art tools through libspng.
#include "rgba_png.h"

#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace art {
namespace {

using Context = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

}  // namespace

std::optional<RgbaImage> ReadPng(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // The context reads from this buffer without taking it over, so the bytes must outlive the
  // decoding. Declared before the context, they are also destroyed after it.
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Context context(spng_ctx_new(0), spng_ctx_free);
  if (!context || spng_set_png_buffer(context.get(), bytes.data(), bytes.size()) != 0) return std::nullopt;
  spng_ihdr header{};
  std::size_t size = 0;
  // The size is that of the decoded RGBA8 output, whatever the file's own bit depth or palette: a
  // 10 x 4 image needs 160 bytes.
  if (spng_get_ihdr(context.get(), &header) != 0 ||
      spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0)
    return std::nullopt;
  RgbaImage image;
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.rgba.resize(size);
  // SPNG_DECODE_TRNS turns a tRNS chunk into alpha; without it, an image that keeps its
  // transparency there would come out opaque.
  if (spng_decode_image(context.get(), image.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
    return std::nullopt;
  return image;
}

bool WritePng(const std::filesystem::path& path, const RgbaImage& image, bool keepAlpha) {
  std::vector<std::uint8_t> samples;
  if (keepAlpha) {
    samples = image.rgba;
  } else {
    // Keeps three bytes of every four. SPNG_FMT_PNG below means samples in the header's own
    // format, so this layout and the colour type must change together.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
      samples.insert(samples.end(), image.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(i) + 3);
  }
  Context context(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!context) return false;
  spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(image.width);
  header.height = static_cast<std::uint32_t>(image.height);
  header.bit_depth = 8;
  header.color_type = keepAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
  spng_set_ihdr(context.get(), &header);
  if (spng_encode_image(context.get(), samples.data(), samples.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
    return false;
  std::size_t size = 0;
  int error = 0;
  // The encoded buffer passes to the caller and comes from malloc, hence std::free as the deleter.
  std::unique_ptr<void, decltype(&std::free)> png(spng_get_png_buffer(context.get(), &size, &error), std::free);
  if (!png || error != 0) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(png.get()), static_cast<std::streamsize>(size));
  // A failed open or write leaves the stream in a failed state, so this one test after flushing
  // reports either.
  return static_cast<bool>(out.flush());
}

}  // namespace art
