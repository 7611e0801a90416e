// DrawTextW against the font's own metrics: flags, lines, clipping, colours, weight, slant, fallback.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "image_comparison.h"
#include "image_context.h"
#include "device/provision.h"
#include "platform.h"
#include "temporary_device.h"

namespace {

using gdi_testing::ImageContext;
using platform::gdi::PixelBuffer;
using testing_support::ImagesMatch;

constexpr std::uint32_t BLACK = 0x000000;
constexpr int WIDTH = 480;
constexpr int HEIGHT = 200;

// The bounds tell where text was drawn and the amount how much of it there is. The amount also
// separates a blank image from an inked one, as the bounds alone are inverted when nothing was
// found.
struct Ink {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom outside
  long amount = 0;                               // the sum of every channel of every inked pixel
  bool Empty() const { return amount == 0; }
};

// The box starts inside out, left at the image's width and right at 0, so the first inked pixel
// sets all four sides. On a blank image it stays that way, and a caller must ask Empty() before
// trusting comparisons with the bounds.
Ink InkOf(const PixelBuffer& image, std::uint32_t background = BLACK) {
  Ink ink{image.width, image.height, 0, 0, 0};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.at(x, y);
      if (pixel == background) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
      // Summing the channels weighs partly covered edge pixels by their coverage: a full white
      // pixel adds 765, a half covered one about half of that. This is what lets two weights of a
      // font be compared.
      ink.amount += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
    }
  }
  return ink;
}

LOGFONTW Description(int height, LONG weight = FW_MEDIUM, bool italic = false, const char16_t* face = u"Tahoma") {
  LOGFONTW description;
  // Clearing the structure leaves width, escapement and orientation at 0, and it also supplies the
  // zero that ends the face name, which the copy below does not write.
  std::memset(&description, 0, sizeof description);
  description.lfHeight = height;
  description.lfWeight = weight;
  description.lfItalic = italic ? 1 : 0;
  description.lfCharSet = EASTEUROPE_CHARSET;
  description.lfOutPrecision = OUT_RASTER_PRECIS;
  description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  description.lfQuality = CLEARTYPE_QUALITY;
  description.lfPitchAndFamily = DEFAULT_PITCH;
  // Only the name's own characters are copied, so face may have at most 31 of them: lfFaceName
  // holds 32 with the closing zero.
  std::char_traits<char16_t>::copy(description.lfFaceName, face, std::char_traits<char16_t>::length(face));
  return description;
}

// A black canvas with white text in a given font; the font goes with it.
class Canvas {
 public:
  // White on black makes a pixel's value the glyph's coverage there. The font stays selected for
  // the canvas's whole life, so the drawing and measuring methods all use it. If it cannot be made
  // the constructor throws before anything is selected.
  explicit Canvas(const LOGFONTW& description, int width = WIDTH, int height = HEIGHT)
      : image_(PixelBuffer(width, height, BLACK)), font_(CreateFontIndirectW(&description)) {
    if (font_ == nullptr) throw std::runtime_error("no font");
    original_ = SelectObject(image_.dc(), font_);
    // A new context is in opaque mode and would fill the box behind the text, whose background
    // colour would then count as ink.
    SetBkMode(image_.dc(), TRANSPARENT);
    SetTextColor(image_.dc(), RGB(255, 255, 255));
  }
  // The font has to leave the context before it is deleted. image_ is still alive here, since
  // members are destroyed after this body has run.
  ~Canvas() {
    SelectObject(image_.dc(), original_);
    DeleteObject(font_);
  }
  HDC dc() const { return image_.dc(); }
  const PixelBuffer& pixels() const { return image_.pixels(); }
  // The -1 means the text ends at its zero. rect is a copy, so a size calculated by DT_CALCRECT
  // would be lost; tests that want it call DrawTextW themselves.
  int Draw(const char16_t* text, RECT rect, UINT format) { return DrawTextW(dc(), text, -1, &rect, format); }
  TEXTMETRICW Metrics() const {
    TEXTMETRICW metrics{};
    // EXPECT_TRUE is used because an ASSERT would need a function that returns void. On failure
    // the caller gets the zeroed metrics.
    EXPECT_TRUE(GetTextMetricsW(dc(), &metrics));
    return metrics;
  }
  // This is the advance width, the distance to where the next character would start. The ink may
  // begin later or end elsewhere, which is why the placement tests measure both.
  int Extent(const char16_t* text) const {
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(dc(), text, static_cast<int>(std::char_traits<char16_t>::length(text)), &size));
    return size.cx;
  }

 private:
  ImageContext image_;
  HFONT font_;
  HGDIOBJ original_;
};

// The temporary device is a member, so it exists before SetUp provisions it and lasts until the
// test's own canvases are gone. Tests on the host's default face must not use this fixture.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::device::ProvisionDevice(); }
  testing_support::TemporaryDevice device;
};

// TextTest already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FontHeight : public TextTest, public ::testing::WithParamInterface<int> {};

