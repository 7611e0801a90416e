// Opens a font file at a size, derives its metrics, and renders and keeps its glyphs.
#include "gdi/text/font_face.h"

#include "gdi/text/freetype_library.h"

#include <cmath>
#include <cstring>

#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace platform::gdi {
namespace {

// The cell height a font gets when its description leaves the height to the system.
constexpr int kDefaultCellHeight = 16;

// The font's ascent and descent above and below the baseline, in font units: the vertical
// extent that the phone's fonts use for their cell.
void CellExtent(FT_Face face, double& ascent, double& descent) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  } else {
    ascent = face->ascender;
    descent = -face->descender;
  }
}

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

std::shared_ptr<FontFace> FontFace::Open(const FaceChoice& choice, int height) {
  FT_Library library = FreeTypeLibrary();
  if (library == nullptr) return nullptr;
  FT_Face face = nullptr;
  {
    std::lock_guard lock(FreeTypeMutex());
    if (FT_New_Face(library, choice.file.c_str(), 0, &face) != 0) return nullptr;
  }
  std::shared_ptr<FontFace> opened(new FontFace(face, choice));
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return nullptr;

  double ascentUnits = 0;
  double descentUnits = 0;
  CellExtent(face, ascentUnits, descentUnits);
  const double units = face->units_per_EM;
  FaceMetrics& metrics = opened->metrics_;
  if (height == 0) height = kDefaultCellHeight;
  double em = 0;
  if (height > 0) {
    em = height * units / (ascentUnits + descentUnits);
    metrics.height = height;
    metrics.ascent = Round(ascentUnits * height / (ascentUnits + descentUnits));
    metrics.descent = height - metrics.ascent;
  } else {
    em = -static_cast<double>(height);
    metrics.ascent = Round(ascentUnits * em / units);
    metrics.descent = Round(descentUnits * em / units);
    metrics.height = metrics.ascent + metrics.descent;
  }
  metrics.internalLeading = metrics.height - Round(em);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  metrics.averageWidth = Round((os2 != nullptr ? os2->xAvgCharWidth : face->max_advance_width / 2) * em / units);
  metrics.maxWidth = Round(face->max_advance_width * em / units);
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) return nullptr;
  return opened;
}

FontFace::~FontFace() {
  std::lock_guard lock(FreeTypeMutex());
  FT_Done_Face(face_);
}

const Glyph& FontFace::GlyphFor(char32_t character) {
  if (character < latin_.size()) {
    auto& slot = latin_[character];
    if (!slot) slot = std::make_unique<Glyph>(Render(character));
    return *slot;
  }
  auto found = others_.find(character);
  if (found == others_.end()) found = others_.emplace(character, Render(character)).first;
  return found->second;
}

Glyph FontFace::Render(char32_t character) {
  Glyph glyph;
  // Control characters take no room and leave no mark.
  if (character < 0x20) return glyph;
  if (FT_Load_Char(face_, character, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return glyph;
  FT_GlyphSlot slot = face_->glyph;
  if (choice_.slant) FT_GlyphSlot_Oblique(slot);
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if ((choice_.embolden || choice_.thicken) && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // As heavy as a bold face: strokes a twenty-fourth of the em thicker.
    const FT_Pos strength = FT_MulFix(face_->units_per_EM, face_->size->metrics.y_scale) / 24;
    FT_Outline_Embolden(&slot->outline, strength);
    if (choice_.embolden) glyph.advance += static_cast<int>((strength + 32) >> 6);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  // Three uncovered columns more, so that any row's ink is blended four pixels at a time.
  glyph.width = static_cast<int>(bitmap.width) + kBlendPadding;
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 0);
  for (int row = 0; row < glyph.rows; ++row) {
    const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::uint32_t* words = &glyph.coverage[static_cast<std::size_t>(row) * glyph.width];
    for (unsigned k = 0; k < bitmap.width; ++k) words[k] = line[k] * 0x01010101u;
  }
  glyph.ink = FindInkRuns(glyph.coverage, glyph.width, glyph.rows);
  return glyph;
}

}  // namespace platform::gdi
