// A font file opened at one size and style, with its metrics and its cache of rendered glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gdi/frame/frame_machinery.h"
#include "gdi/text/font_catalogue.h"

struct FT_FaceRec_;

namespace platform::gdi {

// An anti-aliased glyph: `coverage` rows of `width` values, 0 to 255, each in all four bytes of
// its word so that one value lines up with a pixel's channels; placed with its top-left
// at (pen x + left, baseline - top). The last kBlendPadding columns are never covered.
inline constexpr int kBlendPadding = 3;

struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  int advance = 0;
  std::vector<std::uint32_t> coverage;
  std::vector<PixelRun> ink;  // one per coverage row
};

// Font metrics in whole pixels, as the text calls report and lay out with.
struct FaceMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int averageWidth = 0;
  int maxWidth = 0;
};

class FontFace {
 public:
  // `height` as a font description gives it: positive for the cell (ascent plus descent),
  // negative for the character alone, 0 for the default. Null when the file cannot be read.
  static std::shared_ptr<FontFace> Open(const FaceChoice& choice, int height);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const FaceMetrics& Metrics() const { return metrics_; }
  // Rendered once per character and then kept.
  const Glyph& GlyphFor(char32_t character);

 private:
  FontFace(FT_FaceRec_* face, const FaceChoice& choice) : face_(face), choice_(choice) {}
  Glyph Render(char32_t character);

  FT_FaceRec_* face_;
  FaceChoice choice_;
  FaceMetrics metrics_;
  // The first 256 characters are looked up by index, the rest by hash.
  std::array<std::unique_ptr<Glyph>, 256> latin_;
  std::unordered_map<char32_t, Glyph> others_;
};

}  // namespace platform::gdi
