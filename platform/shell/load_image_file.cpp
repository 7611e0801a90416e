// SHLoadImageFile: the shell's image loader, giving an opaque bitmap of a PNG or BMP file.
#include "platform/errors.h"
#include "platform/shell.h"

#include <system_error>

#include "device/device.h"
#include "os/utf.h"
#include "shell/image_decoder.h"

// Turns the caller's path into a host path, decodes that file and moves its pixels into a bitmap.
// Each failure returns null with a last error that tells a bad argument, a missing file and an
// undecodable one apart.
HBITMAP SHLoadImageFile(LPCWSTR path) {
  if (path == nullptr || *path == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::filesystem::path hostPath =
      platform::device::HostPath(std::u16string_view(path, platform::os::WideLength(path)));
  // With an error_code, exists does not throw; a path that cannot be checked counts as missing.
  std::error_code missing;
  if (!std::filesystem::exists(hostPath, missing)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  std::optional<platform::shell::DecodedImage> image = platform::shell::DecodeImageFile(hostPath);
  if (!image) {
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  return platform::gdi::CreateBitmapFromBuffer(std::move(image->pixels));
}