// Positive heights ask for the cell, negative ones for the character without internal leading.
TEST_P(FontHeight, MeansTheCellWhenPositiveAndTheCharacterWhenNegative) {
  const int height = GetParam();
  Canvas canvas(Description(height));
  const TEXTMETRICW metrics = canvas.Metrics();
  if (height > 0) {
    EXPECT_EQ(metrics.tmHeight, height);
  } else {
    // Internal leading is the part of the cell above the characters. A height of -20 therefore
    // gives a cell of 20 plus the leading, whatever the font's leading is.
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -height);
  }
  EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);

  // "H" stands on the baseline, the ascent below the top; "g" hangs below it within the cell.
  const int top = 20;
  canvas.Draw(u"H", {10, top, 300, 190}, 0);
  const Ink capital = InkOf(canvas.pixels());
  // The ink's bottom is one past its last row, so a letter on the baseline ends at exactly top
  // plus ascent, with no pixel of allowance.
  EXPECT_EQ(capital.bottom, top + metrics.tmAscent);
  EXPECT_GE(capital.top, top);
  EXPECT_GT(capital.bottom - capital.top, metrics.tmAscent / 2) << "a capital fills most of the ascent";
  // A fresh canvas is needed because the ink box covers everything drawn on an image, and the "H"
  // would hide how far the "g" reaches.
  Canvas descender(Description(height));
  descender.Draw(u"g", {10, top, 300, 190}, 0);
  const Ink hanging = InkOf(descender.pixels());
  EXPECT_GT(hanging.bottom, top + metrics.tmAscent);
  // The cell is rounded to whole pixels; a descender's anti-aliased edge may reach one row past it.
  EXPECT_LE(hanging.bottom, top + metrics.tmHeight + 1);
}

// A positive height is the cell's, a negative one the characters' (the cell less its leading).
INSTANTIATE_TEST_SUITE_P(Heights, FontHeight, ::testing::Values(30, 14, 48, -20, -11), [](const auto& info) {
  // Test names may not hold a minus sign, so -20 becomes Characters20 and 30 becomes Cell30.
  return (info.param < 0 ? "Characters" : "Cell") + std::to_string(info.param < 0 ? -info.param : info.param);
});

struct Placement {
  const char* name;
  UINT format;
  RECT rect;
};

void PrintTo(const Placement& test, std::ostream* out) { *out << test.name; }

class HorizontalPlacement : public TextTest, public ::testing::WithParamInterface<Placement> {};

// Ink moves by exactly the offset the flag gives the text's advance width in the rectangle.
TEST_P(HorizontalPlacement, OffsetsTheLineByItsMeasuredWidth) {
  const Placement& test = GetParam();
  const char16_t* text = u"SETTINGS";
  Canvas reference(Description(30));
  // The text at the origin shows how far its ink lies from the start of its advance width. Adding
  // that to the expected start gives exact ink columns for the other rectangles.
  reference.Draw(text, {0, 0, WIDTH, HEIGHT}, 0);
  const Ink home = InkOf(reference.pixels());
  const int extent = reference.Extent(text);
  const int room = test.rect.right - test.rect.left;
  int offset = 0;
  // The floor matters when the text is wider than the rectangle. With 30 pixels of room and an
  // extent of 131 the offset is -50.5, which becomes -51, while integer division would give -50.
  if (test.format & DT_CENTER) offset = static_cast<int>(std::floor((room - extent) / 2.0));
  // With too little room this is negative too: the line still ends at the right edge and starts to
  // the left of the rectangle.
  if (test.format & DT_RIGHT) offset = room - extent;

  Canvas canvas(Description(30));
  // DT_NOCLIP lets the ink stand outside the two narrow rectangles; otherwise its bounds would
  // show the clipping and not the placement.
  canvas.Draw(text, test.rect, test.format | DT_NOCLIP);
  const Ink ink = InkOf(canvas.pixels());
  EXPECT_EQ(ink.left, test.rect.left + offset + home.left);
  EXPECT_EQ(ink.right, test.rect.left + offset + home.right);
  EXPECT_EQ(ink.top, test.rect.top + home.top) << "the line starts at the top";
}

