// A game-like frame: skins with colour-keyed sprites, fonts, a window, and the frame drawn into it.
#include "frame_scene.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "device/device.h"
#include "device/provision.h"

namespace frame_bench {
namespace {

using platform::gdi::PixelBuffer;

constexpr int WIDTH = 480;
constexpr int HEIGHT = 640;
constexpr COLORREF SPRITE_KEY = RGB(255, 0, 192);
constexpr std::uint32_t SPRITE_KEY_PIXEL = 0xFF00C0;
constexpr COLORREF BAR_KEY = RGB(0, 0, 0);

// A ring on the key colour, like a mark or a rounded button on its transparent surround.
void PaintRing(PixelBuffer& image, int left, int top, int width, int height, std::uint32_t color,
               std::uint32_t key) {
  const double cx = width / 2.0, cy = height / 2.0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double u = (x + 0.5 - cx) / cx, v = (y + 0.5 - cy) / cy;
      const double r = u * u + v * v;
      image.at(left + x, top + y) = (r < 1.0 && r > 0.45) ? color + static_cast<std::uint32_t>(y) : key;
    }
  }
}

PixelBuffer GameSkin() {
  PixelBuffer skin(WIDTH, 880);
  for (int y = 120; y < 760; ++y)
    for (int x = 0; x < WIDTH; ++x) skin.at(x, y) = static_cast<std::uint32_t>((y * 3) << 8 | x / 2) & 0xFFFFFF;
  PaintRing(skin, 0, 0, 120, 120, 0x2060A0, SPRITE_KEY_PIXEL);
  PaintRing(skin, 120, 0, 120, 120, 0xA02020, SPRITE_KEY_PIXEL);
  PaintRing(skin, 240, 0, 90, 40, 0x303030, SPRITE_KEY_PIXEL);
  PaintRing(skin, 360, 0, 90, 40, 0x505050, SPRITE_KEY_PIXEL);
  return skin;
}

PixelBuffer BarSkin() {
  PixelBuffer skin(640, 320, 0x000000);
  for (int k = 0; k < 4; ++k) PaintRing(skin, 160 * k, 0, 160, 160, 0xF0F0F0, 0);
  for (int i = 0; i < 4; ++i) PaintRing(skin, 56 * i, 160, 56, 56, 0xF0F0F0, 0);
  for (int y = 221; y < 319; ++y)
    for (int x = 13; x < 121; ++x) skin.at(x, y) = 0xC01818 + static_cast<std::uint32_t>(y - 221);
  for (int y = 216; y < 308; ++y)
    for (int x = 160; x < 640; ++x) skin.at(x, y) = 0xB82A30 + static_cast<std::uint32_t>(y - 216);
  return skin;
}

HFONT UiFont(int height) {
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

void Text(HDC dc, const char16_t* text, RECT rect, UINT format) { DrawTextW(dc, text, -1, &rect, format); }

}  // namespace

FrameScene::FrameScene() : window_(WIDTH, HEIGHT), floorFrame_(WIDTH, HEIGHT) {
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

  draws_.push_back({false, false, 0, 0, WIDTH, HEIGHT, 0, 120, WIDTH, HEIGHT});
  for (int cell = 0; cell < 9; ++cell)
    draws_.push_back({false, true, 20 + 160 * (cell % 3), 40 + 160 * (cell / 3), 120, 120, 120 * (cell % 2), 0, 120, 120});
  draws_.push_back({false, true, 120, 150, 240, 80, 240, 0, 90, 40});
  draws_.push_back({false, true, 120, 250, 240, 80, 360, 0, 90, 40});
  draws_.push_back({true, true, 0, HEIGHT - 76, WIDTH, 76, 160, 216, 480, 92});
  draws_.push_back({true, true, 120, HEIGHT - 100, 120, 100, 13, 210, 108, 109});
  draws_.push_back({true, true, 160, 160, 160, 160, 160, 0, 160, 160});
  for (int i = 0; i < 4; ++i) draws_.push_back({true, true, 32 + 120 * i, HEIGHT - 66, 56, 56, 56 * i, 160, 56, 56});
}

