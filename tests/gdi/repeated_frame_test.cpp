// A frame drawn off screen and copied whole to a window, as a program paints on its timer: the
// window shows exactly what the steps draw, whatever changed between two frames, and a frame drawn
// by the same steps as the one shown leaves the window untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "device/provision.h"
#include "image_comparison.h"
#include "image_context.h"
#include "platform.h"
#include "temporary_device.h"

namespace {

using gdi_testing::ImageContext;
using gdi_testing::Pattern;
using platform::gdi::PixelBuffer;
using testing_support::ImagesMatch;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr COLORREF kKey = RGB(255, 0, 255);

// What a frame shows; a case may change it between two frames.
struct Scene {
  int spriteX = 10;
  int spriteY = 20;
  POINT mark{40, 4};
  int boxLeft = 2;
  int boxTop = 2;
  bool badge = false;
  COLORREF textColor = RGB(255, 255, 255);
  const char16_t* text = u"Go";
  RECT textRect{0, 0, kWidth, kHeight};
  bool opaqueText = false;
};

// The art the frames are drawn from: a background to stretch and a sprite with keyed holes.
struct Art {
  ImageContext background{Pattern(32, 24, 5)};
  ImageContext sprite{[] {
    PixelBuffer pixels = Pattern(12, 12, 8, 0xFF00FF);
    for (int y = 3; y < 9; ++y)
      for (int x = 3; x < 9; ++x) pixels.at(x, y) = 0xFF00FF;
    return pixels;
  }()};
  HFONT font = [] {
    LOGFONTW description{};
    description.lfHeight = 14;
    description.lfWeight = FW_BOLD;
    std::char_traits<char16_t>::copy(description.lfFaceName, u"Tahoma", 6);
    return CreateFontIndirectW(&description);
  }();
  HBRUSH brush = CreateSolidBrush(RGB(0x20, 0x80, 0x40));
  ~Art() {
    DeleteObject(font);
    DeleteObject(brush);
  }
};

// The drawing of one frame on `dc`: the background stretched over all of it, then the rest.
void DrawScene(HDC dc, HDC background, HDC sprite, const Art& art, const Scene& scene) {
  StretchBlt(dc, 0, 0, kWidth, kHeight, background, 0, 0, 32, 24, SRCCOPY);
  TransparentImage(dc, scene.spriteX, scene.spriteY, 24, 24, sprite, 0, 0, 12, 12, kKey);
  TransparentImage(dc, scene.mark.x, scene.mark.y, 12, 12, sprite, 0, 0, 12, 12, kKey);
  if (scene.badge) {
    const RECT badge{50, 2, 60, 10};
    FillRect(dc, &badge, art.brush);
  }
  HGDIOBJ brush = SelectObject(dc, art.brush);
  RoundRect(dc, scene.boxLeft, scene.boxTop, scene.boxLeft + 28, scene.boxTop + 10, 6, 6);
  SelectObject(dc, brush);
  HGDIOBJ font = SelectObject(dc, art.font);
  SetBkMode(dc, scene.opaqueText ? OPAQUE : TRANSPARENT);
  SetBkColor(dc, RGB(90, 20, 20));
  SetTextColor(dc, scene.textColor);
  RECT rect = scene.textRect;
  DrawTextW(dc, scene.text, -1, &rect, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  SelectObject(dc, font);
}

// One paint: a frame bitmap made, drawn, copied whole to the window and deleted. The answer is
// the parts of the window's buffer that may have changed.
std::vector<RECT> PaintFrame(PixelBuffer& window, const Art& art, const Scene& scene,
                const std::function<void(HDC frame)>& beforeCopy = {}) {
  HDC windowDc = platform::gdi::CreateBufferDC(&window);
  HDC frameDc = CreateCompatibleDC(windowDc);
  HBITMAP frame = CreateCompatibleBitmap(windowDc, kWidth, kHeight);
  HGDIOBJ previous = SelectObject(frameDc, frame);
  DrawScene(frameDc, art.background.dc(), art.sprite.dc(), art, scene);
  if (beforeCopy) beforeCopy(frameDc);
  BitBlt(windowDc, 0, 0, kWidth, kHeight, frameDc, 0, 0, SRCCOPY);
  SelectObject(frameDc, previous);
  DeleteObject(frame);
  DeleteDC(frameDc);
  std::vector<RECT> changed = platform::gdi::ChangedOnBuffer(windowDc);
  DeleteDC(windowDc);
  return changed;
}

// The same drawing straight on a buffer, where nothing is kept for later.
PixelBuffer Expected(const Art& art, const Scene& scene) {
  PixelBuffer image(kWidth, kHeight, 0x123456);
  HDC dc = platform::gdi::CreateBufferDC(&image);
  DrawScene(dc, art.background.dc(), art.sprite.dc(), art, scene);
  DeleteDC(dc);
  return image;
}

class RepeatedFrameTest : public testing::Test {
 protected:
  void SetUp() override { platform::device::ProvisionDevice(); }
  testing_support::TemporaryDevice device;
};

// The rectangles as text, "left,top-right,bottom" each, for comparing and for failure messages.
std::string Text(const std::vector<RECT>& areas) {
  std::string text;
  for (const RECT& area : areas)
    text += std::to_string(area.left) + "," + std::to_string(area.top) + "-" + std::to_string(area.right) + "," +
            std::to_string(area.bottom) + " ";
  return text;
}

// What the second frame redraws of the window: nothing, a part inside `within`, or all of it.
enum class Redraw { Nothing, Part, Whole };

struct BetweenCase {
  const char* name;
  // Done between the first and the second frame; it may change the scene drawn.
  std::function<void(Art&, PixelBuffer& window, Scene&)> act;
  Redraw second;
  RECT within{};
};

void PrintTo(const BetweenCase& testCase, std::ostream* out) { *out << testCase.name; }

class BetweenFrames : public RepeatedFrameTest, public testing::WithParamInterface<BetweenCase> {};

TEST_P(BetweenFrames, TheWindowShowsWhatTheStepsDraw) {
  const BetweenCase& change = GetParam();
  Art art;
  PixelBuffer window(kWidth, kHeight, 0);
  Scene scene;
  const std::string whole = Text({{0, 0, kWidth, kHeight}});
  ASSERT_EQ(Text(PaintFrame(window, art, scene)), whole);
  ASSERT_TRUE(ImagesMatch(window, Expected(art, scene), std::string("first_") + change.name));
  change.act(art, window, scene);
  const std::vector<RECT> redrawn = PaintFrame(window, art, scene);
  switch (change.second) {
    case Redraw::Nothing:
      EXPECT_EQ(Text(redrawn), "");
      break;
    case Redraw::Whole:
      EXPECT_EQ(Text(redrawn), whole);
      break;
    case Redraw::Part:
      ASSERT_FALSE(redrawn.empty());
      for (const RECT& area : redrawn) {
        EXPECT_TRUE(area.left >= change.within.left && area.top >= change.within.top &&
                    area.right <= change.within.right && area.bottom <= change.within.bottom)
            << Text({area});
      }
      break;
  }
  EXPECT_TRUE(ImagesMatch(window, Expected(art, scene), std::string("second_") + change.name));
  // A third frame of the same scene changes nothing again.
  EXPECT_TRUE(PaintFrame(window, art, scene).empty());
  EXPECT_TRUE(ImagesMatch(window, Expected(art, scene), std::string("third_") + change.name));
}

const BetweenCase kBetween[] = {
    {"nothing", [](Art&, PixelBuffer&, Scene&) {}, Redraw::Nothing},
    // Where the sprite was and where it is now.
    {"sprite_moved", [](Art&, PixelBuffer&, Scene& scene) { scene.spriteX = 30; }, Redraw::Part, {10, 20, 54, 44}},
    {"box_moved", [](Art&, PixelBuffer&, Scene& scene) { scene.boxLeft = 20; }, Redraw::Part, {2, 2, 49, 13}},
    // A step more in the middle of the frame: its pixels alone.
    {"badge_added", [](Art&, PixelBuffer&, Scene& scene) { scene.badge = true; }, Redraw::Part, {50, 2, 60, 10}},
    // The text's rectangle is the whole frame.
    {"text_recoloured", [](Art&, PixelBuffer&, Scene& scene) { scene.textColor = RGB(0, 0, 255); }, Redraw::Whole},
    {"text_changed", [](Art&, PixelBuffer&, Scene& scene) { scene.text = u"Og"; }, Redraw::Whole},
    {"background_art_drawn_on",
     [](Art& art, PixelBuffer&, Scene&) { SetPixel(art.background.dc(), 4, 4, RGB(1, 2, 3)); }, Redraw::Whole},
    // Where the two sprites drawn from it lie.
    {"sprite_art_drawn_on",
     [](Art& art, PixelBuffer&, Scene&) {
       RECT area{0, 0, 12, 2};
       FillRect(art.sprite.dc(), &area, art.brush);
     },
     Redraw::Part, {10, 4, 52, 44}},
    {"window_drawn_on",
     [](Art&, PixelBuffer& window, Scene&) {
       HDC dc = platform::gdi::CreateBufferDC(&window);
       SetPixel(dc, 0, 0, RGB(9, 9, 9));
       DeleteDC(dc);
     },
     Redraw::Whole},
};

INSTANTIATE_TEST_SUITE_P(Cases, BetweenFrames, testing::ValuesIn(kBetween),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading a frame before it is copied, or drawing it from art that then changes or goes, gives
// the pixels its calls drew, in the order they were made.
TEST_F(RepeatedFrameTest, AFrameReadOrOutlivingItsArtHoldsWhatWasDrawn) {
  Art art;
  PixelBuffer window(kWidth, kHeight, 0);
  const Scene scene;
  PaintFrame(window, art, scene);
  const PixelBuffer expected = Expected(art, scene);
  PaintFrame(window, art, scene, [&](HDC frame) {
    EXPECT_EQ(GetPixel(frame, 1, 1), platform::gdi::ColorFromPixel(expected.at(1, 1)));
    // Drawn on after being read: the kept steps and this one land in their order.
    SetPixel(frame, 2, 2, RGB(7, 7, 7));
  });
  PixelBuffer marked = expected;
  marked.at(2, 2) = 0x070707;
  EXPECT_TRUE(ImagesMatch(window, marked, "read_then_drawn"));

  PixelBuffer copied(kWidth, kHeight, 0);
  const Scene moved{.spriteX = 20};
  const PixelBuffer expectedMoved = Expected(art, moved);
  PaintFrame(window, art, moved, [&](HDC frame) {
    // The art drawn on, then copied out: the frame keeps the art as it was when drawn.
    SetPixel(art.sprite.dc(), 0, 0, RGB(1, 1, 1));
    HDC copyDc = platform::gdi::CreateBufferDC(&copied);
    BitBlt(copyDc, 0, 0, kWidth, kHeight, frame, 0, 0, SRCCOPY);
    DeleteDC(copyDc);
  });
  EXPECT_TRUE(ImagesMatch(copied, expectedMoved, "copied_while_art_changed"));
  EXPECT_TRUE(ImagesMatch(window, expectedMoved, "shown_while_art_changed"));
}

// A frame bitmap kept from paint to paint: each paint's frame reaches the window, not the pixels
// it lent the window the paint before.
TEST_F(RepeatedFrameTest, AFrameBitmapKeptBetweenPaintsShowsEachPaintsFrame) {
  Art art;
  PixelBuffer window(kWidth, kHeight, 0);
  HDC windowDc = platform::gdi::CreateBufferDC(&window);
  HDC frameDc = CreateCompatibleDC(windowDc);
  HBITMAP frame = CreateCompatibleBitmap(windowDc, kWidth, kHeight);
  HGDIOBJ previous = SelectObject(frameDc, frame);
  for (const Scene& scene : {Scene{}, Scene{.spriteX = 30}, Scene{.text = u"Og"}}) {
    DrawScene(frameDc, art.background.dc(), art.sprite.dc(), art, scene);
    BitBlt(windowDc, 0, 0, kWidth, kHeight, frameDc, 0, 0, SRCCOPY);
    EXPECT_TRUE(ImagesMatch(window, Expected(art, scene), "kept_frame"));
  }
  SelectObject(frameDc, previous);
  DeleteObject(frame);
  DeleteDC(frameDc);
  DeleteDC(windowDc);
}

TEST_F(RepeatedFrameTest, ArtDeletedBeforeTheFrameIsCopiedStillDrawsIt) {
  Art art;
  PixelBuffer window(kWidth, kHeight, 0);
  const Scene scene;
  const PixelBuffer expected = Expected(art, scene);
  auto background = std::make_unique<ImageContext>(Pattern(32, 24, 5));
  HDC windowDc = platform::gdi::CreateBufferDC(&window);
  HDC frameDc = CreateCompatibleDC(windowDc);
  HBITMAP frame = CreateCompatibleBitmap(windowDc, kWidth, kHeight);
  HGDIOBJ previous = SelectObject(frameDc, frame);
  DrawScene(frameDc, background->dc(), art.sprite.dc(), art, scene);
  background.reset();
  BitBlt(windowDc, 0, 0, kWidth, kHeight, frameDc, 0, 0, SRCCOPY);
  SelectObject(frameDc, previous);
  DeleteObject(frame);
  DeleteDC(frameDc);
  DeleteDC(windowDc);
  EXPECT_TRUE(ImagesMatch(window, expected, "art_deleted"));
}

// Frames changing at random, a little or much, up to and past the frame's edges: each one shows
// on the window exactly as drawn straight on a buffer, however little of it was drawn again.
TEST_F(RepeatedFrameTest, FramesChangingAtRandomEachShowExactly) {
  Art art;
  PixelBuffer window(kWidth, kHeight, 0);
  Scene scene;
  std::mt19937 random(20261225);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const char16_t* const texts[] = {u"Go", u"Og", u"X", u"Player 1"};
  int partly = 0;
  for (int frame = 0; frame < 300; ++frame) {
    switch (between(0, 8)) {
      case 0: scene.spriteX = between(-30, kWidth + 5); break;
      case 1: scene.spriteY = between(-30, kHeight + 5); break;
      case 2: scene.boxLeft = between(-35, kWidth); scene.boxTop = between(-12, kHeight); break;
      case 3: scene.badge = !scene.badge; break;
      case 4: scene.text = texts[between(0, 3)]; break;
      case 5: {
        const int left = between(-10, kWidth - 4), top = between(-10, kHeight - 4);
        scene.textRect = {left, top, left + between(4, 50), top + between(4, 30)};
        break;
      }
      case 6: scene.opaqueText = !scene.opaqueText; break;
      case 7: scene.mark = {between(-14, kWidth + 2), between(-14, kHeight + 2)}; break;
      default: break;  // the same frame again
    }
    const std::vector<RECT> redrawn = PaintFrame(window, art, scene);
    partly += !redrawn.empty() && Text(redrawn) != Text({{0, 0, kWidth, kHeight}});
    ASSERT_TRUE(ImagesMatch(window, Expected(art, scene), "random_" + std::to_string(frame)))
        << "frame " << frame << " redrew " << Text(redrawn);
  }
  // Most changes are small: the run went through the partial redraw, not around it.
  EXPECT_GT(partly, 50);
}

}  // namespace
