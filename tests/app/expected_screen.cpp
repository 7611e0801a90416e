// Draws what the game's screen should show from the skins' regions, with the platform's calls.
#include "expected_screen.h"

#include <string>

#include "atlases.h"

namespace app_tests {
namespace {

using testing_support::BAR_SKIN_KEY;
using testing_support::GAME_SKIN_KEY;

// Builds a reference picture by drawing skin regions and texts into pixels_ through dc_. The
// constructor lays down the background, and the chained calls then paint over it at once, so their
// order is the stacking order. GridColour and BarSkin only change what later calls use, and so
// must come before Board and TabBar. The coordinates are written out here instead of being taken
// from the game's headers, so a layout change in the game must be repeated here.
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF DEFAULT_GRID_COLOUR = RGB(208, 22, 17);
constexpr RECT UPPER_BUTTON_RECT{120, 150, 360, 230};
constexpr RECT LOWER_BUTTON_RECT{120, 250, 360, 330};
constexpr RECT SCORES_RECT{20, 40, 460, 200};
constexpr int TAB_WIDTH = 120;

// Skin regions as (x, y, width, height) in atlas pixels.
struct Region {
  int x, y, width, height;
};
constexpr Region BACKGROUND{0, 120, 480, 640};
constexpr Region BUTTON{240, 0, 90, 40};
constexpr Region BUTTON_PRESSED{360, 0, 90, 40};
constexpr Region BAR_STRIP{160, 216, 480, 92};
constexpr Region HIGHLIGHT_TILE{13, 210, 108, 109};

RECT CellRect(int cell) {
  // Cells are 120 wide with a step of 160, leaving gaps of 40 for the lines. Cell 5 is column 2,
  // row 1, which gives {340, 200, 460, 320}.
  const LONG left = 20 + 160 * (cell % 3), top = 40 + 160 * (cell / 3);
  return {left, top, left + 120, top + 120};
}

// Where a cell's picture comes from, or nothing for an empty cell.
std::optional<POINT> CellSprite(char cell) {
  // Capitals are placed marks and small letters the previews; any other character leaves the cell
  // empty.
  switch (cell) {
    case 'O': return POINT{0, 0};
    case 'X': return POINT{120, 0};
    case 'o': return POINT{0, 760};
    case 'x': return POINT{120, 760};
    default: return std::nullopt;
  }
}

// Copies the atlas, since the shared one is const and serves other tests too. The context is the
// only holder of the bitmap handle, so it must be released with DeleteAtlasContext.
HDC AtlasContext(const platform::gdi::PixelBuffer& atlas) {
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, platform::gdi::CreateBitmapFromBuffer(platform::gdi::PixelBuffer(atlas)));
  return dc;
}

void DeleteAtlasContext(HDC dc) {
  // The handle has to be fetched while the context still exists, and the bitmap deleted only after
  // it, because GDI does not delete a bitmap that is still selected.
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

// The phone's face at the game's only weight.
HFONT Tahoma(int height) {
  // Zeroing also ends the face name, as the copy below writes no terminator.
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = FW_MEDIUM;
  font.lfCharSet = EASTEUROPE_CHARSET;
  font.lfOutPrecision = OUT_RASTER_PRECIS;
  font.lfQuality = CLEARTYPE_QUALITY;
  const std::u16string face = u"Tahoma";
  face.copy(font.lfFaceName, face.size());
  return CreateFontIndirectW(&font);
}

void Draw(HDC destination, int x, int y, int width, int height, HDC source, Region from, COLORREF key) {
  TransparentImage(destination, x, y, width, height, source, from.x, from.y, from.width, from.height, key);
}

// Widens char by char, which is right for ASCII only; the callers pass digits.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

ExpectedScreen::ExpectedScreen(int width, int height)
    : pixels_(width, height),
      dc_(platform::gdi::CreateBufferDC(&pixels_)),
      gameSkin_(AtlasContext(testing_support::GameSkinAtlas())),
      barSkin_(AtlasContext(testing_support::BarSkinAtlas())),
      titleFont_(Tahoma(30)),
      labelFont_(Tahoma(14)),
      gridColour_(DEFAULT_GRID_COLOUR) {
  StretchBlt(dc_, 0, 0, width, height, gameSkin_, BACKGROUND.x, BACKGROUND.y, BACKGROUND.width, BACKGROUND.height,
             SRCCOPY);
  // Text must leave the background visible between its strokes. This mode and the white colour
  // last for all later calls.
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, WHITE);
}

ExpectedScreen::~ExpectedScreen() {
  // Goes first because a font may still be selected in it.
  DeleteDC(dc_);
  DeleteAtlasContext(gameSkin_);
  DeleteAtlasContext(barSkin_);
  DeleteObject(titleFont_);
  DeleteObject(labelFont_);
}

void ExpectedScreen::Text(std::u16string_view text, RECT area, UINT format) {
  // DrawTextW with -1 reads up to a terminator, which a string_view need not have.
  const std::u16string terminated(text);
  DrawTextW(dc_, terminated.c_str(), -1, &area, format);
}

void ExpectedScreen::Button(const RECT& area, std::u16string_view label, bool pressed) {
  Draw(dc_, area.left, area.top, 240, 80, gameSkin_, pressed ? BUTTON_PRESSED : BUTTON, GAME_SKIN_KEY);
  // Selected on each call, because TabBar leaves the label font in the context.
  SelectObject(dc_, titleFont_);
  Text(label, area, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

ExpectedScreen& ExpectedScreen::GridColour(COLORREF colour) {
  gridColour_ = colour;
  return *this;
}

ExpectedScreen& ExpectedScreen::BarSkin(const platform::gdi::PixelBuffer* atlas) {
  // Null makes TabBar draw its labels alone, as for a skin that could not be loaded; the old
  // context is kept for the destructor to free.
  barSkinLoaded_ = atlas != nullptr;
  if (barSkinLoaded_) {
    DeleteAtlasContext(barSkin_);
    barSkin_ = AtlasContext(*atlas);
  }
  return *this;
}

ExpectedScreen& ExpectedScreen::Title(std::u16string_view title) {
  SelectObject(dc_, titleFont_);
  Text(title, {0, 0, pixels_.width, pixels_.height}, DT_NOCLIP | DT_CENTER);
  return *this;
}

ExpectedScreen& ExpectedScreen::UpperButton(std::u16string_view label, bool pressed) {
  Button(UPPER_BUTTON_RECT, label, pressed);
  return *this;
}

ExpectedScreen& ExpectedScreen::LowerButton(std::u16string_view label, bool pressed) {
  Button(LOWER_BUTTON_RECT, label, pressed);
  return *this;
}

ExpectedScreen& ExpectedScreen::Board(std::string_view cells, int scoreOne, int player, int scoreTwo) {
  HBRUSH grid = CreateSolidBrush(gridColour_);
  HGDIOBJ previousBrush = SelectObject(dc_, grid);
  RoundRect(dc_, 152, 30, 168, 485, 10, 10);
  RoundRect(dc_, 312, 30, 328, 485, 10, 10);
  RoundRect(dc_, 0, 332, 480, 348, 10, 10);
  RoundRect(dc_, 0, 172, 480, 188, 10, 10);
  // The brush must be out of the context before it can be deleted.
  SelectObject(dc_, previousBrush);
  DeleteObject(grid);

  SelectObject(dc_, titleFont_);
  // Follows the bottom edge: the top is 485 on a height of 640 and 645 on 800.
  const RECT status{20, pixels_.height - 155, 460, pixels_.height};
  Text(Wide(std::to_string(scoreOne)), status, DT_NOCLIP);
  Text(Wide(std::to_string(scoreTwo)), status, DT_NOCLIP | DT_RIGHT);
  Text(u"Player " + Wide(std::to_string(player)) + u"'s turn", status, DT_NOCLIP | DT_CENTER);

  // A string shorter than nine leaves the remaining cells empty.
  for (int cell = 0; cell < 9 && cell < static_cast<int>(cells.size()); ++cell) {
    const auto sprite = CellSprite(cells[cell]);
    if (!sprite) continue;
    const RECT at = CellRect(cell);
    Draw(dc_, at.left, at.top, 120, 120, gameSkin_, {sprite->x, sprite->y, 120, 120}, GAME_SKIN_KEY);
  }
  return *this;
}

ExpectedScreen& ExpectedScreen::Scores(int scoreOne, int scoreTwo) {
  SelectObject(dc_, titleFont_);
  Text(u"Player one:\r\n " + Wide(std::to_string(scoreOne)), SCORES_RECT, DT_NOCLIP);
  Text(u"Player two:\r\n" + Wide(std::to_string(scoreTwo)) + u" ", SCORES_RECT, DT_NOCLIP | DT_RIGHT);
  return *this;
}

ExpectedScreen& ExpectedScreen::About(std::u16string_view lines) {
  SelectObject(dc_, titleFont_);
  Text(lines, {20, pixels_.height - 250, 460, pixels_.height}, DT_NOCLIP | DT_CENTER);
  return *this;
}

// highlightX is in pixels, not tab widths: on a screen 480 wide, position 2.0 is 240. largeIcon is
// the tab index from 0 to 3 while the bar is being dragged, and empty otherwise.
ExpectedScreen& ExpectedScreen::TabBar(int highlightX, std::optional<int> largeIcon) {
  const int width = pixels_.width, height = pixels_.height;
  if (barSkinLoaded_) {
    Draw(dc_, 0, height - 76, width, 76, barSkin_, BAR_STRIP, BAR_SKIN_KEY);
    Draw(dc_, highlightX, height - 100, 120, 100, barSkin_, HIGHLIGHT_TILE, BAR_SKIN_KEY);
    if (largeIcon) Draw(dc_, 160, 160, 160, 160, barSkin_, {160 * *largeIcon, 0, 160, 160}, BAR_SKIN_KEY);
    for (int tab = 0; tab < 4; ++tab)
      Draw(dc_, 32 + TAB_WIDTH * tab, height - 66, 56, 56, barSkin_, {56 * tab, 160, 56, 56}, BAR_SKIN_KEY);
  }
  // Labels do not come from the skin, so they are drawn even without one.
  static const std::u16string labels[] = {u"HOME", u"SETTINGS", u"SAVE", u"SCORES"};
  SelectObject(dc_, labelFont_);
  for (int tab = 0; tab < 4; ++tab)
    Text(labels[tab], {TAB_WIDTH * tab, height - 14, TAB_WIDTH * tab + TAB_WIDTH, height}, DT_CENTER);
  return *this;
}

}  // namespace app_tests
