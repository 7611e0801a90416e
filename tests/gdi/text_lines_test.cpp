// How a text becomes characters and lines: surrogate pairs, stray halves, each kind of break.
#include <gtest/gtest.h>

#include <string>

#include "gdi/text/text_lines.h"

namespace {

using platform::gdi::DecodeText;
using platform::gdi::SplitLines;
using platform::gdi::TextLine;

// The text is UTF-16 as callers pass it, and characters holds the code points expected from it,
// with U+FFFD for a surrogate that has no partner.
struct DecodeCase {
  const char* name;
  std::u16string text;
  std::u32string characters;
};

void PrintTo(const DecodeCase& test, std::ostream* out) { *out << test.name; }

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, JoinsPairsAndReplacesStrayHalves) {
  std::vector<char32_t> characters;
  DecodeText(GetParam().text, characters);
  EXPECT_EQ(std::u32string(characters.begin(), characters.end()), GetParam().characters);
}

// The literals are split before "b" because it is a hexadecimal digit and would be read into the
// escape. In Pair, 0xD83D gives 0x3D and 0xDE00 gives 0x200, so the character is 0x10000 + 0x3D *
// 0x400 + 0x200 = 0x1F600.
INSTANTIATE_TEST_SUITE_P(
    Texts, Decoding,
    ::testing::Values(DecodeCase{"Plain", u"Wins!", U"Wins!"}, DecodeCase{"Accented", u"\u0151z", U"\u0151z"},
                      DecodeCase{"Pair", u"a\xD83D\xDE00" "b", U"a\U0001F600b"},
                      DecodeCase{"LoneHigh", u"a\xD83D" "b", U"a\uFFFDb"},
                      DecodeCase{"LoneLow", u"a\xDE00" "b", U"a\uFFFDb"},
                      DecodeCase{"HighAtEnd", u"a\xD83D", U"a\uFFFD"},
                      DecodeCase{"LowBeforeHigh", u"\xDE00\xD83D", U"\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SplitCase {
  const char* name;
  std::u32string text;
  bool singleLine;
  std::vector<std::u32string> lines;
};

void PrintTo(const SplitCase& test, std::ostream* out) { *out << test.name; }

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, BreaksAtCrLfAndAtEitherAlone) {
  const std::vector<char32_t> characters(GetParam().text.begin(), GetParam().text.end());
  std::vector<TextLine> lines;
  SplitLines(characters, GetParam().singleLine, lines);
  std::vector<std::u32string> texts;
  // A line is a range of positions with end outside it, and the break characters belong to no
  // line. The positions fit GetParam().text because characters is a plain copy of it.
  for (const TextLine& line : lines) texts.emplace_back(GetParam().text.substr(line.begin, line.end - line.begin));
  EXPECT_EQ(texts, GetParam().lines);
}

// Only CR followed by LF counts as one break. In LfCrIsTwoBreaks the LF ends "a" and the CR ends
// an empty line. A break closes the line before it, so "a\r\n" is one line, and an empty text has
// none.
INSTANTIATE_TEST_SUITE_P(
    Texts, Splitting,
    ::testing::Values(SplitCase{"Empty", U"", false, {}}, SplitCase{"OneLine", U"HOME", false, {U"HOME"}},
                      SplitCase{"CrLf", U"a\r\nb", false, {U"a", U"b"}},
                      SplitCase{"Cr", U"a\rb", false, {U"a", U"b"}}, SplitCase{"Lf", U"a\nb", false, {U"a", U"b"}},
                      SplitCase{"LfCrIsTwoBreaks", U"a\n\rb", false, {U"a", U"", U"b"}},
                      SplitCase{"TwoCrLf", U"a\r\n\r\nb", false, {U"a", U"", U"b"}},
                      SplitCase{"TrailingBreakStartsNoLine", U"a\r\n", false, {U"a"}},
                      SplitCase{"TwoTrailingBreaksLeaveOneEmptyLine", U"a\r\n\r\n", false, {U"a", U""}},
                      SplitCase{"EmptySingleLine", U"", true, {}},
                      SplitCase{"SingleLineKeepsAll", U"a\r\nb", true, {U"a\r\nb"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
