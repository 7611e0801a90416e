// Skin files that are empty, cut short, tiny, impossibly large or not PNG at all, as the tab bar
// skin named in the registry and as the game skin beside the executable: the program keeps
// running and draws everything that does not come from the broken image. A skin too large for
// the memory the program may use ends it with one line naming the limit.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_script.h"
#include "hostile_skins.h"
#include "image_comparison.h"
#include "program_run.h"
#include "screen_shots.h"
#include "stored_hives.h"
#include "temporary_device.h"

namespace stress {
namespace {

using namespace game_script;

using platform::registry::Root;

// Home between games, then a drag along the bar, which also draws a large icon from the bar skin.
std::string BarScript(const std::filesystem::path& snaps) {
  return Wait(30) + Snap((snaps / "home").string()) + Down({250, 600}) + Move({470, 600}) + Wait(30) +
         Snap((snaps / "dragging").string()) + Up({470, 600}) + Up(EXIT_STRIP_MIDDLE);
}

// Every screen, with a game on the board, all drawn with the game skin.
std::string ScreensScript(const std::filesystem::path& snaps) {
  return Wait(30) + Snap((snaps / "home").string()) + Tap(LOWER_BUTTON) + Tap(CellCentre(0)) + Wait(30) +
         Snap((snaps / "board").string()) + Tap(TabCentre(1)) + Wait(30) + Snap((snaps / "settings").string()) +
         Tap(TabCentre(2)) + Wait(30) + Snap((snaps / "save").string()) + Tap(TabCentre(3)) + Wait(30) +
         Snap((snaps / "scores").string()) + Up(EXIT_STRIP_MIDDLE);
}

void ExpectCleanEnd(const Finished& run) {
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(HasMemoryErrorReport(run.errors)) << run.errors;
}

// A .reg quoted string of a phone path: backslashes, each written twice.
std::string QuotedPhonePath(const std::filesystem::path& file) {
  std::string quoted;
  for (const char c : file.string()) quoted += c == '/' ? std::string("\\\\") : std::string(1, c);
  return "\"" + quoted + "\"";
}

class HostileSkinTest : public ::testing::TestWithParam<HostileSkin> {};

TEST_P(HostileSkinTest, AsTheBarSkinLeavesTheScreenAndTheLabelsDrawn) {
  DeviceFolder device, work, baselineDevice, baselineWork;
  const auto skin = work.path() / "bar.png";
  std::ofstream(skin, std::ios::binary) << GetParam().bytes;
  WriteHive(device.path(), Root::CurrentUser,
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold]\n"
            "\"GlobalSkinFile\"=" + QuotedPhonePath(skin) + "\n");

  ExpectCleanEnd(RunProgram(WriteTextFile(work.path() / "bar.txt", BarScript(work.path())), device.path()));
  ExpectCleanEnd(RunProgram(WriteTextFile(baselineWork.path() / "bar.txt", BarScript(baselineWork.path())),
                            baselineDevice.path()));