FrameScene::~FrameScene() {
  DeleteDC(windowDc_);
  DeleteDC(gameSkinDc_);
  DeleteObject(gameSkin_);
  DeleteDC(barSkinDc_);
  DeleteObject(barSkin_);
  DeleteObject(titleFont_);
  DeleteObject(labelFont_);
  std::error_code ignored;
  std::filesystem::remove_all(device_, ignored);
}

void FrameScene::DrawFrame() {
  HDC frameDc = CreateCompatibleDC(windowDc_);
  HBITMAP frameBitmap = CreateCompatibleBitmap(windowDc_, WIDTH, HEIGHT);
  HGDIOBJ original = SelectObject(frameDc, frameBitmap);
  SetBkMode(frameDc, TRANSPARENT);

  for (const SkinDraw& draw : draws_) {
    HDC source = draw.fromBar ? barSkinDc_ : gameSkinDc_;
    if (draw.keyed) {
      TransparentImage(frameDc, draw.x, draw.y, draw.width, draw.height, source, draw.sourceX, draw.sourceY,
                       draw.sourceWidth, draw.sourceHeight, draw.fromBar ? BAR_KEY : SPRITE_KEY);
    } else {
      StretchBlt(frameDc, draw.x, draw.y, draw.width, draw.height, source, draw.sourceX, draw.sourceY,
                 draw.sourceWidth, draw.sourceHeight, SRCCOPY);
    }
  }
  SelectObject(frameDc, titleFont_);
  SetTextColor(frameDc, RGB(255, 255, 255));
  Text(frameDc, u"Trellin", {0, 0, WIDTH, HEIGHT}, DT_NOCLIP | DT_CENTER);
  Text(frameDc, u"Player 1's turn", {20, HEIGHT - 155, 460, HEIGHT}, DT_NOCLIP | DT_CENTER);
  Text(frameDc, u"12", {20, HEIGHT - 155, 460, HEIGHT}, DT_NOCLIP);
  Text(frameDc, u"7", {20, HEIGHT - 155, 460, HEIGHT}, DT_NOCLIP | DT_RIGHT);
  Text(frameDc, u"New game", {120, 250, 360, 330}, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  SelectObject(frameDc, labelFont_);
  const char16_t* labels[] = {u"HOME", u"SETTINGS", u"SAVE", u"SCORES"};
  for (int i = 0; i < 4; ++i) Text(frameDc, labels[i], {120 * i, HEIGHT - 14, 120 * i + 120, HEIGHT}, DT_CENTER);

  BitBlt(windowDc_, 0, 0, WIDTH, HEIGHT, frameDc, 0, 0, SRCCOPY);
  SelectObject(frameDc, original);
  DeleteObject(frameBitmap);
  DeleteDC(frameDc);
}

void FrameScene::CopyFloor() {
  const PixelBuffer& game = *platform::gdi::FindBitmapPixels(gameSkin_);
  const PixelBuffer& bar = *platform::gdi::FindBitmapPixels(barSkin_);
  std::memcpy(floorFrame_.pixels.data(), game.row(120), static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
  for (const SkinDraw& draw : draws_) {
    if (!draw.keyed) continue;
    const PixelBuffer& skin = draw.fromBar ? bar : game;
    // A stretched draw is wider than its source; the floor copies as many pixels from the row.
    const int sourceX = std::min(draw.sourceX, skin.width - draw.width);
    for (int row = 0; row < draw.height; ++row)
      std::memcpy(floorFrame_.row(draw.y + row) + draw.x, skin.row(draw.sourceY + row % draw.sourceHeight) + sourceX,
                  static_cast<std::size_t>(draw.width) * 4);
  }
  std::memcpy(window_.pixels.data(), floorFrame_.pixels.data(), static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
}

std::size_t FrameScene::FloorBytes() const {
  std::size_t pixels = 2 * static_cast<std::size_t>(WIDTH) * HEIGHT;
  for (const SkinDraw& draw : draws_)
    if (draw.keyed) pixels += static_cast<std::size_t>(draw.width) * draw.height;
  return pixels * 4;
}

}  // namespace frame_bench
