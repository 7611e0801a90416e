// Writes pixel buffers as PNG files: screen snapshots and the images of failed pixel comparisons.
#include <spng.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "gdi/pixels/pixel_buffer.h"
#include "os/atomic_file.h"

namespace platform::gdi {

bool WritePngFile(const std::filesystem::path& path, const PixelBuffer& buffer, std::string* failure) {
  if (failure) *failure = "the image cannot be encoded";
  if (buffer.width <= 0 || buffer.height <= 0) return false;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(buffer.width) * buffer.height * 3);
  for (std::size_t i = 0; i < buffer.pixels.size(); ++i) {
    rgb[i * 3 + 0] = static_cast<unsigned char>(buffer.pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<unsigned char>(buffer.pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<unsigned char>(buffer.pixels[i]);
  }
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(SPNG_CTX_ENCODER),
                                                               spng_ctx_free);
  if (!context) return false;
  spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(buffer.width);
  header.height = static_cast<std::uint32_t>(buffer.height);
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
  spng_set_ihdr(context.get(), &header);
  if (spng_encode_image(context.get(), rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
    return false;
  std::size_t size = 0;
  int error = 0;
  std::unique_ptr<void, decltype(&std::free)> encoded(spng_get_png_buffer(context.get(), &size, &error),
                                                      std::free);
  if (!encoded || error != 0) return false;

  // A snapshot replaces a file or a link, never writes into another kind of file (a device node,
  // a FIFO) that stands where it goes.
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
    if (failure) *failure = "it is not a regular file";
    return false;
  }
  if (int error = os::ReplaceFile(path, std::string_view(static_cast<const char*>(encoded.get()), size),
                                  os::DocumentMode())) {
    if (failure) *failure = std::strerror(error);
    return false;
  }
  return true;
}

}  // namespace platform::gdi
