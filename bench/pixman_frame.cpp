// The program's Home-with-a-game frame composed by pixman from the same atlas pixels and
// rectangles, to show what a mature raster library spends on the identical work.
#include "pixman_frame.h"

#include <pixman.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/content_input.h"
#include "game/game_state.h"
#include "gdi/pixels/pixel_buffer.h"
#include "screens/game_skin.h"
#include "screens/screen_layout.h"
#include "shared/app_state.h"
#include "tabbar/pointer_routing.h"
#include "tabbar/tab_bar_painter.h"

namespace program_bench {
namespace {

using platform::gdi::PixelBuffer;

// An 8-bit mask with rows padded to whole words, as pixman wants them.
struct Mask {
  int left = 0, top = 0, width = 0, height = 0;
  int stride = 0;
  std::vector<std::uint8_t> bytes;

  Mask(int w, int h) : width(w), height(h), stride((w + 3) & ~3), bytes(static_cast<std::size_t>(stride) * h) {}
  std::uint8_t& at(int x, int y) { return bytes[static_cast<std::size_t>(y) * stride + x]; }
};

pixman_image_t* Wrap(const PixelBuffer& pixels, pixman_format_code_t format = PIXMAN_x8r8g8b8) {
  return pixman_image_create_bits(format, pixels.width, pixels.height,
                                  const_cast<std::uint32_t*>(pixels.pixels.data()),
                                  pixels.width * static_cast<int>(sizeof(std::uint32_t)));
}

// The atlas with the key colour as its alpha mask: transparent where the pixel is the key,
// opaque elsewhere. Carried in the atlas's own pixels, the mask lets pixman take its fast paths
// for plain and stretched copies alike, which an 8-bit mask beside the atlas does not.
PixelBuffer KeyedAtlas(const PixelBuffer& atlas, COLORREF key) {
  PixelBuffer keyed = atlas;
  const std::uint32_t keyPixel = platform::gdi::PixelFromColor(key);
  for (std::uint32_t& pixel : keyed.pixels) pixel = pixel == keyPixel ? 0 : pixel | 0xFF000000u;
  return keyed;
}

struct Text {
  std::u16string text;
  HFONT font;
  RECT rect;
  UINT format;
};

// The coverage the platform's own text drawing gives `text`, cut to the pixels it touches.
Mask TextMask(const Text& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, screenWidth, screenHeight);
  HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
  RECT whole{0, 0, screenWidth, screenHeight};
  FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SelectObject(dc, text.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  RECT rect = text.rect;
  DrawTextW(dc, text.text.c_str(), -1, &rect, text.format);
  const PixelBuffer& drawn = *platform::gdi::FindBitmapPixels(bitmap);
  int left = drawn.width, top = drawn.height, right = 0, bottom = 0;
  for (int y = 0; y < drawn.height; ++y)
    for (int x = 0; x < drawn.width; ++x)
      if (drawn.at(x, y) != 0) {
        left = std::min(left, x), right = std::max(right, x + 1);
        top = std::min(top, y), bottom = std::max(bottom, y + 1);
      }
  Mask mask(std::max(right - left, 1), std::max(bottom - top, 1));
  mask.left = left;
  mask.top = top;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) mask.at(x - left, y - top) = static_cast<std::uint8_t>(drawn.at(x, y) >> 8);
  SelectObject(dc, previousBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return mask;
}

std::u16string Number(long value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

// One copy from an atlas: destination and source rectangles, keyed or not.
struct Sprite {
  bool fromBar;
  bool keyed;
  int x, y, width, height;
  int sourceX, sourceY, sourceWidth, sourceHeight;
};

// The draws of the Home-with-a-game frame, in the program's order, from its own state.
std::vector<Sprite> HomeBoardSprites() {
  std::vector<Sprite> sprites = {{false, false, 0, 0, clientRect.right, clientRect.bottom, SKIN_BACKGROUND_X,
                                  SKIN_BACKGROUND_Y, SKIN_BACKGROUND_WIDTH, SKIN_BACKGROUND_HEIGHT}};
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    int sourceX, sourceY;
    switch (gameState.board[cell]) {
      case CellPlayerOne: sourceX = SKIN_PLAYER_ONE_X, sourceY = SKIN_PLAYER_ONE_Y; break;
      case CellPlayerTwo: sourceX = SKIN_PLAYER_TWO_X, sourceY = SKIN_PLAYER_TWO_Y; break;
      case CellPreviewOne: sourceX = SKIN_PREVIEW_ONE_X, sourceY = SKIN_PREVIEW_ONE_Y; break;
      case CellPreviewTwo: sourceX = SKIN_PREVIEW_TWO_X, sourceY = SKIN_PREVIEW_TWO_Y; break;
      default: continue;
    }
    sprites.push_back({false, true, static_cast<int>(cellRects[cell].left), static_cast<int>(cellRects[cell].top),
                       SKIN_MARK_SIZE, SKIN_MARK_SIZE, sourceX, sourceY, SKIN_MARK_SIZE, SKIN_MARK_SIZE});
  }
  const int highlightX = static_cast<int>(barPosition * static_cast<float>(screenWidth) / 4.0f);
  sprites.push_back({true, true, 0, screenHeight - 76, screenWidth, 76, 160, 216, 480, 92});
  sprites.push_back({true, true, highlightX, screenHeight - 100, 120, 100, 13, 210, 108, 109});
  for (int i = 0; i < 4; ++i) sprites.push_back({true, true, 32 + 120 * i, screenHeight - 66, 56, 56, 56 * i, 160, 56, 56});
  return sprites;
}

bool Stretched(const Sprite& sprite) {
  return sprite.width != sprite.sourceWidth || sprite.height != sprite.sourceHeight;
}

pixman_image_t* Wrap(const Mask& mask) {
  return pixman_image_create_bits(PIXMAN_a8, mask.width, mask.height,
                                  reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(mask.bytes.data())),
                                  mask.stride);
}

// Destination pixel (i, j) of the sprite shows the source pixel under its centre, by nearest
// neighbour, as the program's stretched blits do.
void SetMapping(pixman_image_t* image, const Sprite& sprite) {
  pixman_transform_t transform;
  pixman_transform_init_identity(&transform);
  transform.matrix[0][0] = pixman_double_to_fixed(static_cast<double>(sprite.sourceWidth) / sprite.width);
  transform.matrix[1][1] = pixman_double_to_fixed(static_cast<double>(sprite.sourceHeight) / sprite.height);
  transform.matrix[0][2] = pixman_int_to_fixed(sprite.sourceX);
  transform.matrix[1][2] = pixman_int_to_fixed(sprite.sourceY);
  pixman_image_set_transform(image, &transform);
  pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
}

}  // namespace

