// What a user sets outside the game with the reg tool, read at the game's next start: the grid's
// colour, cut to the low byte of each component, and the tab bar skin file, whose image replaces
// the built-in bar; a file that cannot be loaded leaves the bar with its labels alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "atlases.h"
#include "expected_screen.h"
#include "game_device.h"
#include "game_script.h"
#include "device/device.h"
#include "registry_query.h"
#include "snap_comparison.h"

namespace app_tests {
namespace {

using namespace game_script;
using testing_support::ExpectedScreen;

enum class BarSkinFile { Unset, Empty, Missing, UsersOwn, UsersOwnPastTheGamesBuffer };

struct OutsideSetting {
  const char* label;
  std::vector<std::pair<std::string, int>> gridComponents;  // "Red", "Green" or "Blue", and its value
  BarSkinFile barSkin;
  COLORREF gridColour;
};

void PrintTo(const OutsideSetting& setting, std::ostream* out) { *out << setting.label; }

// The built-in atlas with red and blue swapped: every region where it was, black still black.
platform::gdi::PixelBuffer UsersOwnAtlas() {
  platform::gdi::PixelBuffer atlas = testing_support::BarSkinAtlas();
  for (std::uint32_t& pixel : atlas.pixels)
    pixel = ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
  return atlas;
}

void Add(const GameDevice& device, const std::string& key, const std::vector<std::string>& value) {
  std::vector<std::string> command{BuiltProgram("reg").string(), "--device", device.Root().string(), "add", key};
  command.insert(command.end(), value.begin(), value.end());
  command.push_back("/f");
  const Ended added = RunToEnd(command, device.SnapFolder());
  ASSERT_EQ(added.exitCode, 0) << added.output << added.errors;
}

std::string PhonePath(const std::filesystem::path& file) {
  const std::u16string path = platform::device::PhonePath(file);
  return std::string(path.begin(), path.end());
}

class OutsideSettings : public ::testing::TestWithParam<OutsideSetting> {};

TEST_P(OutsideSettings, AreSeenAtTheNextStart) {
  const OutsideSetting& setting = GetParam();
  GameDevice device;
  for (const auto& [component, value] : setting.gridComponents)
    Add(device, GAME_KEY, {"/v", component, "/t", "REG_DWORD", "/d", std::to_string(value)});

  const platform::gdi::PixelBuffer ownAtlas = UsersOwnAtlas();
  auto setSkinFile = [&](const std::filesystem::path& file) {
    Add(device, FAMILY_KEY, {"/v", "GlobalSkinFile", "/d", PhonePath(file)});
  };
  auto writeOwnSkin = [&](const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(platform::gdi::WritePngFile(file, ownAtlas));
    setSkinFile(file);
  };
  switch (setting.barSkin) {
    case BarSkinFile::Unset: break;
    case BarSkinFile::Empty: Add(device, FAMILY_KEY, {"/v", "GlobalSkinFile", "/d", ""}); break;
    case BarSkinFile::Missing: setSkinFile(device.Root() / "no such skin.png"); break;
    case BarSkinFile::UsersOwn: writeOwnSkin(device.Root() / "my bar skin.png"); break;
    // The game holds 99 characters of the path; this one is longer, and names a skin that loads.
    case BarSkinFile::UsersOwnPastTheGamesBuffer:
      writeOwnSkin(device.Root() / std::string(100, 's') / "my bar skin.png");
      break;
  }

  const Ended run = device.RunGame(Tap(LOWER_BUTTON) + Tap(CellCentre(4)) + Snap("playing") + QUIT);
  EXPECT_EQ(run.exitCode, 0) << run.errors;

  ExpectedScreen expected;
  expected.GridColour(setting.gridColour);
  if (setting.barSkin == BarSkinFile::UsersOwn) expected.BarSkin(&ownAtlas);
  if (setting.barSkin == BarSkinFile::Missing) expected.BarSkin(nullptr);
  expected.Title(u"Trellin").Board("....O....", 0, 2, 0).TabBar(0);
  EXPECT_TRUE(SnapShows(device, "playing", expected.Pixels()));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OutsideSettings,
    ::testing::Values(OutsideSetting{"AGridColourOfTheUsersOwn", {{"Red", 0}, {"Green", 0}, {"Blue", 255}},
                                     BarSkinFile::Unset, RGB(0, 0, 255)},
                      OutsideSetting{"GridComponentsCutToTheirLowByte", {{"Red", 300}, {"Green", 511}},
                                     BarSkinFile::Unset, RGB(44, 255, 17)},
                      OutsideSetting{"ABarSkinOfTheUsersOwn", {}, BarSkinFile::UsersOwn, RGB(208, 22, 17)},
                      OutsideSetting{"ABarSkinFileThatIsNotThere", {}, BarSkinFile::Missing, RGB(208, 22, 17)},
                      OutsideSetting{"AnEmptyBarSkinPath", {}, BarSkinFile::Empty, RGB(208, 22, 17)},
                      // Too long to read into the game's buffer, so never read: the built-in skin.
                      OutsideSetting{"ABarSkinPathTooLongForTheGame", {}, BarSkinFile::UsersOwnPastTheGamesBuffer,
                                     RGB(208, 22, 17)}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace app_tests
