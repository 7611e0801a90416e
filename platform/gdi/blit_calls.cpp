// BitBlt, StretchBlt and TransparentImage: the checks of the calls, then the blit engine.
#include "gdi/blit.h"
#include "gdi/device_context.h"
#include "gdi/pixel_loans.h"
#include "platform/errors.h"

namespace platform::gdi {
namespace {

bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

// The image a source handle reads from: a device context's, or a bitmap's own.
const PixelBuffer* SourceImage(HANDLE handle) {
  if (DeviceContext* context = FindDeviceContext(static_cast<HDC>(handle))) return &context->Surface();
  if (Bitmap* bitmap = FindBitmap(handle)) {
    ReclaimPixels(*bitmap);
    return &bitmap->buffer;
  }
  return nullptr;
}

// The bitmap of a memory context whose whole image the request copies, unchanged, over the whole
// of a window's buffer of the same size, or null.
Bitmap* WholeFrameSource(const DeviceContext& destination, HANDLE sourceHandle, const BlitRequest& request) {
  const DeviceContext* source = FindDeviceContext(static_cast<HDC>(sourceHandle));
  if (destination.external == nullptr || source == nullptr || source->external != nullptr || source->bitmap->stock)
    return nullptr;
  const PixelBuffer& image = source->bitmap->buffer;
  const PixelBuffer& target = *destination.external;
  const bool whole = !request.key && request.x == 0 && request.y == 0 && request.sourceX == 0 && request.sourceY == 0 &&
                     request.width == request.sourceWidth && request.height == request.sourceHeight &&
                     request.width == image.width && request.height == image.height;
  return whole && image.width == target.width && image.height == target.height ? source->bitmap : nullptr;
}

BOOL RunBlit(HDC destinationHandle, HANDLE sourceHandle, const BlitRequest& request) {
  DeviceContext* destination = FindDeviceContext(destinationHandle);
  const PixelBuffer* source = SourceImage(sourceHandle);
  if (destination == nullptr || source == nullptr) return Fail(ERROR_INVALID_HANDLE);
  if (request.width < 0 || request.height < 0 || request.sourceWidth < 0 || request.sourceHeight < 0)
    return Fail(ERROR_INVALID_PARAMETER);
  // The stock bitmap of a fresh memory context is shared by all of them, so it is never drawn on.
  if (destination->DrawsOnStockBitmap()) return TRUE;
  if (request.width == 0 || request.height == 0 || request.sourceWidth == 0 || request.sourceHeight == 0)
    return TRUE;
  // A program that paints off screen copies its whole frame to the window and deletes it: the
  // window takes the frame's pixels instead of a copy of them, and the frame bitmap gets them
  // back only should it be used again.
  if (Bitmap* frame = WholeFrameSource(*destination, sourceHandle, request)) {
    LendPixels(*frame, *destination->external);
    return TRUE;
  }
  Blit(destination->Surface(), *source, request);
  return TRUE;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
  if (rop != SRCCOPY) return Fail(ERROR_INVALID_PARAMETER);
  return RunBlit(destination, source, {x, y, width, height, sourceX, sourceY, width, height, {}});
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
  if (rop != SRCCOPY) return Fail(ERROR_INVALID_PARAMETER);
  return RunBlit(destination, source,
                 {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, {}});
}

BOOL TransparentImage(HDC destination, int x, int y, int width, int height, HANDLE source, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, COLORREF transparent) {
  return RunBlit(destination, source,
                 {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight,
                  PixelFromColor(transparent)});
}
