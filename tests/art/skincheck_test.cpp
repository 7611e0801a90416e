// skincheck on the built-in atlases and on broken skins made from them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "gdi/pixels/pixel_buffer.h"
#include "png_fixture.h"
#include "run_tool.h"
#include "shell/image_decoder.h"
#include "temporary_device.h"
#include "temporary_folder.h"

namespace art_test {
namespace {

using platform::gdi::PixelBuffer;

// Runs the skincheck program as a separate process and judges it by its exit code and printed
// text. Broken skins start as a good atlas, are changed in memory, written to a temporary folder
// as PNG and then checked. The tests expect 0 for a usable skin, even with warnings, 1 for a skin
// that is unusable or cannot be loaded, and 2 for a wrong command line.
const std::filesystem::path ART = std::filesystem::path(TRELLIN_SOURCE_DIR) / "art" / "generated";

std::filesystem::path Skincheck() { return testing_support::BuildFolder() / "bin" / "skincheck"; }

// Gives the caller a buffer of its own, moved out of the decoded image, so a test can damage it
// without touching another test's skin.
PixelBuffer Load(const std::filesystem::path& path) {
  std::optional<platform::shell::DecodedImage> image = platform::shell::DecodeImageFile(path);
  if (!image) throw std::runtime_error("cannot load " + path.string());
  return std::move(image->pixels);
}

class SkinFolder : public testing::Test {
 protected:
  testing_support::TemporaryFolder temporary_{"skincheck"};
  // Must stay declared after temporary_, since members are initialised in that order and this one
  // asks it for its path.
  const std::filesystem::path folder_ = temporary_.path();
};

TEST(SkincheckBuiltIn, TheBuiltInAtlasesAreFine) {
  const ToolRun bar = RunTool(Skincheck(), {"bar", (ART / "bar-skin.png").string()});
  EXPECT_EQ(bar.exitCode, 0) << bar.output;
  // Exit code 0 also covers skins with warnings, so the wording is checked as well.
  EXPECT_NE(bar.output.find("fine as a tab bar skin"), std::string::npos) << bar.output;
  const ToolRun game = RunTool(Skincheck(), {"game", (testing_support::BuildFolder() / "bin" / "skin.png").string()});
  EXPECT_EQ(game.exitCode, 0) << game.output;
  EXPECT_NE(game.output.find("fine as a game skin"), std::string::npos) << game.output;
}

TEST(SkincheckBuiltIn, EachAtlasFailsAsTheOtherKind) {
  // The bar atlas has 320 rows where a game skin needs 880; the other way round, the game atlas
  // has 480 columns where a bar skin needs 640.
  EXPECT_EQ(RunTool(Skincheck(), {"game", (ART / "bar-skin.png").string()}).exitCode, 1);
  const ToolRun run = RunTool(Skincheck(), {"bar", (ART / "skin.png").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("must be at least 640 x 319"), std::string::npos) << run.output;
}

struct Breakage {
  const char* name;
  const char* kind;  // "bar" or "game"
  // A plain function pointer, so the table's lambdas cannot capture anything. It takes the skin by
  // reference and may replace the whole buffer, as the cropping cases do.
  void (*breakSkin)(PixelBuffer& skin);
  int exitCode;
  const char* message;
};

void PrintTo(const Breakage& value, std::ostream* out) { *out << value.name; }

// Keeps the top left part. The result is a new buffer, so it can be assigned back to the image it
// was cut from; the size asked for must not exceed the source.
PixelBuffer Cropped(const PixelBuffer& image, int width, int height) {
  PixelBuffer crop(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) crop.at(x, y) = image.at(x, y);
  return crop;
}

void Fill(PixelBuffer& skin, int left, int top, int width, int height, std::uint32_t pixel) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) skin.at(x, y) = pixel;
}

// Errors expect exit code 1 and warnings 0. The size cases cut to 318 rows, one short of the
// minimum, and to 760, which removes the previews. The shared rows case marks their last column
// and row, (120, 215), with a nearly black pixel that must still count. The icon case clears 50 of
// 56 rows, as rows 210 to 215 are already black there. The fringe colour (240, 16, 176) is within
// 16 of the key in each channel.
const Breakage BREAKAGES[] = {
    {"BlackPixelInTheStrip", "bar", [](PixelBuffer& s) { s.at(400, 250) = 0; }, 1,
     "the bar strip (160, 216, 480 x 92) has 1 black pixel, the first at (400, 250)"},
    {"ColourInTheSharedRows", "bar", [](PixelBuffer& s) { s.at(50, 212) = 0xFFFFFF; s.at(120, 215) = 0x010101; }, 1,
     "(13, 210, 108 x 6) have 2 non-black pixels, the first at (50, 212) with colour (255, 255, 255)"},
    {"BarSkinTooSmall", "bar", [](PixelBuffer& s) { s = Cropped(s, 640, 318); }, 1,
     "the image is 640 x 318 pixels; a tab bar skin must be at least 640 x 319"},
    {"MissingSmallIcon", "bar", [](PixelBuffer& s) { Fill(s, 112, 160, 56, 50, 0); }, 0,
     "warning: the small icon of SAVE (112, 160, 56 x 56) is all black"},
    {"KeyColourInTheBackground", "game", [](PixelBuffer& s) { s.at(10, 500) = 0xFF00C0; }, 1,
     "the background (0, 120, 480 x 640) has 1 key-coloured pixel (255, 0, 192), the first at (10, 500)"},
    {"GameSkinTooSmall", "game", [](PixelBuffer& s) { s = Cropped(s, 480, 760); }, 1,
     "the image is 480 x 760 pixels; a game skin must be at least 480 x 880"},
    {"PinkFringe", "game", [](PixelBuffer& s) { s.at(0, 60) = 0xF010B0; }, 0,
     "warning: player one's mark (O) (0, 0, 120 x 120) has 1 near-key pixel beside its see-through part "
     "(close to the key colour without being it), the first at (0, 60) with colour (240, 16, 176)"},
    {"SolidButton", "game", [](PixelBuffer& s) { Fill(s, 240, 0, 90, 40, 0x336699); }, 0,
     "warning: the button (240, 0, 90 x 40) has no key colour, so it is drawn as a solid rectangle"},
};

// SkinFolder already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SkincheckBroken : public SkinFolder, public testing::WithParamInterface<Breakage> {};

TEST_P(SkincheckBroken, SaysWhatIsWrongAndWhere) {
  const Breakage& breakage = GetParam();
  // The kind is made a std::string because comparing two char pointers would compare addresses,
  // not text.
  PixelBuffer skin = Load(ART / (std::string(breakage.kind) == "bar" ? "bar-skin.png" : "skin.png"));
  breakage.breakSkin(skin);
  const std::filesystem::path path = folder_ / "broken.png";
  ASSERT_TRUE(platform::gdi::WritePngFile(path, skin));
  const ToolRun run = RunTool(Skincheck(), {breakage.kind, path.string()});
  EXPECT_EQ(run.exitCode, breakage.exitCode) << run.output;
  EXPECT_NE(run.output.find(breakage.message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Skins, SkincheckBroken, testing::ValuesIn(BREAKAGES),
                         [](const testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

// A tab bar skin painted with soft transparent edges: usable, but the edges darken on the bar.
TEST_F(SkinFolder, WarnsAboutPartlyTransparentPixels) {
  images_test::PngFixture png;
  png.width = 640;
  png.height = 320;
  png.colorType = 6;
  // Colour type 6 has four samples a pixel, red, green, blue and alpha, so this starts as a fully
  // transparent black image.
  png.samples.assign(static_cast<std::size_t>(640) * 320 * 4, 0);
  // The strip has to be painted opaque, because black pixels in it are an error and would turn the
  // expected exit code 0 into 1.
  for (int y = 216; y < 308; ++y)
    for (int x = 160; x < 640; ++x) {
      std::uint16_t* pixel = &png.samples[(static_cast<std::size_t>(y) * 640 + x) * 4];
      pixel[0] = 200, pixel[1] = 30, pixel[2] = 40, pixel[3] = 255;
    }
  // The + 3 picks the alpha of pixel (5, 5). With 128 of 255 it is the one pixel neither clear nor
  // solid, which gives the count of 1 in the message.
  png.samples[(static_cast<std::size_t>(5) * 640 + 5) * 4 + 3] = 128;
  const std::filesystem::path path = folder_ / "soft.png";
  const std::vector<std::uint8_t> bytes = images_test::EncodePng(png);
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // tool opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  const ToolRun run = RunTool(Skincheck(), {"bar", path.string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("the file has 1 partly transparent pixel"), std::string::npos) << run.output;
}

TEST_F(SkinFolder, TakesAPhonePath) {
  std::string phone;
  // Each slash becomes a backslash, which is an ordinary character in a Linux file name, so the
  // tool finds the file only if it translates the path.
  for (char c : (ART / "bar-skin.png").string()) phone += c == '/' ? '\\' : c;
  const ToolRun run = RunTool(Skincheck(), {"bar", phone});
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(SkinFolder, RefusesWhatItCannotLoadAndAWrongCommandLine) {
  std::ofstream(folder_ / "notes.png") << "not an image";
  const ToolRun unreadable = RunTool(Skincheck(), {"game", (folder_ / "notes.png").string()});
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_NE(unreadable.output.find("cannot be loaded"), std::string::npos) << unreadable.output;
  EXPECT_EQ(RunTool(Skincheck(), {"game", (folder_ / "missing.png").string()}).exitCode, 1);
  // The file is a good skin, so the unknown kind alone must cause the 2.
  EXPECT_EQ(RunTool(Skincheck(), {"tile", (ART / "skin.png").string()}).exitCode, 2);
  EXPECT_EQ(RunTool(Skincheck(), {}).exitCode, 2);
}

}  // namespace
}  // namespace art_test
