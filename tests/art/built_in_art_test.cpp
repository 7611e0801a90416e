// The built-in artwork holds what each region promises: colours, shapes, ghosts and the icon.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "gdi/pixels/pixel_buffer.h"
#include "shell/image_decoder.h"
#include "temporary_device.h"

namespace art_test {
namespace {

using platform::gdi::PixelBuffer;

// Reads pixels straight out of the generated PNG files and compares them with fixed coordinates,
// colours and counts. Each image goes through one cached loader, so the tests share decoded
// pictures and must leave them unchanged. The bar atlas uses black (0) for what is not drawn,
// while the game atlas uses a key colour, so the two groups of tests tell background from drawing
// in different ways. The last tests compare the program's copy of the game atlas byte for byte and
// look at the icons' colours and transparency.
const std::filesystem::path ART = std::filesystem::path(TRELLIN_SOURCE_DIR) / "art" / "generated";
// In 0xRRGGBB order this is red 255, green 0, blue 192. The tests compare with it exactly, so a
// pixel one step off counts as drawn.
constexpr std::uint32_t GAME_KEY = 0xFF00C0;

// Decodes a file on its first request and keeps it for the rest of the run. The returned reference
// stays good while other images are added, because std::map does not move its elements. A failed
// load throws before anything is stored, so the calling test fails and a later call tries again.
const platform::shell::DecodedImage& Loaded(const std::string& name) {
  static std::map<std::string, platform::shell::DecodedImage> images;
  auto found = images.find(name);
  if (found == images.end()) {
    std::optional<platform::shell::DecodedImage> image = platform::shell::DecodeImageFile(ART / name);
    if (!image) throw std::runtime_error("cannot load " + name);
    found = images.emplace(name, std::move(*image)).first;
  }
  return found->second;
}
const PixelBuffer& BarSkin() { return Loaded("bar-skin.png").pixels; }
const PixelBuffer& GameSkin() { return Loaded("skin.png").pixels; }

// The mask comes after the shift, so a value in the top byte would not leak into red: 0xFF00C0
// gives 255.
int Red(std::uint32_t p) { return static_cast<int>(p >> 16) & 0xFF; }
int Green(std::uint32_t p) { return static_cast<int>(p >> 8) & 0xFF; }
int Blue(std::uint32_t p) { return static_cast<int>(p) & 0xFF; }

// Colours "about" a value: within a few steps in each channel.
testing::AssertionResult About(std::uint32_t pixel, int red, int green, int blue) {
  // The limit is inclusive and applies to each channel by itself: an expected red of 184 accepts
  // 178 to 190.
  constexpr int TOLERANCE = 6;
  if (std::abs(Red(pixel) - red) <= TOLERANCE && std::abs(Green(pixel) - green) <= TOLERANCE &&
      std::abs(Blue(pixel) - blue) <= TOLERANCE)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << Red(pixel) << ", " << Green(pixel) << ", " << Blue(pixel)
                                     << ") is not about (" << red << ", " << green << ", " << blue << ")";
}

TEST(BarAtlas, IsTheSizeOfTheBuiltInBitmap) {
  EXPECT_EQ(BarSkin().width, 640);
  EXPECT_EQ(BarSkin().height, 320);
}

TEST(BarAtlas, StripIsARedGradientBrightestAQuarterDown) {
  const PixelBuffer& bar = BarSkin();
  EXPECT_TRUE(About(bar.at(400, 216), 184, 42, 48));
  // The strip has 92 rows, 216 to 307, so a quarter of the way down is 23 rows, at row 239.
  EXPECT_TRUE(About(bar.at(400, 216 + 23), 221, 46, 53));
  EXPECT_TRUE(About(bar.at(400, 307), 153, 11, 25));
  int brightestRow = 216;
  for (int y = 216; y < 308; ++y) {
    EXPECT_EQ(bar.at(160, y), bar.at(639, y)) << "the strip should not change across row " << y;
    // The strict comparison keeps the topmost of several equally red rows, and the check below
    // then accepts an offset of 20 to 26.
    if (Red(bar.at(400, y)) > Red(bar.at(400, brightestRow))) brightestRow = y;
  }
  EXPECT_NEAR(brightestRow - 216, 23, 3);
}

TEST(BarAtlas, HighlightTileHasARimRoundedTopAndSquareBottom) {
  const PixelBuffer& bar = BarSkin();
  // The small icons' cells reach down to row 215, so rows 210 to 215 belong to both them and the
  // area above the tile. Anything drawn there would show up in both pictures.
  for (int y = 210; y < 221; ++y)
    for (int x = 13; x < 121; ++x) ASSERT_EQ(bar.at(x, y), 0u) << "above the tile at (" << x << ", " << y << ")";
  EXPECT_TRUE(About(bar.at(60, 221), 203, 199, 196)) << "top rim";
  EXPECT_TRUE(About(bar.at(13, 280), 203, 199, 196)) << "left rim";
  EXPECT_TRUE(About(bar.at(120, 280), 203, 199, 196)) << "right rim";
  EXPECT_TRUE(About(bar.at(13, 318), 203, 199, 196)) << "square bottom left corner";
  EXPECT_TRUE(About(bar.at(120, 318), 203, 199, 196)) << "square bottom right corner";
  EXPECT_EQ(bar.at(13, 221), 0u) << "rounded top left corner";
  EXPECT_EQ(bar.at(120, 221), 0u) << "rounded top right corner";
  // Row 233 is 12 rows below the tile's top at 221, just past the curve, so the left edge must be
  // drawn again by then.
  EXPECT_NE(bar.at(13, 233), 0u) << "the corners' radius is about 11";
  EXPECT_TRUE(About(bar.at(60, 223), 205, 30, 32)) << "top of the body";
  EXPECT_TRUE(About(bar.at(60, 317), 128, 11, 11)) << "bottom of the body";
  for (int x = 121; x < 160; ++x) EXPECT_EQ(bar.at(x, 260), 0u) << "between the tile and the strip";
}

struct IconCell {
  const char* name;
  int x, y, size;
};

// GoogleTest finds this by its name and signature and prints the cell's name in failures instead
// of its raw bytes.
void PrintTo(const IconCell& value, std::ostream* out) { *out << value.name; }

class BarIcons : public testing::TestWithParam<IconCell> {};

// White on black, and no dark fringe: the soft edge pixels are blended towards the colour the
// icon is drawn over (red bar, blue board), never towards the black key.
TEST_P(BarIcons, AreWhiteOnBlackWithoutADarkFringe) {
  const IconCell& cell = GetParam();
  const PixelBuffer& bar = BarSkin();
  bool white = false;
  for (int y = cell.y; y < cell.y + cell.size; ++y) {
    for (int x = cell.x; x < cell.x + cell.size; ++x) {
      const std::uint32_t p = bar.at(x, y);
      white |= p == 0xFFFFFF;
      // Black is the background here, so it must be skipped before the darkness check, which it
      // would fail.
      if (p == 0) continue;
      // The sum allows dim colours but not near-black ones: (60, 60, 60) gives 180 and passes,
      // (40, 40, 40) gives 120 and fails.
      ASSERT_GE(Red(p) + Green(p) + Blue(p), 150) << "dark pixel at (" << x << ", " << y << ")";
    }
  }
  EXPECT_TRUE(white) << "no white in the icon";
  for (int x = cell.x; x < cell.x + cell.size; ++x) {
    EXPECT_EQ(bar.at(x, cell.y), 0u) << "the icon touches the top of its cell";
    EXPECT_EQ(bar.at(x, cell.y + cell.size - 1), 0u) << "the icon touches the bottom of its cell";
  }
}

// Four large cells of 160 fill the 640 columns of rows 0 to 159; four small ones of 56 take
// columns 0 to 223 of rows 160 to 215. The names become parts of test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Atlas, BarIcons,
    testing::Values(IconCell{"LargeHome", 0, 0, 160}, IconCell{"LargeSettings", 160, 0, 160},
                    IconCell{"LargeSave", 320, 0, 160}, IconCell{"LargeScores", 480, 0, 160},
                    IconCell{"SmallHome", 0, 160, 56}, IconCell{"SmallSettings", 56, 160, 56},
                    IconCell{"SmallSave", 112, 160, 56}, IconCell{"SmallScores", 168, 160, 56}),
    [](const testing::TestParamInfo<IconCell>& info) { return std::string(info.param.name); });

TEST(BarIconsOnTheBar, SmallIconEdgesBlendIntoRed) {
  const PixelBuffer& bar = BarSkin();
  for (int y = 160; y < 216; ++y)
    for (int x = 0; x < 224; ++x) {
      const std::uint32_t p = bar.at(x, y);
      if (p == 0 || p == 0xFFFFFF) continue;
      // White mixed with the bar's red keeps a high red channel: half white and half (184, 42, 48)
      // has red near 219. Half white over black would have about 127 and fail.
      ASSERT_GE(Red(p), 180) << "a grey edge at (" << x << ", " << y << ")";
    }
}

struct Sprite {
  int x, y, width, height;
};

// The mean brightness of the pixels that are drawn (the key left out).
double MeanBrightness(const PixelBuffer& skin, Sprite sprite) {
  double total = 0;
  int drawn = 0;
  for (int y = sprite.y; y < sprite.y + sprite.height; ++y)
    for (int x = sprite.x; x < sprite.x + sprite.width; ++x) {
      const std::uint32_t p = skin.at(x, y);
      if (p == GAME_KEY) continue;
      // The weights add up to 1, so the result stays on the 0 to 255 scale; green counts most and
      // blue least.
      total += 0.299 * Red(p) + 0.587 * Green(p) + 0.114 * Blue(p);
      ++drawn;
    }
  // A sprite made up of key colour alone gives 0 instead of a division by zero.
  return drawn == 0 ? 0 : total / drawn;
}

TEST(GameAtlas, IsTheSizeOfItsLayout) {
  EXPECT_EQ(GameSkin().width, 480);
  EXPECT_EQ(GameSkin().height, 880);
}

TEST(GameAtlas, MarksAndButtonsAreSeeThroughAroundTheirShapes) {
  // In order: the two marks, the button and its pressed form, and the two previews in the bottom
  // rows.
  const Sprite sprites[] = {{0, 0, 120, 120}, {120, 0, 120, 120}, {240, 0, 90, 40},
                            {360, 0, 90, 40}, {0, 760, 120, 120}, {120, 760, 120, 120}};
  for (const Sprite& sprite : sprites) {
    int drawn = 0;
    for (int y = sprite.y; y < sprite.y + sprite.height; ++y)
      for (int x = sprite.x; x < sprite.x + sprite.width; ++x) drawn += GameSkin().at(x, y) != GAME_KEY;
    EXPECT_EQ(GameSkin().at(sprite.x, sprite.y), GAME_KEY) << "corner of (" << sprite.x << ", " << sprite.y << ")";
    // More than a quarter must be drawn: over 3600 of a mark's 14400 pixels, or over 900 of a
    // button's 3600.
    EXPECT_GT(drawn, sprite.width * sprite.height / 4) << "too little drawn at (" << sprite.x << ", " << sprite.y << ")";
  }
}

// A preview is a paler ghost of its mark, so a finger's choice is told from a placed mark.
TEST(GameAtlas, PreviewsAreLighterThanTheirMarks) {
  const PixelBuffer& skin = GameSkin();
  EXPECT_GT(MeanBrightness(skin, {0, 760, 120, 120}), MeanBrightness(skin, {0, 0, 120, 120}) + 10);
  EXPECT_GT(MeanBrightness(skin, {120, 760, 120, 120}), MeanBrightness(skin, {120, 0, 120, 120}) + 10);
}

TEST(GameAtlas, ThePressedButtonLooksDifferent) {
  const PixelBuffer& skin = GameSkin();
  int differing = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 90; ++x) differing += skin.at(240 + x, y) != skin.at(360 + x, y);
  EXPECT_GT(differing, 90 * 40 / 2);
}

