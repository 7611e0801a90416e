// Splits a text into the lines DrawTextW draws.
#pragma once

#include <cstddef>
#include <vector>

namespace platform::gdi {

// Characters [begin, end) of the text.
struct TextLine {
  std::size_t begin;
  std::size_t end;
};

// Breaks at CR LF, and at a CR or LF alone; the break characters belong to no line. A single
// line keeps every character (breaks then draw as nothing). There is always at least one line.
void SplitLines(const std::vector<char32_t>& characters, bool singleLine, std::vector<TextLine>& lines);

}  // namespace platform::gdi
