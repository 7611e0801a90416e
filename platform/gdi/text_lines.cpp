// Splits a text into lines at its line breaks.
#include "gdi/text_lines.h"

namespace platform::gdi {

void SplitLines(const std::vector<char32_t>& characters, bool singleLine, std::vector<TextLine>& lines) {
  lines.clear();
  if (singleLine) {
    // An empty text gives the one line [0, 0).
    lines.push_back({0, characters.size()});
    return;
  }
  std::size_t begin = 0;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const char32_t character = characters[i];
    if (character != U'\r' && character != U'\n') continue;
    lines.push_back({begin, i});
    if (character == U'\r' && i + 1 < characters.size() && characters[i + 1] == U'\n') ++i;
    begin = i + 1;
  }
  // Added even when nothing is left after the last break: "a\n" gives [0, 1) and the empty [2, 2),
  // and an empty text gives [0, 0).
  lines.push_back({begin, characters.size()});
}

}  // namespace platform::gdi
