// Where a text's ink must lie, as DrawTextW lays text out.
#include "text_ink.h"

#include <algorithm>
#include <stdexcept>

namespace screens_testing {
namespace {

// A context to measure in, holding `font` for its lifetime.
class Measure {
 public:
  // Throws when either call fails, so a finished object can measure with the requested font and
  // not the context's default one.
  explicit Measure(HFONT font) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_ == nullptr || SelectObject(dc_, font) == nullptr) throw std::runtime_error("cannot select the font");
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    lineHeight_ = metrics.tmHeight;
  }
  // Only the context is deleted; the font stays the caller's to delete.
  ~Measure() { DeleteDC(dc_); }
  // A copy would share the context, and both destructors would delete it.
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;

  int Width(const std::u16string& text) const {
    if (text.empty()) return 0;
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  int lineHeight() const { return lineHeight_; }

 private:
  HDC dc_;
  int lineHeight_ = 0;
};

// Halves rounding down, also below zero, where plain division rounds toward zero: -3 gives -2, not
// -1. The value is negative when the text is larger than its rectangle.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// Gives at least one line, as an empty text or one ending in CR LF yields an empty last line. A
// single line keeps its CR LF inside.
std::vector<std::u16string> Lines(const std::u16string& text, bool singleLine) {
  if (singleLine) return {text};
  std::vector<std::u16string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find(u"\r\n", begin)) != std::u16string::npos; begin = end + 2)
    lines.push_back(text.substr(begin, end - begin));
  lines.push_back(text.substr(begin));
  return lines;
}

}  // namespace

std::vector<RECT> InkBoxes(HFONT font, const ExpectedText& expected) {
  const Measure measure(font);
  const bool singleLine = (expected.format & DT_SINGLELINE) != 0;
  const RECT& rect = expected.rect;
  int top = rect.top;
  if (singleLine && (expected.format & DT_VCENTER) != 0)
    top = rect.top + FloorHalf(rect.bottom - rect.top - measure.lineHeight());

  std::vector<RECT> boxes;
  for (const std::u16string& line : Lines(expected.text, singleLine)) {
    const int width = measure.Width(line);
    int left = rect.left;
    if ((expected.format & DT_CENTER) != 0)
      left = rect.left + FloorHalf(rect.right - rect.left - width);
    else if ((expected.format & DT_RIGHT) != 0)
      left = rect.right - width;

    // A line that is empty or all spaces adds no box but still moves `top` down, so a box's index
    // can differ from its line's number.
    const std::size_t first = line.find_first_not_of(u' ');
    if (first != std::u16string::npos) {
      const std::size_t last = line.find_last_not_of(u' ');
      RECT box;
      // `left` came from the full width, spaces included, so the leading spaces are added back
      // here.
      box.left = left + measure.Width(line.substr(0, first));
      box.right = box.left + measure.Width(line.substr(first, last - first + 1));
      box.top = top;
      box.bottom = top + measure.lineHeight();
      if ((expected.format & DT_NOCLIP) == 0) {
        box.left = std::max(box.left, rect.left);
        box.right = std::min(box.right, rect.right);
        box.top = std::max(box.top, rect.top);
        box.bottom = std::min(box.bottom, rect.bottom);
      }
      boxes.push_back(box);
    }
    top += measure.lineHeight();
  }
  return boxes;
}

RECT LineRows(HFONT font, int top, int line, int left, int right) {
  const Measure measure(font);
  return RECT{left, top + line * measure.lineHeight(), right, top + (line + 1) * measure.lineHeight()};
}

}  // namespace screens_testing
