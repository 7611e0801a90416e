// Decodes a wide text into characters and splits them into lines at its line breaks.
#include "gdi/text/text_lines.h"

namespace platform::gdi {

void DecodeText(std::u16string_view text, std::vector<char32_t>& characters) {
  characters.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    // The high half gives the upper ten bits and the low half the lower ten: D83D DE00 becomes
    // 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of the index keeps the low half from
    // being read again.
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      characters.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (high || low) {
      characters.push_back(0xFFFD);
    } else {
      characters.push_back(unit);
    }
  }
}

void SplitLines(const std::vector<char32_t>& characters, bool singleLine, std::vector<TextLine>& lines) {
  lines.clear();
  // Tested before the single-line case, which would otherwise yield an empty line [0, 0).
  if (characters.empty()) return;
  if (singleLine) {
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
  // "a\n" leaves begin at 2, the size, and gives only [0, 1); "a\n\nb" still keeps its empty
  // middle line [2, 2).
  if (begin < characters.size()) lines.push_back({begin, characters.size()});
}

}  // namespace platform::gdi
