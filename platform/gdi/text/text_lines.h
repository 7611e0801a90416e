// Turns a wide text into characters and splits them into the lines DrawTextW draws.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform::gdi {

// The characters of a wide text: surrogate pairs joined, unpaired halves replaced by U+FFFD.
void DecodeText(std::u16string_view text, std::vector<char32_t>& characters);

// Characters [begin, end) of the text.
struct TextLine {
  std::size_t begin;
  std::size_t end;
};

// Breaks at CR LF, and at a CR or LF alone; the break characters belong to no line, and a break
// that ends the text starts none. A single line keeps every character (breaks then draw as
// nothing). An empty text has no lines.
void SplitLines(const std::vector<char32_t>& characters, bool singleLine, std::vector<TextLine>& lines);

}  // namespace platform::gdi
