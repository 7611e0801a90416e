// BitBlt, StretchBlt and TransparentImage: the checks of the calls, then the blit engine.
#include "gdi/frame/frame_machinery.h"
#include "gdi/objects/device_context.h"
#include "gdi/raster/blit.h"
#include "gdi/raster/blit_clip.h"
#include "gdi/raster/blit_mirror.h"
#include "platform/errors.h"

namespace platform::gdi {
namespace {

bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

// The image a source handle reads from: a device context's, or a bitmap's own, in the format of
// the destination (a blit between a monochrome and a colour image maps its colours).
const PixelBuffer* SourceImage(HANDLE handle, const DeviceContext& destination) {
  const PixelBuffer* image = nullptr;
  bool monochrome = false;
  Pixel background = kMonochromeWhite;
  if (DeviceContext* context = FindDeviceContext(static_cast<HDC>(handle))) {
    image = &context->Image();
    monochrome = context->DrawsMonochrome();
    background = PixelFromColor(context->backgroundColor);
  } else if (Bitmap* bitmap = FindBitmap(handle)) {
    ReclaimPixels(*bitmap);
    DrawDeferred(*bitmap);
    image = &bitmap->buffer;
    monochrome = bitmap->monochrome;
  }
  if (image == nullptr || monochrome == destination.DrawsMonochrome()) return image;
  thread_local PixelBuffer converted;
  if (monochrome) {
    MonochromeToColor(*image, PixelFromColor(destination.textColor), PixelFromColor(destination.backgroundColor),
                      converted);
  } else {
    ColorToMonochrome(*image, background, converted);
  }
  return &converted;
}

// The bitmap of a memory context whose whole image, unchanged (neither converted nor mirrored),
// the request copies over the whole of a window's buffer of the same size, or null.
Bitmap* WholeFrameSource(const DeviceContext& destination, HANDLE sourceHandle, const BlitRequest& request) {
  const DeviceContext* source = FindDeviceContext(static_cast<HDC>(sourceHandle));
  if (destination.external == nullptr || source == nullptr || source->external != nullptr || source->bitmap->stock ||
      source->bitmap->monochrome)
    return nullptr;
  const PixelBuffer& image = source->bitmap->buffer;
  const PixelBuffer& target = *destination.external;
  const bool whole = !request.key && request.x == 0 && request.y == 0 && request.sourceX == 0 && request.sourceY == 0 &&
                     request.width == request.sourceWidth && request.height == request.sourceHeight &&
                     request.width == image.width && request.height == image.height;
  return whole && image.width == target.width && image.height == target.height ? source->bitmap : nullptr;
}

// A program that paints off screen copies its whole frame to the window and deletes it: the
// window takes the frame's pixels instead of a copy of them, and the frame bitmap gets them
// back only should it be used again. A frame drawn by the same steps as the window's pixels
// changes nothing, and is not drawn at all; one whose steps differ from those in a small part is
// drawn on the window there alone.
void HandOver(Bitmap& frame, DeviceContext& window) {
  if (DrawsAs(frame, *window.external)) return;
  if (std::vector<RECT> redrawn = RedrawChanges(frame, *window.external); !redrawn.empty()) {
    window.redrawn.insert(window.redrawn.end(), redrawn.begin(), redrawn.end());
    return;
  }
  DrawDeferred(frame);
  LendPixels(frame, *window.external);
  window.drew = true;
}

// The bitmap a request reads, when its pixels are its own and stay put until it is drawn on.
Bitmap* SteadySource(HANDLE handle) {
  Bitmap* bitmap = nullptr;
  if (const DeviceContext* context = FindDeviceContext(static_cast<HDC>(handle))) {
    if (context->external == nullptr) bitmap = context->bitmap;
  } else {
    bitmap = FindBitmap(handle);
  }
  return bitmap != nullptr && !bitmap->monochrome && !Deferring(*bitmap) ? bitmap : nullptr;
}

// Keeps the blit as a step of the destination's frame when it is one (or starts one, covering
// it whole); false when it must be drawn now.
bool KeepAsStep(const DeviceContext& destination, HANDLE sourceHandle, const BlitRequest& request) {
  if (destination.external != nullptr || destination.bitmap->monochrome) return false;
  Bitmap* target = destination.bitmap;
  Bitmap* source = SteadySource(sourceHandle);
  if (source == nullptr || source == target) return false;
  const bool deferring = Deferring(*target);
  const AxisSpan x = ClipAxis(request.x, request.width, target->buffer.width, request.sourceX, request.sourceWidth,
                              source->buffer.width);
  const AxisSpan y = ClipAxis(request.y, request.height, target->buffer.height, request.sourceY, request.sourceHeight,
                              source->buffer.height);
  if (!deferring) {
    const bool covers = x.destinationStart == 0 && x.count == target->buffer.width && y.destinationStart == 0 &&
                        y.count == target->buffer.height;
    if (request.key || !covers) return false;
  }
  std::string key = StepKey('B', source->stamp, request.x, request.y, request.width, request.height, request.sourceX,
                            request.sourceY, request.sourceWidth, request.sourceHeight, request.key.has_value(),
                            request.key.value_or(0));
  const RECT bounds{x.destinationStart, y.destinationStart, x.destinationStart + x.count, y.destinationStart + y.count};
  if (deferring) {
    Defer(*target, {std::move(key), bounds, [source, request](PixelBuffer& image, POINT origin) {
                      ReclaimPixels(*source);
                      Blit(image, *source, SeenFrom(request, origin));
                    }});
  } else {
    StartDeferring(*target, {std::move(key), bounds, [source, request](PixelBuffer& image, POINT origin) {
                               StretchOverWhole(image, *source, request, origin);
                             }});
  }
  return true;
}

// `mirrors`: negative sides are taken as StretchBlt takes them; the other calls refuse them.
BOOL RunBlit(HDC destinationHandle, HANDLE sourceHandle, BlitRequest request, bool mirrors = false) {
  DeviceContext* destination = FindDeviceContext(destinationHandle);
  if (destination == nullptr) return Fail(ERROR_INVALID_HANDLE);
  if (Bitmap* frame = WholeFrameSource(*destination, sourceHandle, request)) {
    HandOver(*frame, *destination);
    return TRUE;
  }
  const bool positive = request.width > 0 && request.height > 0 && request.sourceWidth > 0 && request.sourceHeight > 0;
  if (positive && !destination->DrawsOnStockBitmap() && KeepAsStep(*destination, sourceHandle, request)) return TRUE;
  const PixelBuffer* source = SourceImage(sourceHandle, *destination);
  if (source == nullptr) return Fail(ERROR_INVALID_HANDLE);
  thread_local PixelBuffer mirrored;
  if (mirrors) source = &MirrorWhereSignsDiffer(*source, request, mirrored);
  if (request.width < 0 || request.height < 0 || request.sourceWidth < 0 || request.sourceHeight < 0)
    return Fail(ERROR_INVALID_PARAMETER);
  // The stock bitmap of a fresh memory context is shared by all of them, so it is never drawn on.
  if (destination->DrawsOnStockBitmap()) return TRUE;
  if (request.width == 0 || request.height == 0 || request.sourceWidth == 0 || request.sourceHeight == 0)
    return TRUE;
  PixelBuffer& surface = destination->Surface();
  if (const Bitmap* own = SteadySource(sourceHandle); own != nullptr && source == &own->buffer) {
    Blit(surface, *own, request);
  } else {
    Blit(surface, *source, request);
  }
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
                 {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, {}}, true);
}

BOOL TransparentImage(HDC destination, int x, int y, int width, int height, HANDLE source, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, COLORREF transparent) {
  return RunBlit(destination, source,
                 {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight,
                  PixelFromColor(transparent)});
}
