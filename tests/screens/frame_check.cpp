// Compares a painted frame with an expected picture: texts by their ink, shapes on their own,
// everything else exactly.
#include "frame_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "image_comparison.h"

namespace screens_testing {
namespace {

using platform::gdi::PixelBuffer;

// Finds texts in a painted frame as pixels that differ from a picture without them. Each text
// check reads the frame against that unchanged picture and, once it passes, copies the frame's
// pixels into a second picture, which the final comparison uses. MatchesElsewhere must therefore
// come after the text checks, or their ink counts as a difference. The frame is held by reference
// and has to outlive the check.
int Channel(std::uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift) & 0xFF; }

bool LighterOrEqual(std::uint32_t pixel, std::uint32_t beneath) {
  for (int shift : {0, 8, 16})
    if (Channel(pixel, shift) < Channel(beneath, shift)) return false;
  return true;
}

std::string Hex(std::uint32_t pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", pixel);
  return text;
}

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// Right and bottom are exclusive. An area wholly outside the image comes out empty or inverted, so
// loops over it do nothing.
RECT ClipToImage(const RECT& area, const PixelBuffer& image) {
  return RECT{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, image.width),
              std::min<LONG>(area.bottom, image.height)};
}

// Glyph stems cover whole pixels, which then take the text colour itself.
constexpr std::uint32_t WHITE = 0xFFFFFF;

}  // namespace

// Members are initialised in the order they are declared, so beneath_ takes its copy before
// expected is moved from.
FrameCheck::FrameCheck(const PixelBuffer& frame, PixelBuffer expected)
    : frame_(frame), beneath_(expected), expected_(std::move(expected)) {}

testing::AssertionResult FrameCheck::FindInk(const RECT& wanted, Ink& ink) const {
  const RECT area = ClipToImage(wanted, frame_);
  bool white = false;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const std::uint32_t pixel = frame_.at(x, y);
      const std::uint32_t under = beneath_.at(x, y);
      if (pixel == under) continue;
      // White blended over a background can only raise a channel or leave it, so one darker
      // channel rules out white text.
      if (!LighterOrEqual(pixel, under))
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Hex(pixel)
                                           << ", darker than " << Hex(under) << " beneath: not white text";
      white = white || pixel == WHITE;
      if (!ink.found) {
        // The far edges lie one past the pixel, as in a RECT: ink at (5, 7) alone spans 5 to 6 and
        // 7 to 8.
        ink = Ink{x, y, x + 1, y + 1, true};
      } else {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
    }
  }
  if (!ink.found) return testing::AssertionFailure() << "no ink in " << Describe(area);
  if (!white)
    return testing::AssertionFailure() << "no pixel of the ink in " << Describe(area) << " is pure white";
  return testing::AssertionSuccess();
}

testing::AssertionResult FrameCheck::HasText(HFONT font, const ExpectedText& text) {
  for (const RECT& box : InkBoxes(font, text)) {
    const int tolerance = InkTolerance(box);
    // A box 20 pixels high has a tolerance of 3, so with its left edge at 10 the ink may start
    // from 7 to 13. Ink further out is not seen here, but stays in the exact comparison.
    const RECT area{box.left - tolerance, box.top, box.right + tolerance, box.bottom};
    Ink ink;
    if (auto found = FindInk(area, ink); !found) return found;
    if (std::abs(ink.left - box.left) > tolerance || std::abs(ink.right - box.right) > tolerance) {
      return testing::AssertionFailure() << "the ink spans x " << ink.left << " to " << ink.right
                                         << ", the text's box " << box.left << " to " << box.right;
    }
    Exclude(area);
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult FrameCheck::HasCentredLine(const RECT& rows, int centreX) {
  Ink ink;
  if (auto found = FindInk(rows, ink); !found) return found;
  // Whole-number division rounds down: ink from 10 to 21 is centred on 15.
  const int centre = (ink.left + ink.right) / 2;
  if (std::abs(centre - centreX) > InkTolerance(rows))
    return testing::AssertionFailure() << "the ink in " << Describe(rows) << " spans x " << ink.left << " to "
                                       << ink.right << ", centred on " << centre << ", not " << centreX;
  Exclude(rows);
  return testing::AssertionSuccess();
}

void FrameCheck::Exclude(const RECT& wanted) {
  const RECT area = ClipToImage(wanted, frame_);
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) expected_.at(x, y) = frame_.at(x, y);
}

testing::AssertionResult FrameCheck::MatchesElsewhere() const {
  return testing_support::ImagesMatch(frame_, expected_);
}

}  // namespace screens_testing
