// The tab bar drawn over a screen: strip, highlight, large icon while dragging, small icons and
// labels, from the built-in atlas, a skin file with black in its strip, or no skin at all.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "atlases.h"
#include "frame_check.h"
#include "device/device.h"
#include "device/provision.h"
#include "phone_font.h"
#include "screen_frame.h"
#include "screens/ui_font.h"
#include "screens_fixture.h"
#include "shared/app_state.h"
#include "tabbar/pointer_routing.h"
#include "tabbar/tab_bar_painter.h"
#include "temporary_device.h"

namespace {

using namespace screens_testing;
using platform::gdi::PixelBuffer;

constexpr std::uint32_t BAR_KEY_PIXEL = 0x000000;
constexpr WORD BAR_SKIN_BITMAP = 129;
const char16_t* const LABELS[TAB_COUNT] = {u"HOME", u"SETTINGS", u"SAVE", u"SCORES"};

class TabBar : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::device::ProvisionDevice();
    savedWidth_ = screenWidth;
    savedHeight_ = screenHeight;
    barLabelFont = CreateUiFont(14, FALSE, FALSE);
    labelFont_ = testing_support::Tahoma(14);
    ASSERT_NE(labelFont_, nullptr) << "no Tahoma on the device";
    barSkinDC = CreateCompatibleDC(nullptr);
  }

  void TearDown() override {
    DeleteDC(barSkinDC);
    DeleteObject(barSkinImage);
    DeleteObject(barLabelFont);
    DeleteObject(labelFont_);
    barSkinDC = nullptr;
    barSkinImage = nullptr;
    barLabelFont = nullptr;
    barDragging = false;
    screenWidth = savedWidth_;
    screenHeight = savedHeight_;
  }

  // The atlas as window creation chooses it: a skin file when one is named, else bitmap 129.
  void UseSkin(const std::u16string& skinFile) {
    barSkinImage = skinFile.empty() ? LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(BAR_SKIN_BITMAP))
                                    : SHLoadImageFile(skinFile.c_str());
    SelectObject(barSkinDC, barSkinImage);
  }

  // The screen size, and the label rectangles window creation computes from it.
  void SetScreen(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    for (int tab = 0; tab < TAB_COUNT; ++tab) SetRect(&barLabelRects[tab], 120 * tab, height - 14, 120 * tab + 120, height);
  }

  // Paints the bar over a pattern and checks the labels and every other pixel against `expected`.
  void ExpectBar(float position, bool dragging, const PixelBuffer& expected) {
    barDragging = dragging;
    Frame frame(Pattern(screenWidth, screenHeight));
    PaintTabBar(frame.dc(), barSkinDC, position);

    FrameCheck check(frame.pixels(), expected);
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
      if (barLabelRects[tab].left >= screenWidth) continue;
      EXPECT_TRUE(check.HasText(labelFont_, {LABELS[tab], barLabelRects[tab], DT_CENTER})) << "tab " << tab;
    }
    EXPECT_TRUE(check.MatchesElsewhere());
  }

  testing_support::TemporaryDevice device_;

 private:
  int savedWidth_ = 0;
  int savedHeight_ = 0;
  HFONT labelFont_ = nullptr;
};

// What the bar shows over `underneath`, composed from `atlas` with black left out; `largeIcon` is
// the tab whose icon is shown large, or -1 for none.
PixelBuffer ExpectedBar(const PixelBuffer& atlas, PixelBuffer picture, float position, int largeIcon) {
  const int highlightX = static_cast<int>(static_cast<double>(position) * picture.width / 4);
  DrawExpectedBar(picture, atlas, highlightX, largeIcon >= 0 ? std::optional<int>(largeIcon) : std::nullopt);
  return picture;
}

struct BarCase {
  const char* name;
  int width;
  int height;
  float position;
  bool dragging;
  int largeIcon;
};

void PrintTo(const BarCase& bar, std::ostream* out) { *out << bar.name; }