TEST(GameAtlas, MarkEdgesBlendIntoTheCellBeneath) {
  const PixelBuffer& skin = GameSkin();
  // The background starts at row 120, so this samples its colour 45 rows down.
  const std::uint32_t cell = skin.at(80, 120 + 45);
  // Along a row through the middle of the O, the first drawn pixel lies between the cell and the ring.
  int x = 0;
  while (skin.at(x, 60) == GAME_KEY) ++x;
  const std::uint32_t edge = skin.at(x, 60);
  // Both sides are sums of channel differences. The key's green is 0, so the edge's green is
  // itself the distance. An edge of (240, 16, 176) is 15 + 16 + 16 = 47 from the key and would
  // fail against a cell further away than that.
  EXPECT_LT(std::abs(Red(edge) - Red(cell)) + std::abs(Green(edge) - Green(cell)) + std::abs(Blue(edge) - Blue(cell)),
            std::abs(Red(edge) - 255) + Green(edge) + std::abs(Blue(edge) - 192))
      << "the edge is nearer to the key than to the cell";
}

// A file that cannot be opened gives an empty vector, not an error, so the caller has to check for
// that.
std::vector<char> Bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(GameAtlas, IsCopiedBesideTheProgram) {
  const std::vector<char> beside = Bytes(testing_support::BuildFolder() / "bin" / "skin.png");
  // Without this, two missing files would compare as equal and the test would pass.
  ASSERT_FALSE(beside.empty());
  EXPECT_EQ(beside, Bytes(ART / "skin.png"));
}

