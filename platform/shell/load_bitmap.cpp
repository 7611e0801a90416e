// LoadBitmapW: a bitmap resource of a module, stored as a packed device-independent bitmap.
#include "platform/errors.h"
#include "platform/resources.h"

#include <span>

#include "shell/bmp_decoder.h"

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  // A null instance asks for the system's predefined bitmaps, which this phone does not carry.
  if (instance == nullptr || name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HRSRC resource = FindResourceW(instance, name, RT_BITMAP());
  if (resource == nullptr) return nullptr;
  const void* data = LockResource(LoadResource(instance, resource));
  const DWORD size = SizeofResource(instance, resource);
  if (data == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  std::optional<platform::shell::DecodedImage> image = platform::shell::DecodePackedDib(
      std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data), size));
  if (!image) {
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  return platform::gdi::CreateBitmapFromBuffer(std::move(image->pixels));
}