struct PixmanFrame::Images {
  PixelBuffer frame{screenWidth, screenHeight}, window{screenWidth, screenHeight};
  pixman_image_t* frameImage = Wrap(frame);
  pixman_image_t* windowImage = Wrap(window);
  PixelBuffer gameKeyed = KeyedAtlas(*platform::gdi::FindBitmapPixels(gameSkinImage), GAME_SKIN_KEY);
  PixelBuffer barKeyed = KeyedAtlas(*platform::gdi::FindBitmapPixels(barSkinImage), BAR_SKIN_KEY);
  std::vector<Sprite> sprites = HomeBoardSprites();
  // Per sprite, an atlas image of its own; a stretched one carries its mapping.
  std::vector<pixman_image_t*> sources;
  // The title and status texts, then the bar's labels, with pixman's image of each.
  std::vector<Mask> texts;
  std::vector<pixman_image_t*> textImages;
  pixman_image_t* white = nullptr;
  pixman_image_t* gridColour = nullptr;
  pixman_box32_t boardLines[4] = {{152, 30, 168, 485}, {312, 30, 328, 485}, {0, 332, 480, 348}, {0, 172, 480, 188}};

  Images() {
    for (const Sprite& sprite : sprites) {
      pixman_image_t* source =
          sprite.keyed ? Wrap(sprite.fromBar ? barKeyed : gameKeyed, PIXMAN_a8r8g8b8)
                       : Wrap(*platform::gdi::FindBitmapPixels(sprite.fromBar ? barSkinImage : gameSkinImage));
      // An identity transform would still take pixman off its unscaled paths.
      if (Stretched(sprite)) SetMapping(source, sprite);
      sources.push_back(source);
    }
    texts.push_back(TextMask({u"Trellin", titleFont, clientRect, DT_NOCLIP | DT_CENTER}));
    texts.push_back(TextMask({Number(gameState.scoreOne), titleFont, statusRect, DT_NOCLIP}));
    texts.push_back(TextMask({Number(gameState.scoreTwo), titleFont, statusRect, DT_NOCLIP | DT_RIGHT}));
    texts.push_back(TextMask({u"Player " + Number(gameState.currentPlayer) + u"'s turn", titleFont, statusRect,
                              DT_NOCLIP | DT_CENTER}));
    const char16_t* labels[] = {u"HOME", u"SETTINGS", u"SAVE", u"SCORES"};
    for (int i = 0; i < 4; ++i) texts.push_back(TextMask({labels[i], barLabelFont, barLabelRects[i], DT_CENTER}));
    for (const Mask& text : texts) textImages.push_back(Wrap(text));
    const pixman_color_t whiteColour{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    white = pixman_image_create_solid_fill(&whiteColour);
    LOGBRUSH grid{};
    GetObjectW(gridBrush, sizeof grid, &grid);
    const pixman_color_t gridValue{static_cast<std::uint16_t>(GetRValue(grid.lbColor) * 257),
                                   static_cast<std::uint16_t>(GetGValue(grid.lbColor) * 257),
                                   static_cast<std::uint16_t>(GetBValue(grid.lbColor) * 257), 0xFFFF};
    gridColour = pixman_image_create_solid_fill(&gridValue);
  }

  ~Images() {
    for (pixman_image_t* image : sources) pixman_image_unref(image);
    for (pixman_image_t* image : textImages) pixman_image_unref(image);
    pixman_image_unref(white);
    pixman_image_unref(gridColour);
    pixman_image_unref(frameImage);
    pixman_image_unref(windowImage);
  }

  void Draw(std::size_t index) {
    const Sprite& sprite = sprites[index];
    const int sourceX = Stretched(sprite) ? 0 : sprite.sourceX;
    const int sourceY = Stretched(sprite) ? 0 : sprite.sourceY;
    pixman_image_composite32(sprite.keyed ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, sources[index], nullptr, frameImage,
                             sourceX, sourceY, 0, 0, sprite.x, sprite.y, sprite.width, sprite.height);
  }

  void Write(std::size_t index) {
    const Mask& text = texts[index];
    pixman_image_composite32(PIXMAN_OP_OVER, white, textImages[index], frameImage, 0, 0, 0, 0, text.left, text.top,
                             text.width, text.height);
  }
};

PixmanFrame::PixmanFrame() : images_(std::make_unique<Images>()) {}
PixmanFrame::~PixmanFrame() = default;

void PixmanFrame::Compose() {
  Images& images = *images_;
  images.Draw(0);
  images.Write(0);
  for (const pixman_box32_t& line : images.boardLines)
    pixman_image_composite32(PIXMAN_OP_SRC, images.gridColour, nullptr, images.frameImage, 0, 0, 0, 0, line.x1,
                             line.y1, line.x2 - line.x1, line.y2 - line.y1);
  for (std::size_t text = 1; text < 4; ++text) images.Write(text);
  for (std::size_t sprite = 1; sprite < images.sprites.size(); ++sprite) images.Draw(sprite);
  for (std::size_t text = 4; text < images.texts.size(); ++text) images.Write(text);
  pixman_image_composite32(PIXMAN_OP_SRC, images.frameImage, nullptr, images.windowImage, 0, 0, 0, 0, 0, 0,
                           screenWidth, screenHeight);
}

}  // namespace program_bench
