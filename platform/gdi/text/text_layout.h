// Lays a DrawTextW text out in lines: prefixes taken out, tabs expanded, words wrapped.
#pragma once

#include <cstddef>
#include <vector>

#include "gdi/text/font_face.h"
#include "platform/gdi.h"

namespace platform::gdi {

// One character as drawn: where its pen position lies from the start of its line, and whether
// an `&` before it asks for it to be underlined.
struct PlacedCharacter {
  char32_t character;
  int x;
  bool underlined;
};

// Characters [begin, end) of the layout; `width` is how far the pen moves over them.
struct PlacedLine {
  std::size_t begin;
  std::size_t end;
  int width;
};

struct TextLayout {
  std::vector<PlacedCharacter> characters;
  std::vector<PlacedLine> lines;
};

// Lines of `characters` for the DT_ flags of `format`; DT_WORDBREAK wraps at spaces to keep
// lines within `wrapWidth`, a word wider than that keeping a line of its own. A break at the
// very end of the text starts no line, so an empty text has none.
void LayOutText(FontFace& face, const std::vector<char32_t>& characters, UINT format, int wrapWidth,
                TextLayout& layout);

}  // namespace platform::gdi
