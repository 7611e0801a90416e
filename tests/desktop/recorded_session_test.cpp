// A session recorded in the desktop window with --record, played with real X input, replays
// headless on a copy of the device as it was to the window's last screen, pixel for pixel, and
// meets the program's frame timer there as it did in the window.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "desktop_test.h"
#include "file_contents.h"
#include "temporary_folder.h"

namespace desktop_tests {
namespace {

namespace fs = std::filesystem;

const std::string GAME_WINDOW = "Trellin";
const std::string PROBE_WINDOW = "Desktop probe";
// A guard against a window that never handles the input, not a measure of how fast it does.
constexpr auto PATIENCE = std::chrono::seconds(30);

class RecordedSessionTest : public DesktopTest {
 protected:
  // The recording's file; not there before the session.
  fs::path Recording() const { return recordings_.path() / "session.txt"; }

  // Copies this test's device, as it is now, to the device of the headless run.
  void CopyDeviceForTheReplay() {
    fs::copy(device_.root(), headlessDevice_.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  // Waits until the program has taken `line` as a step of the recording.
  ::testing::AssertionResult Recorded(const std::string& line) {
    const auto giveUp = std::chrono::steady_clock::now() + PATIENCE;
    std::string text;
    while ((text = testing_support::FileContents(Recording())).find("\n" + line + "\n") == std::string::npos) {
      if (std::chrono::steady_clock::now() > giveUp)
        return ::testing::AssertionFailure() << "the recording has no line \"" << line << "\":\n" << text;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ::testing::AssertionSuccess();
  }

  // Presses at screen pixel `from`, slides the pointer through `through` and lets go at the last.
  void Slide(const std::string& window, int zoom, POINT from, const std::vector<POINT>& through) {
    desktop_.Press(window, from.x * zoom, from.y * zoom);
    for (const POINT point : through) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      desktop_.MoveTo(window, point.x * zoom, point.y * zoom);
    }
    desktop_.Release(window, through.back().x * zoom, through.back().y * zoom);
  }

  testing_support::TemporaryFolder recordings_{"recording"};
};

TEST_F(RecordedSessionTest, ReplaysToTheWindowsLastScreenOnACopyOfTheDevice) {
  constexpr int zoom = 2;
  // A phone that has run the game before, copied as the session begins.
  const auto empty = recordings_.path() / "empty.txt";
  std::ofstream(empty) << "";
  const Ended first = RunProgram({GameProgram().string(), "--headless", "--script", empty.string(), "--device",
                                  device_.root().string()},
                                 display_.name(), recordings_.path());
  ASSERT_EQ(first.exitCode, 3) << first.errors;
  CopyDeviceForTheReplay();

  const std::string window = Start(GameProgram(), {"--zoom", std::to_string(zoom), "--record", Recording().string()},
                                   GAME_WINDOW);
  ASSERT_FALSE(window.empty());
  // "New game", two marks, a finger slid from one cell to another in the game, then along the
  // tab bar to the far end and back.
  for (const POINT tap : std::vector<POINT>{{240, 290}, {80, 100}, {400, 420}})
    desktop_.Click(window, tap.x * zoom + 1, tap.y * zoom + 1);
  Slide(window, zoom, {80, 260}, {{120, 300}, {200, 380}, {240, 420}});
  Slide(window, zoom, {60, 600}, {{200, 600}, {420, 605}, {300, 610}, {70, 600}});
  ASSERT_TRUE(Recorded("up 70 600"));
  const platform::gdi::PixelBuffer lastScreen = SettledPicture(window);
  desktop_.AskToClose(window);
  const Ended ended = Finish();
  EXPECT_EQ(ended.exitCode, 0) << ended.errors;

  const std::string recorded = testing_support::FileContents(Recording());
  EXPECT_TRUE(recorded.starts_with("# A session in the desktop window of trellin ")) << recorded;
  EXPECT_NE(recorded.find("# The screen is 480x640 pixels"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\nmove 200 380\n"), std::string::npos) << "the slide is not in screen pixels:\n" << recorded;
  ASSERT_TRUE(recorded.ends_with("\nclose\n")) << recorded;
  // The replay's picture of the screen as the window was closed, from the recording as it stands
  // up to its close.
  const std::string untilClosed = recorded.substr(0, recorded.size() - std::string("close\n").size());
  EXPECT_TRUE(PictureShows(lastScreen, HeadlessPicture(GameProgram(), untilClosed), zoom)) << recorded;
}

TEST_F(RecordedSessionTest, RefusesAFileThatIsThereAndLeavesIt) {
  std::ofstream(Recording()) << "down 1 1\n";
  const Ended refused =
      RunProgram({GameProgram().string(), "--device", device_.root().string(), "--record", Recording().string()},
                 display_.name(), recordings_.path());
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.errors.find("cannot record the session: " + Recording().string() + " already exists"),
            std::string::npos)
      << refused.errors;
  EXPECT_EQ(testing_support::FileContents(Recording()), "down 1 1\n");
}

// The probe's log stamps each message with its time: the replay's log, timer ticks, taps, a slide,
// a key with its modifier and the close all, is the window's.
TEST_F(RecordedSessionTest, TheReplayMeetsTheSameTimerTicksAtTheSameTimes) {
  const std::string window =
      Start(ProbeProgram(), {"--zoom", "1", "--record", Recording().string(), "--", "--timer"}, PROBE_WINDOW);
  ASSERT_FALSE(window.empty());
  for (const POINT tap : std::vector<POINT>{{100, 200}, {300, 400}, {20, 500}}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    desktop_.Click(window, tap.x, tap.y);
  }
  Slide(window, 1, {50, 300}, {{60, 310}, {90, 330}});
  desktop_.Keys(window, "shift+a");
  ASSERT_TRUE(Recorded("key shift+a"));
  desktop_.AskToClose(window);
  const Ended inWindow = Finish();
  ASSERT_EQ(inWindow.exitCode, 0) << inWindow.errors;

  const Ended replay = RunProgram({ProbeProgram().string(), "--headless", "--script", Recording().string(), "--device",
                                   headlessDevice_.root().string(), "--", "--timer"},
                                  display_.name(), headlessDevice_.root());
  EXPECT_EQ(replay.exitCode, 0) << replay.errors;
  // Ticks of the timer are among what is compared.
  EXPECT_NE(inWindow.output.find(" timer\n"), std::string::npos) << inWindow.output;
  EXPECT_EQ(replay.output, inWindow.output) << testing_support::FileContents(Recording());
}

}  // namespace
}  // namespace desktop_tests
