// A game-like frame: skins with colour-keyed sprites, fonts, a window, and the frame drawn into it.
#include "frame_scene.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "atlas_regions.h"
#include "device/device.h"
#include "device/provision.h"

namespace frame_bench {
namespace {

using platform::gdi::PixelBuffer;

// The window: the phone's screen.
constexpr int kWidth = 480;
constexpr int kHeight = 640;

// Atlas colours hold red in the high byte and COLORREF holds it in the low one, so the channels
// are swapped: 0xFF00C0 becomes RGB(255, 0, 192), which is 0xC000FF. Passing an atlas colour to
// GDI unconverted would key out the wrong colour.
constexpr COLORREF ColorRef(art::AtlasColor color) {
  return RGB(static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color));
}
constexpr COLORREF kGameKey = ColorRef(art::kGameKey);
constexpr COLORREF kBarKey = ColorRef(art::kBarKey);

// The built-in highlight tile leaves the top rows of its region black, the rows it shares with
// the small icons' cells and a few more.
constexpr int kHighlightTileTop = art::kBarHighlight.y + 11;

// A ring on the key colour, like a mark or a rounded button on its transparent surround.
void PaintRing(PixelBuffer& image, const art::AtlasRegion& region, std::uint32_t color, std::uint32_t key) {
  // Pixel centres are scaled to -1..1 on both axes, so a region that is not square, such as the 90
  // x 40 button, gets an ellipse. The value r is a squared distance: the ring runs from about 0.67
  // of the radius (the root of 0.45) to its edge.
  const double cx = region.width / 2.0, cy = region.height / 2.0;
  for (int y = 0; y < region.height; ++y) {
    for (int x = 0; x < region.width; ++x) {
      const double u = (x + 0.5 - cx) / cx, v = (y + 0.5 - cy) / cy;
      const double r = u * u + v * v;
      // Every pixel of the region is written, ring or key. Adding the row number makes rows
      // differ, and the sum can carry into green: 0x2060A0 at row 119 gives 0x206117.
      image.at(region.x + x, region.y + y) = (r < 1.0 && r > 0.45) ? color + static_cast<std::uint32_t>(y) : key;
    }
  }
}

PixelBuffer GameSkin() {
  PixelBuffer skin(art::kGameAtlas.width, art::kGameAtlas.height);
  const art::AtlasRegion& background = art::kGameBackground;
  // Green climbs by 3 a row and carries into red, while x / 2 stays below 240 and so fits the blue
  // byte. At x = 100, y = 120 the pixel is 0x016832.
  for (int y = background.y; y < background.y + background.height; ++y)
    for (int x = background.x; x < background.x + background.width; ++x)
      skin.at(x, y) = static_cast<std::uint32_t>((y * 3) << 8 | x / 2) & 0xFFFFFF;
  PaintRing(skin, art::kGamePlayerOneMark, 0x2060A0, art::kGameKey);
  PaintRing(skin, art::kGamePlayerTwoMark, 0xA02020, art::kGameKey);
  PaintRing(skin, art::kGameButton, 0x303030, art::kGameKey);
  PaintRing(skin, art::kGamePressedButton, 0x505050, art::kGameKey);
  return skin;
}

PixelBuffer BarSkin() {
  // Starts wholly in the key colour, so whatever is not painted below, including the rows of the
  // highlight above kHighlightTileTop, stays transparent in keyed draws.
  PixelBuffer skin(art::kBarAtlas.width, art::kBarAtlas.height, art::kBarKey);
  for (const art::AtlasRegion& icon : art::kBarLargeIcons) PaintRing(skin, icon, 0xF0F0F0, art::kBarKey);
  for (const art::AtlasRegion& icon : art::kBarSmallIcons) PaintRing(skin, icon, 0xF0F0F0, art::kBarKey);
  const art::AtlasRegion& tile = art::kBarHighlight;
  // Both gradients only ever change the blue byte (the tile ends at 0xC01879, the strip at
  // 0xB82A8B), so neither can produce the black key and leave holes.
  for (int y = kHighlightTileTop; y < tile.y + tile.height; ++y)
    for (int x = tile.x; x < tile.x + tile.width; ++x)
      skin.at(x, y) = 0xC01818 + static_cast<std::uint32_t>(y - kHighlightTileTop);
  const art::AtlasRegion& strip = art::kBarStrip;
  for (int y = strip.y; y < strip.y + strip.height; ++y)
    for (int x = strip.x; x < strip.x + strip.width; ++x)
      skin.at(x, y) = 0xB82A30 + static_cast<std::uint32_t>(y - strip.y);
  return skin;
}

HFONT UiFont(int height) {
  // Clearing the structure also ends the face name: the copy below moves exactly six characters
  // and no terminator. A positive lfHeight asks for a cell height, not a character height. The
  // caller owns the font and has to delete it.
  LOGFONTW description;
  std::memset(&description, 0, sizeof description);
  description.lfHeight = height;
  description.lfWeight = FW_MEDIUM;
  description.lfCharSet = EASTEUROPE_CHARSET;
  description.lfOutPrecision = OUT_RASTER_PRECIS;
  description.lfQuality = CLEARTYPE_QUALITY;
  std::char_traits<char16_t>::copy(description.lfFaceName, u"Tahoma", 6);
  return CreateFontIndirectW(&description);
}

// The rectangle is taken by value because DrawTextW wants a pointer to a mutable one; this lets
// callers pass a braced list. The length -1 means the text is null terminated.
void Text(HDC dc, const char16_t* text, RECT rect, UINT format) { DrawTextW(dc, text, -1, &rect, format); }

}  // namespace

