// art-compose: soft edges blended against their matte, nearly invisible pixels keyed, and no
// visible pixel left equal to the key.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "png_fixture.h"
#include "run_tool.h"
#include "shell/image_decoder.h"
#include "temporary_device.h"
#include "temporary_folder.h"

namespace art_test {
namespace {

// The tests write a layer one pixel high into a temporary folder, run the built tool on it, and
// look at its exit code and at the atlas it leaves. The expected colours are worked out here by
// Blend, apart from the tool's own arithmetic. One test runs once for each key, and the other asks
// for a layer that sticks out of the atlas.
std::filesystem::path Compose() { return testing_support::BuildFolder() / "tools-build" / "art-compose"; }

// Values run from 0 to 255, although the fields are as wide as the samples of the PNG fixture, so
// that they can be inserted there unchanged.
struct Rgba {
  std::uint16_t red, green, blue, alpha;
};

class ComposeFolder : public testing::Test {
 protected:

  // A second call in the same test overwrites the first layer, as the file name is fixed. The
  // stream is a temporary that closes at the end of its statement, so the file is complete before
  // the tool reads it.
  std::string Layer(const std::vector<Rgba>& row) {
    images_test::PngFixture png;
    png.width = static_cast<int>(row.size());
    png.height = 1;
    png.colorType = 6;
    for (const Rgba& p : row) png.samples.insert(png.samples.end(), {p.red, p.green, p.blue, p.alpha});
    const std::vector<std::uint8_t> bytes = images_test::EncodePng(png);
    const std::filesystem::path path = folder_ / "layer.png";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  // The folder must be declared before `folder_`, which is initialised from it.
  testing_support::TemporaryFolder temporary_{"compose"};
  const std::filesystem::path folder_ = temporary_.path();
};

// White with alpha 128 over the matte C8283C gives 228, 148, 158, that is E4949E: for red, 255 *
// 0.502 + 200 * 0.498 is 227.6, rounded to 228.
std::uint32_t Blend(Rgba source, std::uint32_t matte) {
  const double alpha = source.alpha / 255.0;
  auto channel = [&](int color, int shift) {
    return static_cast<std::uint32_t>(std::lround(color * alpha + ((matte >> shift) & 0xFF) * (1 - alpha))) << shift;
  };
  return channel(source.red, 16) | channel(source.green, 8) | channel(source.blue, 0);
}

struct KeyCase {
  const char* name;
  const char* key;
  std::uint32_t keyPixel;
  std::uint32_t keyNudged;  // the key moved one step off in blue
};

void PrintTo(const KeyCase& value, std::ostream* out) { *out << value.name; }

class ComposeKeys : public ComposeFolder, public testing::WithParamInterface<KeyCase> {};

TEST_P(ComposeKeys, BlendsEdgesKeysTheInvisibleAndNeverLeavesTheKeyVisible) {
  const KeyCase& key = GetParam();
  // The same colour is passed to the tool as the text "c8283c" below; change both together.
  const std::uint32_t matte = 0xC8283C;
  const Rgba keyColoured{static_cast<std::uint16_t>(key.keyPixel >> 16),
                         static_cast<std::uint16_t>((key.keyPixel >> 8) & 0xFF),
                         static_cast<std::uint16_t>(key.keyPixel & 0xFF), 255};
  const std::vector<Rgba> row = {
      keyColoured,           // opaque but exactly the key: must still show
      {255, 255, 255, 0},    // fully transparent
      {255, 255, 255, 4},    // almost nothing: not worth a stray dot of the matte
      {255, 255, 255, 128},  // a soft edge
      {10, 20, 30, 255},     // plain opaque
  };
  const std::filesystem::path out = folder_ / "atlas.png";
  // The layer of five by one goes to (1, 1) in an atlas of seven by three, which leaves a border
  // of fill around it. Pixels written a row too high or too low then show up.
  const ToolRun run = RunTool(Compose(), {"--out", out.string(), "--size", "7x3", "--fill", key.key, "--key", key.key,
                                          "--layer", Layer(row), "1", "1", "c8283c"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::optional<platform::shell::DecodedImage> atlas = platform::shell::DecodeImageFile(out);
  ASSERT_TRUE(atlas.has_value());
  ASSERT_EQ(atlas->pixels.width, 7);
  // In the order of `row`. The pixel with alpha 4 must become the key and not a faint blend with
  // the matte.
  const std::uint32_t expected[] = {key.keyNudged, key.keyPixel, key.keyPixel, Blend(row[3], matte), 0x0A141E};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(atlas->pixels.at(1 + i, 1), expected[i]) << "layer pixel " << i;
  for (int x = 0; x < 7; ++x) {
    EXPECT_EQ(atlas->pixels.at(x, 0), key.keyPixel) << "fill above at x " << x;
    EXPECT_EQ(atlas->pixels.at(x, 2), key.keyPixel) << "fill below at x " << x;
  }
}

// The text and the number of a key must name the same colour. Black has no blue to take away, so
// its nudge goes up to 000001, while ff00c0 goes down to ff00bf.
INSTANTIATE_TEST_SUITE_P(Keys, ComposeKeys,
                         testing::Values(KeyCase{"BlackKey", "000000", 0x000000, 0x000001},
                                         KeyCase{"GameSkinKey", "ff00c0", 0xFF00C0, 0xFF00BF}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Two pixels placed at column 3 need columns 3 and 4, but an atlas four wide ends at column 3. The
// refusal must also leave no output file behind.
TEST_F(ComposeFolder, RefusesALayerThatDoesNotFit) {
  const std::string layer = Layer({{1, 2, 3, 255}, {1, 2, 3, 255}});
  const ToolRun run = RunTool(Compose(), {"--out", (folder_ / "atlas.png").string(), "--size", "4x4", "--fill",
                                          "000000", "--key", "000000", "--layer", layer, "3", "0", "000000"});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("does not fit the atlas"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "atlas.png"));
}

}  // namespace
}  // namespace art_test