class ProgramIcon : public testing::TestWithParam<int> {};

// An orange O over a blue X on a see-through background.
TEST_P(ProgramIcon, IsAnOrangeOAndABlueXWithAlpha) {
  const platform::shell::DecodedImage& icon = Loaded("icon-" + std::to_string(GetParam()) + ".png");
  ASSERT_EQ(icon.pixels.width, GetParam());
  ASSERT_EQ(icon.pixels.height, GetParam());
  EXPECT_GT(icon.transparentPixels, 0u);
  bool orange = false, blue = false;
  for (std::uint32_t p : icon.pixels.pixels) {
    // The upper limit on green and the low blue keep white and yellow from counting as orange:
    // (230, 130, 30) passes, (255, 255, 255) does not.
    orange |= Red(p) > 200 && Green(p) > 80 && Green(p) < 200 && Blue(p) < 80;
    blue |= Blue(p) > 200 && Red(p) < 120;
  }
  EXPECT_TRUE(orange);
  EXPECT_TRUE(blue);
  // This is the bottom left corner, where a see-through pixel is expected to decode to 0.
  EXPECT_EQ(icon.pixels.at(0, GetParam() - 1), 0u) << "the corner far from both marks is see-through";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProgramIcon, testing::Values(128, 64),
                         [](const auto& info) { return "Side" + std::to_string(info.param); });

}  // namespace
}  // namespace art_test