FrameScene::FrameScene() : window_(kWidth, kHeight), floorFrame_(kWidth, kHeight) {
  // mkdtemp replaces the six X's in place, so it needs a writable buffer, and afterwards the
  // pattern holds the real directory name.
  std::string pattern = (std::filesystem::temp_directory_path() / "trellin-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a device for the benchmark");
  device_ = pattern;
  platform::device::SetRoot(device_);
  platform::device::ProvisionDevice();

  windowDc_ = platform::gdi::CreateBufferDC(&window_);
  gameSkin_ = platform::gdi::CreateBitmapFromBuffer(GameSkin());
  gameSkinDc_ = CreateCompatibleDC(nullptr);
  SelectObject(gameSkinDc_, gameSkin_);
  barSkin_ = platform::gdi::CreateBitmapFromBuffer(BarSkin());
  barSkinDc_ = CreateCompatibleDC(nullptr);
  SelectObject(barSkinDc_, barSkin_);
  titleFont_ = UiFont(30);
  labelFont_ = UiFont(14);
  if (!windowDc_ || !gameSkin_ || !barSkin_ || !titleFont_ || !labelFont_)
    throw std::runtime_error("cannot set up the benchmark frame");

  // The list is painted in order, so the background comes first and the rest covers it. It is the
  // one draw without a key, and CopyFloor and FloorBytes count on that: they handle it as a
  // whole-window copy and skip unkeyed entries, so a second one would go uncounted.
  draws_.push_back({false, false, 0, 0, kWidth, kHeight, art::kGameBackground});
  // A 3 x 3 board with a pitch of 160: cell 5 is column 2, row 1, so its mark lands at (340, 200).
  // Even cells get the first mark, giving five of one and four of the other, all unscaled.
  for (int cell = 0; cell < 9; ++cell)
    draws_.push_back({false, true, 20 + 160 * (cell % 3), 40 + 160 * (cell / 3), 120, 120,
                      cell % 2 == 0 ? art::kGamePlayerOneMark : art::kGamePlayerTwoMark});
  // The buttons are enlarged from 90 x 40 to 240 x 80, so the frame also includes keyed
  // stretching. The second one's rectangle is repeated for the "New game" text in DrawFrame.
  draws_.push_back({false, true, 120, 150, 240, 80, art::kGameButton});
  draws_.push_back({false, true, 120, 250, 240, 80, art::kGamePressedButton});
  draws_.push_back({true, true, 0, kHeight - 76, kWidth, 76, art::kBarStrip});
  draws_.push_back({true, true, 120, kHeight - 100, 120, 100, art::kBarHighlight});
  draws_.push_back({true, true, 160, 160, 160, 160, art::kBarLargeIcons[1]});
  // Each tab has a slot 120 wide; an offset of 32 centres the 56 pixel icon in it, so the last
  // icon spans 392 to 448.
  for (int i = 0; i < art::kTabCount; ++i)
    draws_.push_back({true, true, 32 + 120 * i, kHeight - 66, 56, 56, art::kBarSmallIcons[i]});
}

// Each skin DC goes before its bitmap, because GDI does not delete a bitmap that is still selected
// into a DC.
FrameScene::~FrameScene() {
  DeleteDC(windowDc_);
  DeleteDC(gameSkinDc_);
  DeleteObject(gameSkin_);
  DeleteDC(barSkinDc_);
  DeleteObject(barSkin_);
  DeleteObject(titleFont_);
  DeleteObject(labelFont_);
  // The overload taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(device_, ignored);
}