  EXPECT_TRUE(testing_support::ImagesMatch(Rows(ReadSnap(work.path() / "home.png"), 0, CONTENT_BOTTOM),
                                           Rows(ReadSnap(baselineWork.path() / "home.png"), 0, CONTENT_BOTTOM),
                                           "hostile-bar-skin-" + GetParam().name));
  for (const char* snap : {"home.png", "dragging.png"})
    EXPECT_TRUE(HasWhiteIn(ReadSnap(work.path() / snap), LABELS_TOP, SCREEN_BOTTOM)) << snap;
}

// The program finds "skin.png" beside its own executable: a link to it in a folder of the test's,
// with the phone's files reached as from the build's bin/ folder.
std::filesystem::path ProgramBesideSkin(const std::filesystem::path& folder, const std::string& skinBytes) {
  const auto build = testing_support::BuildFolder();
  std::filesystem::create_directories(folder / "bin");
  std::filesystem::create_directory_symlink(build / "lib", folder / "lib");
  const auto program = folder / "bin" / "trellin";
  std::error_code error;
  std::filesystem::create_hard_link(ProgramPath(), program, error);
  if (error) std::filesystem::copy_file(ProgramPath(), program);
  std::ofstream(folder / "bin" / "skin.png", std::ios::binary) << skinBytes;
  return program;
}

TEST_P(HostileSkinTest, AsTheGameSkinLeavesTheTextsDrawnOnEveryScreen) {
  DeviceFolder device, work, installation;
  const auto program = ProgramBesideSkin(installation.path(), GetParam().bytes);

  ExpectCleanEnd(RunProgram(WriteTextFile(work.path() / "screens.txt", ScreensScript(work.path())),
                            device.path(), program));

  for (const char* snap : {"home.png", "board.png", "settings.png", "save.png", "scores.png"}) {
    const auto image = ReadSnap(work.path() / snap);
    EXPECT_TRUE(HasWhiteIn(image, 0, 40)) << snap << ": the title";
    EXPECT_TRUE(HasWhiteIn(image, LABELS_TOP, SCREEN_BOTTOM)) << snap << ": the tab labels";
  }
}

// The same paths with sound files draw exactly what the program draws with its own skins, so the
// cases above do load the broken files they name.
TEST(SkinFiles, TheProgramsOwnSkinsLoadedFromTheSamePlacesDrawTheSameScreens) {
  DeviceFolder device, work, installation, baselineDevice, baselineWork;
  const auto barSkin = work.path() / "bar.png";
  std::ofstream(barSkin, std::ios::binary) << BuiltInBarSkinFile();
  WriteHive(device.path(), Root::CurrentUser,
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold]\n"
            "\"GlobalSkinFile\"=" + QuotedPhonePath(barSkin) + "\n");
  std::ifstream shippedSkin(ProgramPath().parent_path() / "skin.png", std::ios::binary);
  const std::string gameSkin{std::istreambuf_iterator<char>(shippedSkin), std::istreambuf_iterator<char>()};
  const auto program = ProgramBesideSkin(installation.path(), gameSkin);

  ExpectCleanEnd(RunProgram(WriteTextFile(work.path() / "bar.txt", BarScript(work.path())), device.path(), program));
  ExpectCleanEnd(RunProgram(WriteTextFile(baselineWork.path() / "bar.txt", BarScript(baselineWork.path())),
                            baselineDevice.path()));
  for (const char* snap : {"home.png", "dragging.png"})
    EXPECT_TRUE(testing_support::ImagesMatch(ReadSnap(work.path() / snap), ReadSnap(baselineWork.path() / snap),
                                             std::string("own-skins-") + snap));
}

// The largest skin the program accepts (8192 x 8192, 256 MiB of pixels), with less address space
// than decoding it takes: the program ends with one line naming the limit, as a start that fails.
TEST(SkinFiles, ALargeAcceptedSkinBeyondTheMemoryLimitEndsInOneLineNamingIt) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
  DeviceFolder device, work;
  const auto skin = work.path() / "bar.png";
  std::ofstream(skin, std::ios::binary) << PngOf(8192, 8192);
  WriteHive(device.path(), Root::CurrentUser,
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold]\n"
            "\"GlobalSkinFile\"=" + QuotedPhonePath(skin) + "\n");
  const auto script = WriteTextFile(work.path() / "bar.txt", BarScript(work.path()));

  const Finished limited =
      RunningProgram(ProgramPath(), script, device.path(), work.path(), {"/usr/bin/prlimit", "--as=307200000", "--"}).Wait();
  EXPECT_EQ(limited.exitCode, 1) << limited.errors;
  const auto lines = testing_support::LinesWith(limited.errors, [](const std::string& line) {
    return line.find("(no XDG_RUNTIME_DIR)") == std::string::npos;
  });
  EXPECT_EQ(lines, std::vector<std::string>{"trellin: out of memory: the address space is limited to 300000 KiB (ulimit -v 300000)"})
      << limited.errors;
  AwaitServiceEnd(device.path());

  // With room, the same skin is taken.
  ExpectCleanEnd(RunProgram(script, device.path()));
  AwaitServiceEnd(device.path());
}

INSTANTIATE_TEST_SUITE_P(Skins, HostileSkinTest, ::testing::ValuesIn(HostileSkins()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace stress
