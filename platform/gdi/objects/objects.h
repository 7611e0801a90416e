// The drawing objects behind the handles: bitmaps, brushes, pens and fonts, and their registry.
#pragma once

#include <memory>

#include "gdi/pixels/pixel_buffer.h"
#include "platform/gdi.h"

namespace platform::gdi {

class FontFace;

enum class ObjectKind { Bitmap, Brush, Pen, Font };

// A new stamp: different from every one handed out before, in any thread.
std::uint64_t NextStamp();

struct DrawingObject {
  explicit DrawingObject(ObjectKind k) : kind(k) {}
  virtual ~DrawingObject() = default;
  ObjectKind kind;
  bool stock = false;
  // How many contexts hold it; a deleted object lives on until the last one lets it go.
  int selections = 0;
  bool deletePending = false;
  // Names what the object holds now, for drawing kept to be done later: a bitmap takes a new
  // stamp whenever its pixels may change.
  std::uint64_t stamp = NextStamp();
};

struct Bitmap : DrawingObject {
  Bitmap() : DrawingObject(ObjectKind::Bitmap) {}
  ~Bitmap() override;
  PixelBuffer buffer;
  // Holds black and white only, as a one-bit bitmap would.
  bool monochrome = false;
};

struct Brush : DrawingObject {
  Brush() : DrawingObject(ObjectKind::Brush) {}
  bool hollow = false;
  std::uint32_t pixel = 0;
  COLORREF color = 0;
};

struct Pen : DrawingObject {
  Pen() : DrawingObject(ObjectKind::Pen) {}
  bool invisible = false;
  int width = 1;  // in pixels, as asked for; one 0 wide draws one pixel wide, as the stock pens do
  std::uint32_t pixel = 0;
  COLORREF color = 0;
};

struct Font : DrawingObject {
  Font() : DrawingObject(ObjectKind::Font) {}
  LOGFONTW description{};
  std::shared_ptr<FontFace> face;
};

// Registers a new object and returns its handle.
HGDIOBJ RegisterObject(std::unique_ptr<DrawingObject> object);
// A bitmap's sides fit the 16-bit coordinates of the phone's screens.
bool ValidBitmapSize(int width, int height);
// Registers a bitmap over pixels already in 0x00RRGGBB.
HBITMAP RegisterBitmap(PixelBuffer&& buffer, bool monochrome = false);
// The live object behind a handle, or null for anything else (stale, foreign or null handles).
DrawingObject* FindObject(HGDIOBJ handle);
template <typename T>
T* FindObjectOf(HGDIOBJ handle, ObjectKind kind) {
  DrawingObject* object = FindObject(handle);
  return object != nullptr && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
inline Bitmap* FindBitmap(HGDIOBJ handle) { return FindObjectOf<Bitmap>(handle, ObjectKind::Bitmap); }
inline Brush* FindBrush(HGDIOBJ handle) { return FindObjectOf<Brush>(handle, ObjectKind::Brush); }

// A context took or released an object; releasing the last hold of a deleted object frees it.
void HoldObject(DrawingObject* object);
void ReleaseObject(DrawingObject* object);

// The 1 x 1 black bitmap every new memory context starts with. Bitmaps made compatible with a
// context holding it are monochrome, but it blits as a plain black pixel itself, as the
// program's pictures without a skin have always shown it.
Bitmap* StockBitmap();
// The stock objects by their number, as GetStockObject hands them out.
DrawingObject* StockObject(int number);

}  // namespace platform::gdi
