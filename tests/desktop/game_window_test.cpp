// The game in a real desktop window, played with real X input at zoom 1 and 2: the window shows
// what a headless run of the same taps snaps, closing it ends the game with exit code 0, and the
// registry holds a saved game only when the player saved one.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

#include "desktop_test.h"
#include "rgba_png.h"

namespace desktop_tests {
namespace {

const std::string GAME_WINDOW = "Trellin";
const std::string SAVED_GAME_KEY = "HKCU\\Software\\orvex\\Glimmerfold\\Trellin";

// "New game", then O, X, O, X in four cells: each mark shows in the cell that was tapped.
const std::vector<POINT> SHORT_GAME{{240, 290}, {80, 100}, {240, 260}, {400, 420}, {400, 100}};
// The SAVE tab, then "Save game?".
const std::vector<POINT> SAVING{{300, 600}, {240, 190}};

std::string ScriptOf(const std::vector<POINT>& taps) {
  std::ostringstream script;
  for (const POINT tap : taps) {
    script << "down " << tap.x << " " << tap.y << "\n";
    script << "up " << tap.x << " " << tap.y << "\n";
  }
  return script.str();
}

Ended QuerySavedGame(const std::filesystem::path& device, const std::string& display) {
  return RunProgram({(testing_support::BuildFolder() / "bin" / "reg").string(), "--device", device.string(), "query",
                     SAVED_GAME_KEY},
                    display, device);
}

struct GameCase {
  const char* name;
  int zoom;
  bool saves;
};

void PrintTo(const GameCase& game, std::ostream* out) { *out << game.name; }

class GameWindowTest : public DesktopTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(GameWindowTest, ShowsTheHeadlessGameAndClosesSavingNothingThePlayerDidNotSave) {
  const GameCase& game = GetParam();
  std::vector<POINT> taps = SHORT_GAME;
  if (game.saves) taps.insert(taps.end(), SAVING.begin(), SAVING.end());
  const auto headless = HeadlessPicture(GameProgram(), ScriptOf(taps));

  const std::string window = Start(GameProgram(), {"--zoom", std::to_string(game.zoom)}, GAME_WINDOW);
  ASSERT_FALSE(window.empty());
  for (const POINT tap : taps) desktop_.Click(window, tap.x * game.zoom + game.zoom / 2, tap.y * game.zoom + game.zoom / 2);
  EXPECT_TRUE(WindowShows(window, headless, game.zoom));

  desktop_.AskToClose(window);
  const Ended ended = Finish();
  EXPECT_EQ(ended.exitCode, 0) << ended.errors;

  const Ended saved = QuerySavedGame(device_.root(), display_.name());
  if (!game.saves) {
    // The game may make its key; no value is stored in it.
    EXPECT_EQ(saved.output.find("REG_"), std::string::npos) << "a game was saved that the player did not save:\n"
                                                         << saved.output;
    return;
  }
  // The same board and scores as the headless run saved.
  const Ended savedHeadless = QuerySavedGame(headlessDevice_.root(), display_.name());
  ASSERT_EQ(savedHeadless.exitCode, 0) << savedHeadless.errors;
  EXPECT_EQ(saved.exitCode, 0) << saved.errors;
  EXPECT_EQ(saved.output, savedHeadless.output);
}

INSTANTIATE_TEST_SUITE_P(Games, GameWindowTest,
                         ::testing::Values(GameCase{"ZoomOne", 1, false}, GameCase{"ZoomTwo", 2, false},
                                           GameCase{"SavedAtZoomTwo", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The icon a desktop window carries: its width, its height, then its 0xAARRGGBB pixels.
std::vector<std::uint32_t> WindowIcon(DesktopDriver& desktop, const std::string& window) {
  std::istringstream listed(
      desktop.Run({"xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", "=$0+\n", "_NET_WM_ICON"}));
  std::vector<std::uint32_t> values;
  listed.ignore(std::numeric_limits<std::streamsize>::max(), '=');
  for (unsigned long value; listed >> value; listed.ignore(1, ',')) values.push_back(static_cast<std::uint32_t>(value));
  return values;
}

TEST_F(DesktopTest, TheGamesWindowCarriesTheProgramsLargestIcon) {
  const auto art = art::ReadPng(std::filesystem::path(TRELLIN_ART_FOLDER) / "icon-128.png");
  ASSERT_TRUE(art.has_value());
  std::vector<std::uint32_t> expected{static_cast<std::uint32_t>(art->width), static_cast<std::uint32_t>(art->height)};
  for (int y = 0; y < art->height; ++y)
    for (int x = 0; x < art->width; ++x) {
      const std::uint8_t* rgba = art->at(x, y);
      expected.push_back((std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) |
                         (std::uint32_t{rgba[1]} << 8) | rgba[2]);
    }

  const std::string window = Start(GameProgram(), {"--zoom", "1"}, GAME_WINDOW);
  ASSERT_FALSE(window.empty());
  const std::vector<std::uint32_t> icon = WindowIcon(desktop_, window);
  ASSERT_GE(icon.size(), 2u);
  EXPECT_EQ(icon[0], 128u);
  EXPECT_EQ(icon[1], 128u);
  EXPECT_TRUE(icon == expected) << "the window's icon differs from icon-128.png";
  desktop_.AskToClose(window);
  EXPECT_EQ(Finish().exitCode, 0);
}

// With no X display and no Wayland one, the game says so and ends instead of running unseen where
// nobody can close it; what it says is the first line it writes, with no library's line ahead of it.
struct NoScreenCase {
  const char* name;
  bool runtimeFolder;  // XDG_RUNTIME_DIR, where the Wayland library looks for a display: an empty
                       // folder, or set to nothing as on a machine without a desktop session
};

void PrintTo(const NoScreenCase& screenless, std::ostream* out) { *out << screenless.name; }

class NoScreen : public ::testing::TestWithParam<NoScreenCase> {};

TEST_P(NoScreen, TheGameSaysSoAndEnds) {
  testing_support::TemporaryDevice device;
  testing_support::ChildOptions options;
  options.outputFolder = device.root();
  options.environment = {{"DISPLAY", ""},
                         {"WAYLAND_DISPLAY", ""},
                         {"XDG_RUNTIME_DIR", GetParam().runtimeFolder ? device.root().string() : ""}};
  testing_support::ChildProcess game({GameProgram().string(), "--device", device.root().string()}, options);
  const testing_support::ChildEnd ended = game.Wait();
  EXPECT_EQ(ended.exitCode, 1) << ended.errors;
  EXPECT_TRUE(ended.errors.starts_with("trellin: there is no desktop here to open a window on"))
      << "the program's message is not the first thing it writes:\n"
      << ended.errors;
  EXPECT_NE(ended.errors.find("play it without a window: trellin --headless --script FILE"), std::string::npos)
      << ended.errors;
}

INSTANTIATE_TEST_SUITE_P(RuntimeFolders, NoScreen,
                         ::testing::Values(NoScreenCase{"EmptyRuntimeFolder", true},
                                           NoScreenCase{"NoRuntimeFolder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop_tests