INSTANTIATE_TEST_SUITE_P(
    Flags, HorizontalPlacement,
    ::testing::Values(Placement{"Left", DT_LEFT, {20, 40, 460, 120}}, Placement{"Centre", DT_CENTER, {20, 40, 460, 120}},
                      Placement{"CentreOddRoom", DT_CENTER, {21, 40, 460, 120}},
                      Placement{"Right", DT_RIGHT, {20, 40, 460, 120}},
                      Placement{"CentreNarrowerThanText", DT_CENTER, {200, 40, 230, 120}},
                      Placement{"RightNarrowerThanText", DT_RIGHT, {300, 40, 330, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

struct VerticalCase {
  const char* name;
  UINT format;
  int rectHeight;
};

void PrintTo(const VerticalCase& test, std::ostream* out) { *out << test.name; }

class VerticalPlacement : public TextTest, public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(VerticalPlacement, CentresOneLineInTheRectangleByTheCellHeight) {
  const VerticalCase& test = GetParam();
  const char16_t* text = u"New game";
  Canvas reference(Description(30));
  // The reference uses the same left and right sides as the test, so centring moves both texts
  // equally and only the vertical shift can differ.
  reference.Draw(text, {120, 0, 360, HEIGHT}, DT_CENTER);
  const Ink home = InkOf(reference.pixels());
  const int cell = reference.Metrics().tmHeight;

  Canvas canvas(Description(30));
  const RECT rect{120, 60, 360, 60 + test.rectHeight};
  const int returned = canvas.Draw(text, rect, test.format | DT_CENTER | DT_NOCLIP);
  int shift = 0;
  // Centring needs both flags; with DT_VCENTER or DT_SINGLELINE alone the line stays at the top.
  // For a cell of 30, heights of 80 and 81 both give a shift of 25, and a height of 10 gives -10,
  // above the rectangle.
  if ((test.format & DT_SINGLELINE) && (test.format & DT_VCENTER))
    shift = static_cast<int>(std::floor((test.rectHeight - cell) / 2.0));
  const Ink ink = InkOf(canvas.pixels());
  EXPECT_EQ(ink.top, rect.top + shift + home.top);
  EXPECT_EQ(ink.left, home.left);
  // The answer counts from the rectangle's top, not from the text's: 25 + 30 = 55 for the height
  // of 80, and -10 + 30 = 20 for the height of 10.
  EXPECT_EQ(returned, shift + cell) << "the height down to the bottom of the text";
}

INSTANTIATE_TEST_SUITE_P(Flags, VerticalPlacement,
                         ::testing::Values(VerticalCase{"ButtonHeight", DT_SINGLELINE | DT_VCENTER, 80},
                                           VerticalCase{"OddHeight", DT_SINGLELINE | DT_VCENTER, 81},
                                           VerticalCase{"LowerThanText", DT_SINGLELINE | DT_VCENTER, 10},
                                           VerticalCase{"CentreNeedsSingleLine", DT_VCENTER, 80},
                                           VerticalCase{"SingleLineAtTop", DT_SINGLELINE, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines are what the text should turn into; the test draws them one by one with the same
// format, so alignment and clipping apply to both pictures alike.
struct LinesCase {
  const char* name;
  const char16_t* text;
  std::vector<const char16_t*> lines;
  UINT format;
  int right = 460;  // a narrow rectangle makes DT_WORDBREAK put each word on a line
};

void PrintTo(const LinesCase& test, std::ostream* out) { *out << test.name; }

class LineBreaks : public TextTest, public ::testing::WithParamInterface<LinesCase> {};

// A text with breaks draws as its lines drawn one cell height apart.
TEST_P(LineBreaks, DrawEachLineOneCellBelowTheLast) {
  const LinesCase& test = GetParam();
  const RECT rect{20, 10, test.right, 190};
  Canvas together(Description(20));
  const int returned = together.Draw(test.text, rect, test.format);
  Canvas apart(Description(20));
  const int cell = apart.Metrics().tmHeight;
  int top = rect.top;
  for (const char16_t* line : test.lines) {
    // Only the top moves from line to line, so right-aligned and centred lines keep their sides.
    // An empty line draws nothing but still takes up its cell.
    apart.Draw(line, {rect.left, top, rect.right, rect.bottom}, test.format);
    top += cell;
  }
  EXPECT_TRUE(ImagesMatch(together.pixels(), apart.pixels()));
  EXPECT_EQ(returned, cell * static_cast<int>(test.lines.size()));
}

// A right side of 21 leaves a rectangle one pixel wide, where no two words fit together. Spaces at
// such a break are dropped, while those at the start of the text stay. With DT_SINGLELINE the CR
// and LF neither break the line nor take up room, so "one\r\ntwo" looks like "onetwo".
INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreaks,
    ::testing::Values(LinesCase{"CrLf", u"Player one:\r\n 5", {u"Player one:", u" 5"}, DT_NOCLIP},
                      LinesCase{"CrLfRight", u"Player two:\r\n12 ", {u"Player two:", u"12 "}, DT_NOCLIP | DT_RIGHT},
                      LinesCase{"FiveCentredLines", u"a\r\nbb\r\nccc\r\ndd\r\ne", {u"a", u"bb", u"ccc", u"dd", u"e"},
                                DT_CENTER},
                      LinesCase{"EmptyLineBetween", u"top\r\n\r\nbottom", {u"top", u"", u"bottom"}, 0},
                      LinesCase{"LoneLineFeed", u"one\ntwo", {u"one", u"two"}, 0},
                      LinesCase{"SingleLineIgnoresBreaks", u"one\r\ntwo", {u"onetwo"}, DT_SINGLELINE},
                      LinesCase{"TrailingBreakAddsNoLine", u"one\r\n", {u"one"}, 0},
                      LinesCase{"WordBreakPutsAWordWiderThanTheRectangleOnALineOfItsOwn", u"Reset the scores",
                                {u"Reset", u"the", u"scores"}, DT_WORDBREAK | DT_NOCLIP, 21},
                      LinesCase{"WordBreakDropsTheSpacesAtTheBreak", u"a    b", {u"a", u"b"}, DT_WORDBREAK | DT_NOCLIP, 21},
                      LinesCase{"WordBreakKeepsLeadingSpaces", u"  a b", {u"  a", u"b"}, DT_WORDBREAK | DT_NOCLIP, 21},
                      LinesCase{"WordBreakKeepsTheTextsOwnBreaks", u"ab cd\r\nef", {u"ab", u"cd", u"ef"},
                                DT_WORDBREAK | DT_NOCLIP, 21},
                      LinesCase{"WordBreakNeedsMoreThanOneLine", u"ab cd", {u"ab cd"}, DT_WORDBREAK | DT_SINGLELINE | DT_NOCLIP, 21}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, WordBreakKeepsAsManyWordsOnALineAsFit) {
  Canvas measure(Description(20));
  const int fits = measure.Extent(u"Reset the");
  // The first width fits "Reset the" to the pixel, so a line exactly as wide as the rectangle must
  // not break; the second leaves 5 pixels over, too few for another word.
  for (const int right : {20 + fits, 20 + fits + 5}) {
    Canvas wrapped(Description(20));
    const int returned = wrapped.Draw(u"Reset the scores", {20, 10, right, 190}, DT_WORDBREAK);
    Canvas apart(Description(20));
    const int cell = apart.Metrics().tmHeight;
    apart.Draw(u"Reset the", {20, 10, right, 190}, 0);
    apart.Draw(u"scores", {20, 10 + cell, right, 190}, 0);
    EXPECT_TRUE(ImagesMatch(wrapped.pixels(), apart.pixels()));
    EXPECT_EQ(returned, 2 * cell);
    RECT measured{20, 10, right, 190};
    EXPECT_EQ(DrawTextW(wrapped.dc(), u"Reset the scores", -1, &measured, DT_WORDBREAK | DT_CALCRECT), 2 * cell);
    // The calculated right side moves in to the text, so the 5 spare pixels of the second round do
    // not count.
    EXPECT_EQ(measured.right - measured.left, fits) << "the widest wrapped line, its spaces at the break left out";
    EXPECT_EQ(measured.bottom - measured.top, 2 * cell);
  }
  // One pixel less than the two words need puts "the" on a line of its own, and the three words
  // take three lines.
  Canvas tooNarrow(Description(20));
  EXPECT_EQ(tooNarrow.Draw(u"Reset the scores", {20, 10, 19 + fits, 190}, DT_WORDBREAK),
            3 * tooNarrow.Metrics().tmHeight);
}

// `&` marks the next character to be underlined, `&&` is one `&`; DT_NOPREFIX draws them as they are.
struct PrefixCase {
  const char* name;
  const char16_t* text;
  UINT format;
  const char16_t* drawnAs;  // the same text with DT_NOPREFIX, before the underline
  int underlined;           // index in drawnAs of the underlined character, or -1
};

void PrintTo(const PrefixCase& test, std::ostream* out) { *out << test.name; }

class Prefixes : public TextTest, public ::testing::WithParamInterface<PrefixCase> {};

// The expected picture is the plain text with the underline painted in by hand. Measuring is
// compared as well, because an ampersand that is not drawn must not add to the width either.
TEST_P(Prefixes, UnderlineTheCharacterAfterAnAmpersandUnlessTold) {
  const PrefixCase& test = GetParam();
  const RECT rect{20, 10, 460, 190};
  Canvas drawn(Description(20));
  drawn.Draw(test.text, rect, test.format);
  Canvas expected(Description(20));
  expected.Draw(test.drawnAs, rect, DT_NOPREFIX);
  PixelBuffer withUnderline = expected.pixels();
  if (test.underlined >= 0) {
    const std::u16string plain = test.drawnAs;
    // The underline runs over the character's advance width, from the end of the text before it to
    // its own end. For "Re&load" with index 2 that is from the width of "Re" to the width of
    // "Rel".
    const int left = rect.left + expected.Extent(plain.substr(0, test.underlined).c_str());
    const int right = rect.left + expected.Extent(plain.substr(0, test.underlined + 1).c_str());
    // The ascent's rows end just above top + tmAscent, so this is the second row below the
    // baseline, with one row left free between letter and line.
    const int row = rect.top + expected.Metrics().tmAscent + 1;
    for (int x = left; x < right; ++x) withUnderline.at(x, row) = 0xFFFFFF;
  }
  EXPECT_TRUE(ImagesMatch(drawn.pixels(), withUnderline));
  RECT measured = rect, plainMeasured = rect;
  DrawTextW(drawn.dc(), test.text, -1, &measured, test.format | DT_CALCRECT);
  DrawTextW(expected.dc(), test.drawnAs, -1, &plainMeasured, DT_NOPREFIX | DT_CALCRECT);
  EXPECT_EQ(measured.right, plainMeasured.right);
  EXPECT_EQ(measured.bottom, plainMeasured.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Prefixes,
    ::testing::Values(PrefixCase{"First", u"&Save", 0, u"Save", 0}, PrefixCase{"Inside", u"Re&load", 0, u"Reload", 2},
                      PrefixCase{"DoubledIsOneAmpersand", u"Salt && pepper", 0, u"Salt & pepper", -1},
                      PrefixCase{"LoneAtTheEndIsDrawn", u"Save&", 0, u"Save&", -1},
                      PrefixCase{"OnEachLine", u"&one\r\ntwo", 0, u"one\r\ntwo", 0},
                      PrefixCase{"NoPrefixDrawsThemAsTheyAre", u"&Save && go", DT_NOPREFIX, u"&Save && go", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, ExpandTabsMovesToTheNextStopOfEightAverageWidths) {
  Canvas tabbed(Description(20));
  // Stops are counted from the line's left side, not from where the tab stands. With an average
  // width of 9 they would be 72 pixels apart, putting "c" at 20 + 72 and "d" at 20 + 144. The
  // pieces must be narrower than a stop for this to hold.
  const int stop = 8 * tabbed.Metrics().tmAveCharWidth;
  tabbed.Draw(u"ab\tc\td", {20, 10, 460, 190}, DT_EXPANDTABS);
  Canvas apart(Description(20));
  apart.Draw(u"ab", {20, 10, 460, 190}, 0);
  apart.Draw(u"c", {20 + stop, 10, 460, 190}, 0);
  apart.Draw(u"d", {20 + 2 * stop, 10, 460, 190}, 0);
  EXPECT_TRUE(ImagesMatch(tabbed.pixels(), apart.pixels()));
  RECT measured{20, 10, 460, 190};
  DrawTextW(tabbed.dc(), u"ab\tc", -1, &measured, DT_EXPANDTABS | DT_CALCRECT);
  EXPECT_EQ(measured.right - measured.left, stop + tabbed.Extent(u"c"));
  RECT unexpanded{20, 10, 460, 190};
  DrawTextW(tabbed.dc(), u"ab\tc", -1, &unexpanded, DT_CALCRECT);
  // Without DT_EXPANDTABS the tab is measured as an ordinary character, just as
  // GetTextExtentPoint32W does.
  EXPECT_EQ(unexpanded.right - unexpanded.left, tabbed.Extent(u"ab\tc"));
}

TEST_F(TextTest, ClipsToTheRectangleUnlessTold) {
  // At 40 by 10 pixels the rectangle is both narrower than the text and lower than its 30-pixel
  // cell, so the right and bottom sides have something to cut.
  const RECT narrow{100, 50, 140, 60};
  Canvas clipped(Description(30));
  clipped.Draw(u"Reset scores?", narrow, 0);
  const Ink inside = InkOf(clipped.pixels());
  // This has to stop the test: a blank image has left 480 and right 0, which would pass the four
  // comparisons below.
  ASSERT_FALSE(inside.Empty());
  EXPECT_GE(inside.left, narrow.left);
  EXPECT_GE(inside.top, narrow.top);
  EXPECT_LE(inside.right, narrow.right);
  EXPECT_LE(inside.bottom, narrow.bottom);

  Canvas unclipped(Description(30));
  unclipped.Draw(u"Reset scores?", narrow, DT_NOCLIP);
  Canvas roomy(Description(30));
  // The roomy rectangle has the same top left corner, so the text starts in the same place but
  // nothing of it is cut before the image's edge.
  roomy.Draw(u"Reset scores?", {narrow.left, narrow.top, WIDTH, HEIGHT}, 0);
  EXPECT_TRUE(ImagesMatch(unclipped.pixels(), roomy.pixels()));
  // Ink past the narrow rectangle proves that the text was long enough for clipping to matter.
  EXPECT_GT(InkOf(unclipped.pixels()).right, narrow.right);
}

// Cut through its glyphs at many columns, on either side and below, clipped text is the same
// text drawn unclipped, cut to the rectangle.
TEST_F(TextTest, ClippedTextIsTheWholeTextCutToTheRectangle) {
  struct Cut {
    UINT format;
    RECT rect;
  };
  // Left-aligned text is cut at different right sides, and right-aligned text, which ends at 400,
  // at different left ones. The cell covers rows 50 to 79, so the bottom of 71 cuts through the
  // letters, and so does 64 with a top of 40.
  const Cut cuts[] = {{0, {100, 50, 131, 120}},      {0, {100, 50, 137, 120}},      {0, {100, 50, 150, 120}},
                      {0, {100, 50, 163, 120}},      {0, {100, 50, 400, 71}},       {DT_RIGHT, {253, 50, 400, 120}},
                      {DT_RIGHT, {262, 50, 400, 120}}, {DT_RIGHT, {301, 50, 400, 120}}, {DT_RIGHT, {318, 40, 400, 64}}};
  for (const Cut& cut : cuts) {
    Canvas whole(Description(30));
    whole.Draw(u"Reset scores?", cut.rect, cut.format | DT_NOCLIP);
    Canvas clipped(Description(30));
    clipped.Draw(u"Reset scores?", cut.rect, cut.format);
    PixelBuffer expected(WIDTH, HEIGHT, BLACK);
    // Only the rectangle is copied from the unclipped picture, so a pixel drawn outside it and a
    // glyph missing at the cut both show as a difference.
    for (int y = cut.rect.top; y < cut.rect.bottom; ++y)
      for (int x = cut.rect.left; x < cut.rect.right; ++x) expected.at(x, y) = whole.pixels().at(x, y);
    EXPECT_TRUE(ImagesMatch(clipped.pixels(), expected))
        << "cut to " << cut.rect.left << "," << cut.rect.top << " - " << cut.rect.right << "," << cut.rect.bottom;
  }
}

TEST_F(TextTest, TextRunningOffTheImageIsCutAtItsEdges) {
  Canvas canvas(Description(30), 60, 20);
  // The cell spans rows -9 to 20 and starts 25 pixels left of the image, so the text passes all
  // four edges of a canvas of 60 by 20. With DT_NOCLIP only the image's own bounds hold it back.
  canvas.Draw(u"Current Scores", {-25, -9, 200, 100}, DT_NOCLIP);
  EXPECT_FALSE(InkOf(canvas.pixels()).Empty());
}

TEST_F(TextTest, BlendsTheTextColourOverWhatIsBeneath) {
  // The three channels differ, so white text has to travel a different distance in each, and
  // mixing them by unequal amounts would show.
  constexpr std::uint32_t backdrop = 0x204060;
  ImageContext image(PixelBuffer(200, 60, backdrop));
  LOGFONTW description = Description(30);
  HFONT font = CreateFontIndirectW(&description);
  HGDIOBJ original = SelectObject(image.dc(), font);
  SetBkMode(image.dc(), TRANSPARENT);
  SetTextColor(image.dc(), RGB(255, 255, 255));
  RECT rect{0, 0, 200, 60};
  DrawTextW(image.dc(), u"Wins!", -1, &rect, 0);
  bool solid = false;
  bool partial = false;
  for (const std::uint32_t pixel : image.pixels().pixels) {
    const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    // White can only brighten this backdrop, so a channel below its starting value would mean that
    // something else was blended in.
    ASSERT_GE(red, 0x20);
    ASSERT_GE(green, 0x40);
    ASSERT_GE(blue, 0x60);
    // Coverage mixes all three channels by one amount.
    const double share = (red - 0x20) / double(255 - 0x20);
    // The tolerance absorbs rounding to whole channel values. At half coverage red goes from 32 to
    // 144, a share of 0.502, and blue from 96 to 176, a share of 0.503.
    ASSERT_NEAR((green - 0x40) / double(255 - 0x40), share, 0.02);
    ASSERT_NEAR((blue - 0x60) / double(255 - 0x60), share, 0.02);
    solid = solid || pixel == 0xFFFFFF;
    partial = partial || (pixel != 0xFFFFFF && pixel != backdrop);
  }
  EXPECT_TRUE(solid) << "fully covered pixels take the text colour";
  EXPECT_TRUE(partial) << "glyph edges are anti-aliased";
  SelectObject(image.dc(), original);
  DeleteObject(font);
}

TEST_F(TextTest, OpaqueModeFillsTheTextBoxWithTheBackgroundColour) {
  Canvas canvas(Description(20));
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), RGB(0, 0, 200));
  // Red text on a blue box has no green in it, nor has any mix of the two, so a green value inside
  // the box betrays a foreign colour.
  SetTextColor(canvas.dc(), RGB(255, 0, 0));
  const RECT rect{30, 40, 400, 150};
  canvas.Draw(u"HOME", rect, 0);
  const int extent = canvas.Extent(u"HOME");
  const int cell = canvas.Metrics().tmHeight;
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      const std::uint32_t pixel = canvas.pixels().at(x, y);
      // The box is as wide as the text's advance and one cell high. The rest of the 370 by 110
      // rectangle has to stay black.
      const bool inBox = x >= rect.left && x < rect.left + extent && y >= rect.top && y < rect.top + cell;
      if (!inBox) {
        ASSERT_EQ(pixel, BLACK) << x << ", " << y;
      } else {
        ASSERT_EQ(pixel & 0x00FF00, 0u) << "only box and text colours mix, at " << x << ", " << y;
      }
    }
  }
}

TEST_F(TextTest, CalculatingTheRectangleDrawsNothing) {
  Canvas canvas(Description(20));
  // The rectangle starts as a single pixel, so both sides have to grow to reach the text's size.
  RECT rect{10, 20, 11, 21};
  const int returned = DrawTextW(canvas.dc(), u"Line one\r\nLonger line two", -1, &rect, DT_CALCRECT);
  const int cell = canvas.Metrics().tmHeight;
  EXPECT_EQ(returned, 2 * cell);
  EXPECT_EQ(rect.right - rect.left, canvas.Extent(u"Longer line two"));
  EXPECT_EQ(rect.bottom - rect.top, 2 * cell);
  EXPECT_TRUE(InkOf(canvas.pixels()).Empty());
}

// What DT_CALCRECT makes of the rectangle {10, 20, 300, 200}, and the height it answers: that of
// its lines, and for no text at all one line's.
struct CalculationCase {
  const char* name;
  const char16_t* text;
  // A length of -1 means the text runs to its zero. An explicit 0 is a different case: there the
  // rectangle is left alone.
  int length;
  const char16_t* widestLine;  // null: the rectangle is left as it was
  // The rectangle's height and the returned height are kept apart because they differ for no text:
  // an empty string makes a rectangle 0 high, yet the answer is one cell, 20 pixels here.
  int lines;
  int linesAnswered;
};

void PrintTo(const CalculationCase& test, std::ostream* out) { *out << test.name; }

class Calculation : public TextTest, public ::testing::WithParamInterface<CalculationCase> {};

TEST_P(Calculation, SizesTheRectangleToTheLines) {
  const CalculationCase& test = GetParam();
  Canvas canvas(Description(20));
  RECT rect{10, 20, 300, 200};
  const int returned = DrawTextW(canvas.dc(), test.text, test.length, &rect, DT_CALCRECT);
  const int height = test.lines * canvas.Metrics().tmHeight;
  EXPECT_EQ(returned, test.linesAnswered * canvas.Metrics().tmHeight);
  RECT drawn{10, 20, 300, 200};
  // Drawing without DT_CALCRECT has to answer the same height as measuring, also when there is
  // nothing to draw. It works on a second rectangle, since the first now holds the calculated
  // size.
  EXPECT_EQ(DrawTextW(canvas.dc(), test.text, test.length, &drawn, 0), returned) << "drawn, not measured";
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  if (test.widestLine == nullptr) {
    EXPECT_EQ(rect.right, 300);
    EXPECT_EQ(rect.bottom, 200);
  } else {
    EXPECT_EQ(rect.right - rect.left, canvas.Extent(test.widestLine));
    EXPECT_EQ(rect.bottom - rect.top, height);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, Calculation,
                         ::testing::Values(CalculationCase{"EmptyStringIsOneLineHigh", u"", -1, u"", 0, 1},
                                           CalculationCase{"ZeroLengthLeavesTheRectangle", u"Trellin", 0, nullptr, 0, 1},
                                           CalculationCase{"TrailingCrLfAddsNoLine", u"Trellin\r\n", -1, u"Trellin", 1, 1},
                                           CalculationCase{"OneEmptyLineAfterTwoBreaks", u"Trellin\r\n\r\n", -1, u"Trellin", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// GetTextMetricsW reports the face drawn with: the phone has a regular and a bold one.
struct WeightCase {
  const char* name;
  LONG asked;
  // This is the weight of the face that was picked, not an echo of the request, so only FW_NORMAL
  // and FW_BOLD are expected.
  LONG reported;
};

void PrintTo(const WeightCase& test, std::ostream* out) { *out << test.name; }

class ReportedWeight : public TextTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(ReportedWeight, IsTheWeightOfTheFaceUsed) {
  Canvas canvas(Description(20, GetParam().asked));
  EXPECT_EQ(canvas.Metrics().tmWeight, GetParam().reported);
}

// The step from regular to bold lies between FW_MEDIUM, 500, and FW_SEMIBOLD, 600. FW_DONTCARE is
// 0 and falls on the regular side.
INSTANTIATE_TEST_SUITE_P(Weights, ReportedWeight,
                         ::testing::Values(WeightCase{"DontCare", FW_DONTCARE, FW_NORMAL},
                                           WeightCase{"Thin", FW_THIN, FW_NORMAL},
                                           WeightCase{"Medium", FW_MEDIUM, FW_NORMAL},
                                           WeightCase{"Semibold", FW_SEMIBOLD, FW_BOLD},
                                           WeightCase{"Heavy", FW_HEAVY, FW_BOLD}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, HonoursTheGivenLengthAndRefusesMissingArguments) {
  Canvas whole(Description(20));
  whole.Draw(u"SAVE", {0, 0, WIDTH, HEIGHT}, 0);
  Canvas part(Description(20));
  RECT rect{0, 0, WIDTH, HEIGHT};
  // Four of the eight characters are drawn, so the length has to win over the closing zero. The
  // result must match "SAVE" drawn as a text of its own.
  DrawTextW(part.dc(), u"SAVEGAME", 4, &rect, 0);
  EXPECT_TRUE(ImagesMatch(part.pixels(), whole.pixels()));
  EXPECT_EQ(DrawTextW(part.dc(), nullptr, -1, &rect, 0), 0);
  EXPECT_EQ(DrawTextW(part.dc(), u"x", -1, nullptr, 0), 0);
}

TEST_F(TextTest, SemiboldIsHeavierThanMediumAndMediumDrawsAsRegular) {
  // A canvas deletes its font when it is destroyed, so a copy would delete it twice; handing it on
  // by pointer keeps a single owner.
  auto draw = [](LONG weight) {
    auto canvas = std::make_unique<Canvas>(Description(30, weight));
    canvas->Draw(u"Trellin", {10, 10, WIDTH, HEIGHT}, 0);
    return canvas;
  };
  auto regular = draw(FW_NORMAL);
  auto medium = draw(FW_MEDIUM);
  auto semibold = draw(FW_SEMIBOLD);
  auto bold = draw(FW_BOLD);
  EXPECT_TRUE(ImagesMatch(medium->pixels(), regular->pixels(), "medium-as-regular"));
  EXPECT_TRUE(ImagesMatch(semibold->pixels(), bold->pixels(), "semibold-as-bold"));
  // The bold text must hold over a tenth more ink, so a tiny difference in edge pixels is not
  // enough. Multiplying before dividing keeps the tenth in whole numbers.
  EXPECT_GT(InkOf(semibold->pixels()).amount, InkOf(medium->pixels()).amount * 11 / 10);
}

// Where a column of ink is centred in one row: leaning text moves right as it rises.
double InkCentre(const PixelBuffer& image, int row) {
  // This is the mean column weighted by brightness, which finds the centre to a fraction of a
  // pixel: values of 50 in column 20 and 150 in column 21 give 20.75. One channel is enough, as
  // white text on black has three equal ones. A row without ink gives -1.
  double sum = 0, weight = 0;
  for (int x = 0; x < image.width; ++x) {
    const double value = image.at(x, row) & 0xFF;
    sum += value * x;
    weight += value;
  }
  return weight > 0 ? sum / weight : -1;
}

TEST_F(TextTest, ItalicLeansAndUprightStands) {
  // The letter "l" is used because it is a single stroke, so its centre in a row shows the slant
  // and little else.
  for (bool italic : {false, true}) {
    Canvas canvas(Description(48, FW_MEDIUM, italic));
    canvas.Draw(u"l", {20, 20, WIDTH, HEIGHT}, 0);
    const Ink ink = InkOf(canvas.pixels());
    // The rows compared are the third from the top and the third from the bottom. The stroke must
    // be high enough for them to be apart and both inked, or the -1 of an empty row would enter
    // the difference.
    ASSERT_GT(ink.bottom - ink.top, 10);
    const double lean = InkCentre(canvas.pixels(), ink.top + 2) - InkCentre(canvas.pixels(), ink.bottom - 3);
    if (italic) {
      // An upper row further right than a lower one gives a positive lean; for the upright letter
      // a pixel either way is allowed.
      EXPECT_GT(lean, 3.0);
    } else {
      EXPECT_NEAR(lean, 0.0, 1.0);
    }
  }
}

TEST_F(TextTest, AnUnknownFaceFallsBackToThePhonesSystemFace) {
  Canvas tahoma(Description(30));
  tahoma.Draw(u"Fallback", {10, 10, WIDTH, HEIGHT}, 0);
  // The last name is Tahoma in other letter case, so how the name is written must not matter.
  // Tahoma's own picture serves as the measure, since it comes out the same as that of a face that
  // does not exist.
  for (const char16_t* face : {u"No Such Face", u"", u"tAhOmA"}) {
    Canvas other(Description(30, FW_MEDIUM, false, face));
    other.Draw(u"Fallback", {10, 10, WIDTH, HEIGHT}, 0);
    EXPECT_TRUE(ImagesMatch(other.pixels(), tahoma.pixels()));
  }
}

// The test uses TEST and not the TextTest fixture, so ProvisionDevice is not called.
TEST(TextWithoutDeviceFonts, UsesTheHostsDefaultFace) {
  // The temporary device has to be in place before the canvas asks for its font, and it is
  // destroyed after it.
  testing_support::TemporaryDevice bare;
  Canvas canvas(Description(30));
  EXPECT_EQ(canvas.Metrics().tmHeight, 30);
  const int returned = canvas.Draw(u"Still drawn", {10, 10, WIDTH, HEIGHT}, 0);
  // The requested cell height has to hold for this face too, and one line of it is the answer.
  EXPECT_EQ(returned, 30);
  EXPECT_FALSE(InkOf(canvas.pixels()).Empty());
}

// No font is created or selected. What the stock font looks like is not fixed here, so the test
// asks only for a height above 0 and some ink.
TEST_F(TextTest, TheStockFontDrawsWhenNoneIsSelected) {
  ImageContext image(PixelBuffer(200, 50, BLACK));
  SetTextColor(image.dc(), RGB(255, 255, 255));
  SetBkMode(image.dc(), TRANSPARENT);
  RECT rect{0, 0, 200, 50};
  EXPECT_GT(DrawTextW(image.dc(), u"Default", -1, &rect, 0), 0);
  EXPECT_FALSE(InkOf(image.pixels()).Empty());
}

}  // namespace
