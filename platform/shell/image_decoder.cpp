// Chooses the decoder by the file's signature and reads files with a bound on their size.
#include "shell/image_decoder.h"

#include <algorithm>

#include "shell/bmp_decoder.h"
#include "shell/png_decoder.h"
#include "os/whole_file.h"

namespace platform::shell {

bool AcceptableImageSize(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height * 4 <= kMaxImageBytes;
}

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= sizeof PNG_SIGNATURE &&
      std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), bytes.begin()))
    return DecodePng(bytes);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes);
  return std::nullopt;
}

std::optional<DecodedImage> DecodeImageFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // No acceptable image needs a file much larger than its own decoded pixels: allow them and
  // generous room for metadata, and refuse to read anything bigger into memory.
  if (error || size > kMaxImageBytes + (std::uintmax_t{64} << 20)) return std::nullopt;
  const auto bytes = os::ReadWholeFile(path, static_cast<std::size_t>(size));
  if (!bytes) return std::nullopt;
  return DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
}

}  // namespace platform::shell
