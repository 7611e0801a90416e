// DrawTextW: lays lines out in a rectangle and blends their glyphs in the text colour.
#include <algorithm>

#include "gdi/frame/frame_machinery.h"
#include "gdi/pixels/raster_rows.h"
#include "gdi/text/fonts.h"
#include "gdi/text/text_layout.h"
#include "gdi/text/text_lines.h"
#include "gdi/text/text_recording.h"
#include "os/utf.h"
#include "platform/errors.h"

namespace platform::gdi {
namespace {

struct Box {
  int left;
  int top;
  int right;
  int bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};

Box Intersect(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// Blends each row over its ink only; the blend is branch-free, so that solid and partial pixels
// cost alike and run several at a time.
void DrawGlyph(PixelBuffer& image, const Glyph& glyph, int x, int y, const Box& clip, Pixel color) {
  const Box placed{x, y, x + glyph.width, y + glyph.rows};
  const Box drawn = Intersect(placed, clip);
  if (drawn.Empty()) return;
  const std::uint32_t* coverage = &glyph.coverage[static_cast<std::size_t>(drawn.top - y) * glyph.width + (drawn.left - x)];
  Pixel* pixels = &image.at(drawn.left, drawn.top);
  // A glyph wholly inside the clip blends its rows' ink runs as they are.
  if (drawn.left == x && drawn.top == y && drawn.right == placed.right && drawn.bottom == placed.bottom) {
    BlendRows(pixels, image.width, coverage, glyph.width, glyph.ink.data(), glyph.rows, color);
    return;
  }
  thread_local std::vector<PixelRun> runs;
  runs.resize(static_cast<std::size_t>(drawn.bottom - drawn.top));
  for (int row = drawn.top; row < drawn.bottom; ++row) {
    const PixelRun& ink = glyph.ink[static_cast<std::size_t>(row - y)];
    const int left = std::max(ink.start + x, drawn.left);
    const int right = std::min(ink.start + ink.count + x, drawn.right);
    runs[static_cast<std::size_t>(row - drawn.top)] =
        left < right ? PixelRun{left - drawn.left, right - left} : PixelRun{0, 0};
  }
  BlendRows(pixels, image.width, coverage, glyph.width, runs.data(), drawn.bottom - drawn.top, color);
}

void FillBox(PixelBuffer& image, const Box& box, Pixel color) {
  if (box.Empty()) return;
  for (int row = box.top; row < box.bottom; ++row) FillRow(&image.at(box.left, row), box.right - box.left, color);
}

// How a laid-out text is drawn: where its first line starts, its colours and its mode.
struct TextInk {
  RECT rect;
  UINT format;
  int top;
  Pixel color;
  bool opaque;
  Pixel background;

  // The same ink on an image whose top left pixel is `origin` of the one it was laid out on.
  TextInk SeenFrom(POINT origin) const {
    TextInk moved = *this;
    moved.rect = {rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
    moved.top = top - origin.y;
    return moved;
  }
};

void DrawLines(PixelBuffer& image, FontFace& face, const TextLayout& layout, const TextInk& ink) {
  const RECT& rect = ink.rect;
  const Box whole{0, 0, image.width, image.height};
  const Box clip = (ink.format & DT_NOCLIP) != 0 ? whole : Intersect(whole, {rect.left, rect.top, rect.right, rect.bottom});
  const int lineHeight = face.Metrics().height;
  int top = ink.top;
  for (const auto& line : layout.lines) {
    int left = rect.left;
    if ((ink.format & DT_CENTER) != 0) {
      left = rect.left + FloorHalf(rect.right - rect.left - line.width);
    } else if ((ink.format & DT_RIGHT) != 0) {
      left = rect.right - line.width;
    }
    if (ink.opaque) FillBox(image, Intersect(clip, {left, top, left + line.width, top + lineHeight}), ink.background);
    const int baseline = top + face.Metrics().ascent;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const PlacedCharacter& placed = layout.characters[i];
      const Glyph& glyph = face.GlyphFor(placed.character);
      const int x = left + placed.x;
      if (!glyph.coverage.empty()) DrawGlyph(image, glyph, x + glyph.left, baseline - glyph.top, clip, ink.color);
      // The prefix underline runs one pixel below the baseline, under the character's advance.
      if (placed.underlined) FillBox(image, Intersect(clip, {x, baseline + 1, x + glyph.advance, baseline + 2}), ink.color);
    }
    top += lineHeight;
  }
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

int DrawTextW(HDC handle, LPCWSTR text, int length, RECT* rect, UINT format) {
  DeviceContext* context = FindDeviceContext(handle);
  if (context == nullptr || text == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  FontFace* face = FaceOf(*context->font);
  if (face == nullptr) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  const int lineHeight = face->Metrics().height;
  // Nothing to lay out: even DT_CALCRECT leaves the rectangle as it was, and the answer is still
  // one line's height, as for an empty string.
  if (length == 0) return lineHeight;
  const std::size_t textLength = length < 0 ? platform::os::WideLength(text) : static_cast<std::size_t>(length);
  thread_local std::vector<char32_t> characters;
  thread_local TextLayout layout;
  DecodeText({text, textLength}, characters);
  LayOutText(*face, characters, format, rect->right - rect->left, layout);

  const int textHeight = lineHeight * static_cast<int>(layout.lines.size());
  if ((format & DT_CALCRECT) != 0) {
    int widest = 0;
    for (const auto& line : layout.lines) widest = std::max(widest, line.width);
    rect->right = rect->left + widest;
    rect->bottom = rect->top + textHeight;
    return layout.lines.empty() ? lineHeight : textHeight;
  }
  if (layout.lines.empty()) return lineHeight;
  RecordDrawnText({text, textLength});

  // Vertical placement applies to a single line only, as on the phone.
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  int top = rect->top;
  if (singleLine && (format & DT_VCENTER) != 0) top = rect->top + FloorHalf(rect->bottom - rect->top - lineHeight);
  if (singleLine && (format & DT_BOTTOM) != 0) top = rect->bottom - lineHeight;
  const int result = top == rect->top ? textHeight : top - rect->top + lineHeight;
  if (context->DrawsOnStockBitmap()) return result;

  const TextInk ink{*rect,
                    format,
                    top,
                    context->Ink(PixelFromColor(context->textColor)),
                    context->backgroundMode == OPAQUE,
                    context->Ink(PixelFromColor(context->backgroundColor))};
  // A frame's text is kept as a step of the frame, with the face and the laid-out lines.
  if (context->external == nullptr && Deferring(*context->bitmap)) {
    const PixelBuffer& frame = context->bitmap->buffer;
    const Box whole{0, 0, frame.width, frame.height};
    const Box inked = (format & DT_NOCLIP) != 0 ? whole : Intersect(whole, {rect->left, rect->top, rect->right, rect->bottom});
    Defer(*context->bitmap,
          {StepKey('T', context->font->stamp, std::u16string_view(text, textLength), rect->left, rect->top, rect->right,
                   rect->bottom, format, ink.color, ink.opaque, ink.background),
           RECT{inked.left, inked.top, inked.right, inked.bottom},
           [face = context->font->face, layout = layout, ink](PixelBuffer& image, POINT origin) {
             DrawLines(image, *face, layout, ink.SeenFrom(origin));
           }});
    return result;
  }
  PixelBuffer& image = context->Surface();
  DrawLines(image, *face, layout, ink);
  // Anti-aliased edges leave grey, which a monochrome bitmap cannot hold.
  if (context->DrawsMonochrome()) {
    const int left = (format & DT_NOCLIP) != 0 ? 0 : std::max<int>(rect->left, 0);
    const int right = (format & DT_NOCLIP) != 0 ? image.width : std::min<int>(rect->right, image.width);
    KeepMonochrome(image, left, rect->top, right, top + textHeight);
  }
  return result;
}