void FrameScene::DrawFrame() {
  HDC frameDc = CreateCompatibleDC(windowDc_);
  // Made compatible with the window's DC, not with frameDc: a new memory DC holds a 1 x 1
  // monochrome bitmap, and a bitmap compatible with that would be monochrome too.
  HBITMAP frameBitmap = CreateCompatibleBitmap(windowDc_, kWidth, kHeight);
  HGDIOBJ original = SelectObject(frameDc, frameBitmap);
  // Without this, each text would fill its background box over the skin already drawn.
  SetBkMode(frameDc, TRANSPARENT);

  for (const SkinDraw& draw : draws_) {
    HDC source = draw.fromBar ? barSkinDc_ : gameSkinDc_;
    if (draw.keyed) {
      TransparentImage(frameDc, draw.x, draw.y, draw.width, draw.height, source, draw.source.x, draw.source.y,
                       draw.source.width, draw.source.height, draw.fromBar ? kBarKey : kGameKey);
    } else {
      StretchBlt(frameDc, draw.x, draw.y, draw.width, draw.height, source, draw.source.x, draw.source.y,
                 draw.source.width, draw.source.height, SRCCOPY);
    }
  }
  SelectObject(frameDc, titleFont_);
  SetTextColor(frameDc, RGB(255, 255, 255));
  Text(frameDc, u"Trellin", {0, 0, kWidth, kHeight}, DT_NOCLIP | DT_CENTER);
  // Three texts share one rectangle from row 485 down, and only the alignment flags keep them
  // apart: centre, left by default, and right.
  Text(frameDc, u"Player 1's turn", {20, kHeight - 155, 460, kHeight}, DT_NOCLIP | DT_CENTER);
  Text(frameDc, u"12", {20, kHeight - 155, 460, kHeight}, DT_NOCLIP);
  Text(frameDc, u"7", {20, kHeight - 155, 460, kHeight}, DT_NOCLIP | DT_RIGHT);
  // DT_VCENTER takes effect only together with DT_SINGLELINE.
  Text(frameDc, u"New game", {120, 250, 360, 330}, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  SelectObject(frameDc, labelFont_);
  const char16_t* labels[] = {u"HOME", u"SETTINGS", u"SAVE", u"SCORES"};
  for (int i = 0; i < 4; ++i) Text(frameDc, labels[i], {120 * i, kHeight - 14, 120 * i + 120, kHeight}, DT_CENTER);

  BitBlt(windowDc_, 0, 0, kWidth, kHeight, frameDc, 0, 0, SRCCOPY);
  // The frame bitmap must leave the DC before it can be deleted. The fonts are not swapped back,
  // as they outlive frameDc.
  SelectObject(frameDc, original);
  DeleteObject(frameBitmap);
  DeleteDC(frameDc);
}

void FrameScene::CopyFloor() {
  const PixelBuffer& game = *platform::gdi::FindBitmapPixels(gameSkin_);
  const PixelBuffer& bar = *platform::gdi::FindBitmapPixels(barSkin_);
  // A single memcpy works because the game atlas is exactly as wide as the window and the
  // background fills its full width; otherwise this would have to go row by row.
  std::memcpy(floorFrame_.pixels.data(), game.row(art::kGameBackground.y),
              static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (const SkinDraw& draw : draws_) {
    if (!draw.keyed) continue;
    const PixelBuffer& skin = draw.fromBar ? bar : game;
    // A stretched draw is wider than its source; the floor copies as many pixels from the row.
    const int sourceX = std::min(draw.source.x, skin.width - draw.width);
    // The row wraps within the source when the draw is taller: row 50 of the 80 row pressed button
    // reads source row 10 of 40. For that button sourceX is min(360, 480 - 240) = 240. Nothing
    // clips these copies, so each draw must lie wholly inside the window.
    for (int row = 0; row < draw.height; ++row)
      std::memcpy(floorFrame_.row(draw.y + row) + draw.x, skin.row(draw.source.y + row % draw.source.height) + sourceX,
                  static_cast<std::size_t>(draw.width) * 4);
  }
  std::memcpy(window_.pixels.data(), floorFrame_.pixels.data(), static_cast<std::size_t>(kWidth) * kHeight * 4);
}

// Must count exactly what CopyFloor copies, as the benchmarks derive their byte rates from it. Two
// whole frames are 614400 pixels and the keyed draws add 254624, which makes 3476096 bytes at 4
// bytes a pixel.
std::size_t FrameScene::FloorBytes() const {
  std::size_t pixels = 2 * static_cast<std::size_t>(kWidth) * kHeight;
  for (const SkinDraw& draw : draws_)
    if (draw.keyed) pixels += static_cast<std::size_t>(draw.width) * draw.height;
  return pixels * 4;
}

}  // namespace frame_bench
