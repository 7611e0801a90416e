// RoundRect against rows drawn by a trusted implementation: every pixel of each shape, with and
// without its pen and brush, as given, with its ellipse given negative, and clipped by the image.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "file_contents.h"
#include "image_comparison.h"
#include "image_context.h"
#include "platform.h"

namespace {

using gdi_testing::ImageContext;
using platform::gdi::PixelBuffer;
using testing_support::ImagesMatch;

// Pixel values as 0xRRGGBB. The pen and brush made in the test must have these same colours, or no
// row can match.
constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000, GREY = 0x808080;

struct ReferenceRows {
  std::string name;
  int left, top, right, bottom, ellipseWidth, ellipseHeight;
  bool pen, brush;
  std::vector<std::string> rows;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const ReferenceRows& reference, std::ostream* out) { *out << reference.name; }

// The cases of the fixture: a header line naming the call, then the bitmap's rows.
std::vector<ReferenceRows> LoadReferenceRows() {
  std::istringstream text(testing_support::FileContents(TRELLIN_SOURCE_DIR "/tests/gdi/roundrect_reference_rows.txt"));
  std::vector<ReferenceRows> cases;
  for (std::string line; std::getline(text, line);) {
    // This check comes before rows are recognised, so a row in the fixture has to begin with
    // something other than '#'.
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("== ", 0) != 0) {
      // A row belongs to the header last read, so a header must come before the first row: back()
      // needs a case to exist.
      cases.back().rows.push_back(line);
      continue;
    }
    ReferenceRows reference;
    char name[64] = {};
    // The width 63 leaves room in name for the terminating zero. Seven conversions are the name up
    // to the colon and six integers.
    if (std::sscanf(line.c_str(), "== %63[^:]: RoundRect(dc, %d, %d, %d, %d, %d, %d)", name, &reference.left,
                    &reference.top, &reference.right, &reference.bottom, &reference.ellipseWidth,
                    &reference.ellipseHeight) != 7)
      continue;
    reference.name = name;
    // Pen and brush are read from the name alone: one containing "nullpen" gives pen = false and
    // leaves brush true unless "nullbrush" is there too.
    reference.pen = reference.name.find("nullpen") == std::string::npos;
    reference.brush = reference.name.find("nullbrush") == std::string::npos;
    cases.push_back(reference);
  }
  return cases;
}

const std::vector<ReferenceRows>& Cases() {
  // The fixture is read once, on the first call.
  static const std::vector<ReferenceRows> cases = LoadReferenceRows();
  return cases;
}

// How the shape is asked for: moved by (dx, dy) in a bitmap of the reference's size, so that the
// bitmap's edges cut it, and with its ellipse's size negated.
struct Variant {
  const char* name;
  bool negativeEllipse;
  int dx, dy;
};

const Variant VARIANTS[] = {
    {"AsGiven", false, 0, 0},
    {"NegativeEllipse", true, 0, 0},
    {"ClippedAtTheTopLeft", false, -5, -6},
    {"ClippedAtTheBottomRight", false, 9, 7},
};

PixelBuffer Expected(const ReferenceRows& reference, const Variant& variant) {
  // The first row sets the width, so there must be one, and no later row may be shorter.
  const int width = static_cast<int>(reference.rows.front().size());
  const int height = static_cast<int>(reference.rows.size());
  PixelBuffer expected(width, height, WHITE);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Looks back from the moved pixel to its source. With dx = 9, x = 12 reads column 3, while x
      // = 8 gives -1 and stays white. This needs the reference shape to lie wholly inside its
      // bitmap, since nothing is known of pixels beyond it.
      const int fromX = x - variant.dx, fromY = y - variant.dy;
      if (fromX < 0 || fromY < 0 || fromX >= width || fromY >= height) continue;
      const char mark = reference.rows[static_cast<std::size_t>(fromY)][static_cast<std::size_t>(fromX)];
      expected.at(x, y) = mark == '#' ? BLACK : mark == '+' ? GREY : WHITE;
    }
  }
  return expected;
}

class RoundRectReference : public ::testing::TestWithParam<std::tuple<ReferenceRows, Variant>> {};

TEST_P(RoundRectReference, DrawsEveryPixelAsTheReference) {
  const auto& [reference, variant] = GetParam();
  // Must precede Expected, which takes the first row unchecked.
  ASSERT_FALSE(reference.rows.empty());
  const PixelBuffer expected = Expected(reference, variant);
  ImageContext image(PixelBuffer(expected.width, expected.height, WHITE));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(128, 128, 128));
  SelectObject(image.dc(), reference.pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
  SelectObject(image.dc(), reference.brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  // The expected image ignores the sign, so an ellipse of -6 must draw just what 6 does.
  const int sign = variant.negativeEllipse ? -1 : 1;
  EXPECT_TRUE(RoundRect(image.dc(), reference.left + variant.dx, reference.top + variant.dy,
                        reference.right + variant.dx, reference.bottom + variant.dy, sign * reference.ellipseWidth,
                        sign * reference.ellipseHeight));
  // A mismatch doesn't end the test here, so the cleanup below still runs.
  EXPECT_TRUE(ImagesMatch(image.pixels(), expected));
  // GDI doesn't delete a pen or brush still selected into a device context, so stock ones replace
  // them first.
  SelectObject(image.dc(), GetStockObject(BLACK_PEN));
  SelectObject(image.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(Rows, RoundRectReference, ::testing::Combine(::testing::ValuesIn(Cases()),
                                                                      ::testing::ValuesIn(VARIANTS)),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // names must stay unique after the replacement. The cast keeps negative
                           // char values out of isalnum, where they are undefined.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
