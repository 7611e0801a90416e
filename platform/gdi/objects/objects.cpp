// The registry of drawing objects, the stock objects, and the calls that make, describe and delete them.
#include "gdi/objects/objects.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "gdi/frame/frame_machinery.h"
#include "gdi/pixels/bitmap_pool.h"
#include "platform/errors.h"

namespace platform::gdi {
namespace {

// Handles here are the objects' own addresses, and a set of live addresses decides whether a
// handle still means anything. RegisterObject adds an address and gives up ownership, FindObject
// checks it before the object is touched, and DeleteObject takes it out. An object that contexts
// still hold outlives its handle until ReleaseObject drops the last hold. Stock objects are built
// together on first use and pass through the same registry. The mutex guards the set alone, not
// the fields of the objects.
std::mutex registryMutex;
// Callers hold registryMutex while they use the set. It stays on the heap for the life of the
// process, so lookups still work in destructors that run at exit.
std::unordered_set<const DrawingObject*>& LiveObjects() {
  static auto* live = new std::unordered_set<const DrawingObject*>();
  return *live;
}

// The stock mark goes on before registration, so a lookup can never find the object without it and
// let DeleteObject free it.
template <typename T>
T* MakeStock(T* object) {
  object->stock = true;
  RegisterObject(std::unique_ptr<DrawingObject>(object));
  return object;
}

Brush* MakeStockBrush(bool hollow, COLORREF color) {
  auto* brush = new Brush();
  brush->hollow = hollow;
  brush->color = color;
  brush->pixel = PixelFromColor(color);
  return MakeStock(brush);
}

Pen* MakeStockPen(bool invisible, COLORREF color) {
  auto* pen = new Pen();
  pen->width = 0;
  pen->invisible = invisible;
  pen->color = color;
  pen->pixel = PixelFromColor(color);
  return MakeStock(pen);
}

struct StockObjects {
  Bitmap* bitmap;
  // Numbers without an object stay null, as Stock() value-initialises the table.
  DrawingObject* byNumber[SYSTEM_FONT + 1];
};

// The first call builds the whole set, once even when threads race. Each object is registered
// under registryMutex, so a caller must not hold that mutex here.
StockObjects& Stock() {
  static StockObjects* stock = [] {
    auto* made = new StockObjects{};
    auto* bitmap = new Bitmap();
    bitmap->buffer = PixelBuffer(1, 1);
    made->bitmap = MakeStock(bitmap);
    made->byNumber[WHITE_BRUSH] = MakeStockBrush(false, RGB(255, 255, 255));
    made->byNumber[LTGRAY_BRUSH] = MakeStockBrush(false, RGB(192, 192, 192));
    made->byNumber[GRAY_BRUSH] = MakeStockBrush(false, RGB(128, 128, 128));
    made->byNumber[DKGRAY_BRUSH] = MakeStockBrush(false, RGB(64, 64, 64));
    made->byNumber[BLACK_BRUSH] = MakeStockBrush(false, RGB(0, 0, 0));
    made->byNumber[NULL_BRUSH] = MakeStockBrush(true, RGB(0, 0, 0));
    made->byNumber[WHITE_PEN] = MakeStockPen(false, RGB(255, 255, 255));
    made->byNumber[BLACK_PEN] = MakeStockPen(false, RGB(0, 0, 0));
    made->byNumber[NULL_PEN] = MakeStockPen(true, RGB(0, 0, 0));
    auto* systemFont = new Font();
    systemFont->description.lfWeight = FW_NORMAL;
    made->byNumber[SYSTEM_FONT] = MakeStock(systemFont);
    return made;
  }();
  return *stock;
}

template <typename T>
int CopyDescription(const T& description, int size, LPVOID buffer) {
  // A null buffer asks how much room is needed, whatever `size` says; a short buffer gets nothing
  // rather than part of a description.
  if (buffer == nullptr) return static_cast<int>(sizeof(T));
  if (size < static_cast<int>(sizeof(T))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, &description, sizeof(T));
  return static_cast<int>(sizeof(T));
}

}  // namespace

bool ValidBitmapSize(int width, int height) {
  // A side past the 16-bit coordinates of the phone's screens is a mistake, not an image.
  constexpr int kLargestSide = 32767;
  return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

// Every drawing routine writes 0x00RRGGBB, so pixels made here need no check.
HBITMAP RegisterBitmap(PixelBuffer&& buffer, bool monochrome) {
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->buffer = std::move(buffer);
  bitmap->monochrome = monochrome;
  return static_cast<HBITMAP>(RegisterObject(std::move(bitmap)));
}

Bitmap::~Bitmap() {
  DropDeferred(*this);
  DropOpaqueRuns(*this);
  EndLoan(*this);
  // The memory goes last: once it is in the pool another bitmap may take it.
  ReturnPixelMemory(std::move(buffer.pixels));
}

HGDIOBJ RegisterObject(std::unique_ptr<DrawingObject> object) {
  std::lock_guard lock(registryMutex);
  DrawingObject* raw = object.release();
  LiveObjects().insert(raw);
  return static_cast<HGDIOBJ>(raw);
}

// Only the address is compared, so a stale or foreign handle is never dereferenced. The lock ends
// with the lookup: the caller must see to it that the object is not deleted while the result is in
// use.
DrawingObject* FindObject(HGDIOBJ handle) {
  if (handle == nullptr) return nullptr;
  auto* candidate = static_cast<const DrawingObject*>(handle);
  std::lock_guard lock(registryMutex);
  return LiveObjects().contains(candidate) ? const_cast<DrawingObject*>(candidate) : nullptr;
}

void HoldObject(DrawingObject* object) { ++object->selections; }

// Each call must match one HoldObject. With two holds on a deleted object the count goes 2, 1, 0
// and the second call frees it, so the pointer must not be used afterwards.
void ReleaseObject(DrawingObject* object) {
  --object->selections;
  if (object->selections == 0 && object->deletePending) delete object;
}

Bitmap* StockBitmap() { return Stock().bitmap; }

DrawingObject* StockObject(int number) {
  if (number < 0 || number > SYSTEM_FONT) return nullptr;
  return Stock().byNumber[number];
}

HBITMAP CreateBitmapFromBuffer(PixelBuffer&& buffer) {
  // The sides are checked first, so the product has no negative factor. On failure the caller
  // keeps its pixels, as they are moved out only at the end.
  if (!ValidBitmapSize(buffer.width, buffer.height) ||
      buffer.pixels.size() != static_cast<std::size_t>(buffer.width) * buffer.height) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Pixels keep to 0x00RRGGBB, so that colour keys and copies never see a stray top byte.
  for (auto& pixel : buffer.pixels) pixel &= 0x00FFFFFF;
  return RegisterBitmap(std::move(buffer));
}

const PixelBuffer* FindBitmapPixels(HBITMAP handle) {
  Bitmap* bitmap = FindBitmap(handle);
  if (bitmap == nullptr) return nullptr;
  ReclaimPixels(*bitmap);
  DrawDeferred(*bitmap);
  return &bitmap->buffer;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_unique<Brush>();
  brush->color = color;
  // The colour keeps its own form for GetObjectW; the pixel has red and blue swapped: RGB(255,
  // 128, 0) is 0x0080FF and gives 0xFF8000.
  brush->pixel = PixelFromColor(color);
  return static_cast<HBRUSH>(RegisterObject(std::move(brush)));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // A pen wider than the phone's coordinates is a mistake, not an outline.
  constexpr int kWidestPen = 32767;
  if ((style != PS_SOLID && style != PS_NULL) || width < 0 || width > kWidestPen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Null pens share the stock one, so the width and colour asked for are dropped, and deleting
  // such a handle does nothing.
  if (style == PS_NULL) return static_cast<HPEN>(static_cast<HGDIOBJ>(StockObject(NULL_PEN)));
  auto pen = std::make_unique<Pen>();
  pen->width = width;
  pen->color = color & 0x00FFFFFF;
  pen->pixel = PixelFromColor(color);
  return static_cast<HPEN>(RegisterObject(std::move(pen)));
}

HGDIOBJ GetStockObject(int number) {
  DrawingObject* object = StockObject(number);
  if (object == nullptr) SetLastError(ERROR_INVALID_PARAMETER);
  return static_cast<HGDIOBJ>(object);
}

BOOL DeleteObject(HGDIOBJ handle) {
  DrawingObject* object = FindObject(handle);
  if (object == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->stock) return TRUE;
  // A frame going away now is never drawn; anything else may be read by a frame's kept steps.
  if (object->kind == ObjectKind::Bitmap && object->selections == 0) DropDeferred(*static_cast<Bitmap*>(object));
  // Kept steps may read this object, so they run before it is erased or freed.
  DrawAllDeferred();
  {
    // From here a second delete of the handle fails, even while contexts hold the object. The lock
    // is let go before the destructor runs.
    std::lock_guard lock(registryMutex);
    LiveObjects().erase(object);
  }
  if (object->selections > 0) {
    object->deletePending = true;
  } else {
    delete object;
  }
  return TRUE;
}

int GetObjectW(HGDIOBJ handle, int size, LPVOID buffer) {
  DrawingObject* object = FindObject(handle);
  if (object == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (object->kind) {
    case ObjectKind::Bitmap: {
      const auto* bitmap = static_cast<Bitmap*>(object);
      const auto& pixels = bitmap->buffer;
      BITMAP description{};
      description.bmWidth = pixels.width;
      description.bmHeight = pixels.height;
      // Rows of a bitmap's bits are whole 16-bit words; one bit a pixel in a monochrome one, as
      // a memory context's first bitmap is.
      const bool oneBit = bitmap->monochrome || bitmap->stock;
      // At width 17 one bit a pixel takes (17 + 15) / 16 = 2 words, so 4 bytes; 32 bits a pixel
      // take 68.
      description.bmWidthBytes = oneBit ? (pixels.width + 15) / 16 * 2 : pixels.width * 4;
      description.bmPlanes = 1;
      description.bmBitsPixel = oneBit ? 1 : 32;
      return CopyDescription(description, size, buffer);
    }
    case ObjectKind::Brush: {
      const auto* brush = static_cast<Brush*>(object);
      LOGBRUSH description{brush->hollow ? BS_NULL : BS_SOLID, brush->color, 0};
      return CopyDescription(description, size, buffer);
    }
    case ObjectKind::Pen: {
      const auto* pen = static_cast<Pen*>(object);
      LOGPEN description{static_cast<UINT>(pen->invisible ? PS_NULL : PS_SOLID), {pen->width, 0},
                         pen->color};
      return CopyDescription(description, size, buffer);
    }
    case ObjectKind::Font:
      return CopyDescription(static_cast<Font*>(object)->description, size, buffer);
  }
  return 0;
}
