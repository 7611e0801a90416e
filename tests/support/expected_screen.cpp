// Draws what the game's whole screen should show: pieces from the skins, texts by DrawTextW.
#include "expected_screen.h"

#include <string>

#include "atlases.h"
#include "phone_font.h"
#include "screen_pieces.h"

namespace testing_support {
namespace {

// Builds the expected picture of a screen step by step in one pixel buffer. The constructor fills
// it with the background and opens a device context on that same buffer, so pictures copied
// straight into the pixels and texts drawn through the context land in one image. Each public step
// selects the font it needs, draws over what is already there and returns the object for chaining,
// which makes the order of calls part of the result. Grid colour and bar skin are stored settings
// that affect only later Board and TabBar calls.
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF DEFAULT_GRID_COLOUR = RGB(208, 22, 17);
constexpr RECT SCORES_RECT{20, 40, 460, 200};
constexpr int TAB_WIDTH = 120;

// The cell value the screen pieces take for a letter of a board.
LONG CellValue(char cell) {
  // Capitals give positive marks and small letters the negative previews, so 'x' becomes -2. Any
  // other character becomes 0, for which DrawExpectedCell draws nothing.
  switch (cell) {
    case 'O': return 1;
    case 'X': return 2;
    case 'o': return -1;
    case 'x': return -2;
    default: return 0;
  }
}

// Widens char by char without decoding, which is right for ASCII; the callers here pass only
// decimal numbers.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

ExpectedScreen::ExpectedScreen(int width, int height)
    : pixels_(ExpectedBackground(&GameSkinAtlas(), width, height)),
      dc_(platform::gdi::CreateBufferDC(&pixels_)),
      titleFont_(Tahoma(30)),
      labelFont_(Tahoma(14)),
      barSkin_(BarSkinAtlas()),
      gridColour_(DEFAULT_GRID_COLOUR) {
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, WHITE);
}

ExpectedScreen::~ExpectedScreen() {
  // The context goes first because a font still selected into it must not be deleted.
  DeleteDC(dc_);
  DeleteObject(titleFont_);
  DeleteObject(labelFont_);
}

void ExpectedScreen::Text(std::u16string_view text, RECT area, UINT format) {
  // A string_view need not end in a null, but the length of -1 makes DrawTextW look for one.
  const std::u16string terminated(text);
  DrawTextW(dc_, terminated.c_str(), -1, &area, format);
}

void ExpectedScreen::Button(const RECT& area, std::u16string_view label, bool pressed) {
  DrawExpectedButton(pixels_, &GameSkinAtlas(), area, pressed);
  SelectObject(dc_, titleFont_);
  Text(label, area, BUTTON_LABEL_FORMAT);
}

ExpectedScreen& ExpectedScreen::GridColour(COLORREF colour) {
  gridColour_ = colour;
  return *this;
}

ExpectedScreen& ExpectedScreen::BarSkin(const platform::gdi::PixelBuffer* atlas) {
  if (atlas == nullptr) {
    barSkin_.reset();
  } else {
    barSkin_ = *atlas;
  }
  return *this;
}

ExpectedScreen& ExpectedScreen::Title(std::u16string_view title) {
  SelectObject(dc_, titleFont_);
  Text(title, {0, 0, pixels_.width, pixels_.height}, DT_NOCLIP | DT_CENTER);
  return *this;
}

ExpectedScreen& ExpectedScreen::UpperButton(std::u16string_view label, bool pressed) {
  Button(UPPER_BUTTON, label, pressed);
  return *this;
}

ExpectedScreen& ExpectedScreen::LowerButton(std::u16string_view label, bool pressed) {
  Button(LOWER_BUTTON, label, pressed);
  return *this;
}

ExpectedScreen& ExpectedScreen::Board(std::string_view cells, int scoreOne, int player, int scoreTwo) {
  DrawExpectedBoardLines(pixels_, gridColour_);

  SelectObject(dc_, titleFont_);
  // One area serves all three texts, set left, right and centred on the same line. At a height of
  // 640 it starts at row 485, where the upright grid lines end.
  const RECT status{20, pixels_.height - 155, 460, pixels_.height};
  Text(Wide(std::to_string(scoreOne)), status, DT_NOCLIP);
  Text(Wide(std::to_string(scoreTwo)), status, DT_NOCLIP | DT_RIGHT);
  Text(u"Player " + Wide(std::to_string(player)) + u"'s turn", status, DT_NOCLIP | DT_CENTER);

  // A string shorter than nine leaves the remaining cells undrawn, and characters past the ninth
  // are ignored.
  for (int cell = 0; cell < 9 && cell < static_cast<int>(cells.size()); ++cell)
    DrawExpectedCell(pixels_, &GameSkinAtlas(), cell, CellValue(cells[cell]));
  return *this;
}

ExpectedScreen& ExpectedScreen::Scores(int scoreOne, int scoreTwo) {
  SelectObject(dc_, titleFont_);
  // The space before the first number and the one after the second keep each a little away from
  // its edge of the area.
  Text(u"Player one:\r\n " + Wide(std::to_string(scoreOne)), SCORES_RECT, DT_NOCLIP);
  Text(u"Player two:\r\n" + Wide(std::to_string(scoreTwo)) + u" ", SCORES_RECT, DT_NOCLIP | DT_RIGHT);
  return *this;
}

ExpectedScreen& ExpectedScreen::About(std::u16string_view lines) {
  SelectObject(dc_, titleFont_);
  Text(lines, {20, pixels_.height - 250, 460, pixels_.height}, DT_NOCLIP | DT_CENTER);
  return *this;
}

ExpectedScreen& ExpectedScreen::TabBar(int highlightX, std::optional<int> largeIcon) {
  if (barSkin_) DrawExpectedBar(pixels_, *barSkin_, highlightX, largeIcon);
  static const std::u16string labels[] = {u"HOME", u"SETTINGS", u"SAVE", u"SCORES"};
  const int height = pixels_.height;
  SelectObject(dc_, labelFont_);
  // Each label is centred in its own 120-pixel column: tab 2 at a height of 640 gets columns 240
  // to 360 and rows 626 to 640.
  for (int tab = 0; tab < 4; ++tab)
    Text(labels[tab], {TAB_WIDTH * tab, height - 14, TAB_WIDTH * tab + TAB_WIDTH, height}, DT_CENTER);
  return *this;
}

}  // namespace testing_support
