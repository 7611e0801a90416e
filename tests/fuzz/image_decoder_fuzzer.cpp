// Arbitrary bytes as a skin file: the decoder refuses them or gives a sound, repeatable image.
#include <span>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "shell/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto image = platform::shell::DecodeImage(bytes);
  if (!image) return 0;

  const platform::gdi::PixelBuffer& pixels = image->pixels;
  FUZZ_CHECK(platform::shell::AcceptableImageSize(pixels.width, pixels.height));
  const std::uint64_t area = static_cast<std::uint64_t>(pixels.width) * pixels.height;
  FUZZ_CHECK(pixels.pixels.size() == area);
  FUZZ_CHECK(image->transparentPixels + image->partlyTransparentPixels <= area);
  // Pixels are opaque 0x00RRGGBB: a set top byte would be read as a colour key miss elsewhere.
  for (const std::uint32_t pixel : pixels.pixels) FUZZ_CHECK((pixel >> 24) == 0);

  // A second decode of the same bytes must agree pixel for pixel; a difference means a pixel
  // came from memory the file never wrote.
  const auto again = platform::shell::DecodeImage(bytes);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->pixels.width == pixels.width && again->pixels.height == pixels.height);
  FUZZ_CHECK(again->pixels.pixels == pixels.pixels);
  return 0;
}
