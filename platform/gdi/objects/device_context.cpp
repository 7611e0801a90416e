// Device contexts: making and deleting them, selecting objects into them, their colours and modes,
// and the bitmaps made compatible with one.
#include "gdi/objects/device_context.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <new>
#include <unordered_set>

#include "gdi/pixels/bitmap_pool.h"
#include "platform/errors.h"

namespace platform::gdi {
namespace {

// Guards only the set of live contexts. The fields of a context are read and written without it.
std::mutex contextMutex;
std::unordered_set<const DeviceContext*>& LiveContexts() {
  // Made on first use and never deleted, so the set can still be used by code that runs during
  // static construction or destruction.
  static auto* live = new std::unordered_set<const DeviceContext*>();
  return *live;
}

// Takes the context's holds on what is selected into it, so the bitmap or buffer must be set
// before this call. DeleteDC releases the same holds. The handle is the context's own address,
// which counts as a handle only while it is in the set.
HDC RegisterContext(DeviceContext* context) {
  HoldObject(context->brush);
  HoldObject(context->pen);
  HoldObject(context->font);
  if (context->bitmap != nullptr) HoldObject(context->bitmap);
  std::lock_guard lock(contextMutex);
  LiveContexts().insert(context);
  return reinterpret_cast<HDC>(context);
}

// Takes no holds and sets neither bitmap nor buffer. The caller must set one of them before
// registering, since a context without a buffer is taken to have a bitmap.
DeviceContext* NewContext() {
  auto* context = new DeviceContext();
  context->brush = static_cast<Brush*>(StockObject(WHITE_BRUSH));
  context->pen = static_cast<Pen*>(StockObject(BLACK_PEN));
  context->font = static_cast<Font*>(StockObject(SYSTEM_FONT));
  return context;
}

// Swaps `slot` for `replacement` and hands back the handle of what it held.
template <typename T>
HGDIOBJ Replace(T*& slot, T* replacement) {
  T* previous = slot;
  // Selecting what is already selected leaves the holds as they are and returns the same handle.
  if (previous == replacement) return static_cast<HGDIOBJ>(previous);
  HoldObject(replacement);
  slot = replacement;
  ReleaseObject(previous);
  return static_cast<HGDIOBJ>(previous);
}

// A bitmap takes the format of the reference: a memory context's is that of the bitmap it
// holds, and one that still holds its stock bitmap makes monochrome ones; the screen is colour.
bool MakesMonochrome(const DeviceContext* reference) {
  // A null reference stands for the screen. The buffer test must come before the bitmap is looked
  // at, because a buffer context's bitmap is null.
  return reference != nullptr && reference->external == nullptr &&
         (reference->bitmap->stock || reference->bitmap->monochrome);
}

}  // namespace

// Enough for reading: it draws only this bitmap's own kept steps, since a read changes nothing
// that another bitmap's steps depend on. The pixels are reclaimed first, so those steps land on
// the bitmap's own memory.
void DeviceContext::SettleLoans() const {
  if (external != nullptr) {
    SettleLoansOn(*external);
  } else {
    ReclaimPixels(*bitmap);
    DrawDeferred(*bitmap);
  }
}

void DeviceContext::SettlePixels() const {
  // Steps kept for other bitmaps may read the pixels about to be drawn on, so all are drawn while
  // those pixels are still unchanged.
  DrawAllDeferred();
  SettleLoans();
}

DeviceContext* FindDeviceContext(HDC handle) {
  if (handle == nullptr) return nullptr;
  auto* candidate = reinterpret_cast<const DeviceContext*>(handle);
  std::lock_guard lock(contextMutex);
  // The address is only compared, never followed, until it is found in the set, so a stale or
  // made-up handle gives null. The lock ends here: the caller must see that no other thread
  // deletes the context while it is in use.
  return LiveContexts().contains(candidate) ? const_cast<DeviceContext*>(candidate) : nullptr;
}

// The context does not own the buffer, which must stay alive until DeleteDC has settled the loans
// on it.
HDC CreateBufferDC(PixelBuffer* buffer) {
  if (buffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DeviceContext* context = NewContext();
  context->external = buffer;
  return RegisterContext(context);
}

std::vector<RECT> ChangedOnBuffer(HDC handle) {
  const DeviceContext* context = FindDeviceContext(handle);
  // With no buffer context to ask, the answer is a rectangle as large as can be, so the caller
  // leaves nothing out.
  if (context == nullptr || context->external == nullptr) return {{0, 0, std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()}};
  if (context->drew) return {{0, 0, context->external->width, context->external->height}};
  // Empty when nothing was drawn or copied through the context.
  return context->redrawn;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HDC CreateCompatibleDC(HDC reference) {
  // The reference is only checked; nothing is taken from it.
  if (reference != nullptr && FindDeviceContext(reference) == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DeviceContext* context = NewContext();
  context->bitmap = StockBitmap();
  return RegisterContext(context);
}

BOOL DeleteDC(HDC handle) {
  DeviceContext* context = FindDeviceContext(handle);
  if (context == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard lock(contextMutex);
    // Out of the set before its objects are released, so no later lookup finds a context half
    // taken apart.
    LiveContexts().erase(context);
  }
  // Its caller keeps a buffer alive only until now, so nothing stays lent to it.
  if (context->external != nullptr) SettleLoansOn(*context->external);
  if (context->bitmap != nullptr) ReleaseObject(context->bitmap);
  ReleaseObject(context->brush);
  ReleaseObject(context->pen);
  ReleaseObject(context->font);
  delete context;
  return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ objectHandle) {
  DeviceContext* context = FindDeviceContext(handle);
  DrawingObject* object = FindObject(objectHandle);
  if (context == nullptr || object == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  switch (object->kind) {
    case ObjectKind::Bitmap: {
      auto* bitmap = static_cast<Bitmap*>(object);
      // A buffer context draws into its own buffer; a bitmap already in another context stays there.
      bool elsewhere = !bitmap->stock && bitmap->selections > 0 && bitmap != context->bitmap;
      // The stock bitmap may sit in many contexts at once, and a context's own bitmap may be
      // selected again.
      if (context->external != nullptr || elsewhere) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      return Replace(context->bitmap, bitmap);
    }
    case ObjectKind::Brush:
      return Replace(context->brush, static_cast<Brush*>(object));
    case ObjectKind::Pen:
      return Replace(context->pen, static_cast<Pen*>(object));
    case ObjectKind::Font:
      return Replace(context->font, static_cast<Font*>(object));
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
  DeviceContext* context = FindDeviceContext(handle);
  if (context == nullptr) return nullptr;
  switch (type) {
    case OBJ_BITMAP:
      // Null for a buffer context.
      return static_cast<HGDIOBJ>(context->bitmap);
    case OBJ_BRUSH:
      return static_cast<HGDIOBJ>(context->brush);
    case OBJ_PEN:
      return static_cast<HGDIOBJ>(context->pen);
    case OBJ_FONT:
      return static_cast<HGDIOBJ>(context->font);
    default:
      return nullptr;
  }
}

int SetBkMode(HDC handle, int mode) {
  DeviceContext* context = FindDeviceContext(handle);
  // Zero is neither of the two modes, so it can mean failure.
  if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int previous = context->backgroundMode;
  context->backgroundMode = mode;
  return previous;
}

int GetBkMode(HDC handle) {
  DeviceContext* context = FindDeviceContext(handle);
  return context != nullptr ? context->backgroundMode : 0;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  DeviceContext* context = FindDeviceContext(handle);
  if (context == nullptr) return CLR_INVALID;
  COLORREF previous = context->textColor;
  context->textColor = color;
  return previous;
}

COLORREF GetTextColor(HDC handle) {
  DeviceContext* context = FindDeviceContext(handle);
  return context != nullptr ? context->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
  DeviceContext* context = FindDeviceContext(handle);
  if (context == nullptr) return CLR_INVALID;
  COLORREF previous = context->backgroundColor;
  // The top byte is dropped, so 0x02112233 is kept as 0x00112233 and a kept colour never equals
  // CLR_INVALID, which GetBkColor returns for a bad handle.
  context->backgroundColor = color & 0x00FFFFFF;
  return previous;
}

COLORREF GetBkColor(HDC handle) {
  DeviceContext* context = FindDeviceContext(handle);
  return context != nullptr ? context->backgroundColor : CLR_INVALID;
}

HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height) {
  const DeviceContext* context = FindDeviceContext(reference);
  if (reference != nullptr && context == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // As documented for the call: a zero side gives a 1 x 1 monochrome bitmap.
  if ((width == 0 && height >= 0) || (height == 0 && width >= 0)) return RegisterBitmap(PixelBuffer(1, 1), true);
  // Negative sides come this far, even beside a zero one, as in 0 by -5.
  if (!ValidBitmapSize(width, height)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  PixelBuffer buffer;
  try {
    // Widened before multiplying: 50000 by 50000 is 2,500,000,000, more than an int holds.
    buffer.pixels = TakePixelMemory(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  buffer.width = width;
  buffer.height = height;
  const bool monochrome = MakesMonochrome(context);
  // Recycled memory may hold colours; a monochrome bitmap starts black, as a fresh one does.
  if (monochrome) std::fill(buffer.pixels.begin(), buffer.pixels.end(), kMonochromeBlack);
  return RegisterBitmap(std::move(buffer), monochrome);
}