class BuiltInTabBar : public TabBar, public ::testing::WithParamInterface<BarCase> {};

// Halfway between two tabs the large icon is the right-hand tab's.
const BarCase BAR_CASES[] = {
    {"AtHome", 480, 640, 0.0f, false, -1},
    {"HalfwayAtRest", 480, 640, 1.5f, false, -1},
    {"AtScores", 480, 640, 3.0f, false, -1},
    {"DraggingAtHome", 480, 640, 0.0f, true, 0},
    {"DraggingJustShortOfHalfway", 480, 640, 0.49f, true, 0},
    {"DraggingHalfwayToSettings", 480, 640, 0.5f, true, 1},
    {"DraggingNearSettings", 480, 640, 1.2f, true, 1},
    {"DraggingHalfwayToSave", 480, 640, 1.5f, true, 2},
    {"DraggingNearSave", 480, 640, 1.7f, true, 2},
    {"DraggingHalfwayToScores", 480, 640, 2.5f, true, 3},
    {"DraggingAtScores", 480, 640, 3.0f, true, 3},
    {"WiderAtHome", 600, 800, 0.0f, false, -1},
    {"WiderDraggingHalfway", 600, 800, 1.5f, true, 2},
    {"WiderAtScores", 600, 800, 3.0f, false, -1},
    {"NarrowerDraggingAtScores", 360, 640, 3.0f, true, 3},
};

TEST_P(BuiltInTabBar, DrawsItsPartsOverTheScreen) {
  const BarCase& bar = GetParam();
  SetScreen(bar.width, bar.height);
  UseSkin(u"");
  ASSERT_NE(barSkinImage, nullptr);
  ExpectBar(bar.position, bar.dragging,
            ExpectedBar(testing_support::BarSkinAtlas(), Pattern(bar.width, bar.height), bar.position, bar.largeIcon));
}

INSTANTIATE_TEST_SUITE_P(Positions, BuiltInTabBar, ::testing::ValuesIn(BAR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using TabBarSkinFile = TabBar;

// Black is transparent in every region, the strip included: the screen shows through it.
TEST_F(TabBarSkinFile, ShowsTheScreenThroughBlackInTheStrip) {
  PixelBuffer striped = testing_support::BarSkinAtlas();
  for (int y = 216; y < 308; ++y)
    for (int x = 160; x < 640; ++x)
      if ((x / 12) % 2 == 0) striped.at(x, y) = BAR_KEY_PIXEL;
  const auto file = device_.root() / "striped bar.png";
  ASSERT_TRUE(platform::gdi::WritePngFile(file, striped));

  SetScreen(480, 640);
  UseSkin(platform::device::PhonePath(file));
  ASSERT_NE(barSkinImage, nullptr);
  const PixelBuffer expected = ExpectedBar(striped, Pattern(480, 640), 3.0f, -1);
  // Source column 360 is black; it lands on column 200, clear of icons and the highlight.
  ASSERT_EQ(expected.at(200, 640 - 70), Pattern(480, 640).at(200, 640 - 70));
  ExpectBar(3.0f, false, expected);
}

// A named skin that does not load leaves the images out; the labels are still drawn.
class MissingTabBarSkin : public TabBar, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MissingTabBarSkin, DrawsOnlyTheLabels) {
  const BarCase& bar = GetParam();
  SetScreen(bar.width, bar.height);
  UseSkin(platform::device::PhonePath(device_.root() / "no such bar.png"));
  ASSERT_EQ(barSkinImage, nullptr);
  ExpectBar(bar.position, bar.dragging, Pattern(bar.width, bar.height));
}

INSTANTIATE_TEST_SUITE_P(Positions, MissingTabBarSkin,
                         ::testing::Values(BarCase{"DraggingAtHome", 480, 640, 0.0f, true, 0},
                                           BarCase{"DraggingAtScores", 480, 640, 3.0f, true, 3},
                                           BarCase{"WiderAtRest", 600, 800, 1.5f, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
