// A second start while the game runs: the running game comes to the front (its window, put
// behind the shell, takes the whole screen again) and the second ends at once with code 0,
// without a window, a box or a frame of its own; so too when both start at the same instant.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "expected_screen.h"
#include "game_device.h"
#include "game_script.h"
#include "shell_view.h"
#include "snap_comparison.h"

namespace app_tests {
namespace {

using namespace game_script;
using testing_support::ExpectedScreen;

// The first game waits in real time, taking a snapshot each tenth of a second, for as long as
// any run of the test could need; the test ends it as soon as it has seen what it checks.
std::string LingeringScript() {
  std::string script = "deactivate\n" + Snap("inactive");
  for (int tenth = 0; tenth < 600; ++tenth) script += "sleep 100\n" + Snap("latest");
  return script;
}

// Not a measure of speed: only a game that has hung or gone takes this long.
bool Eventually(const std::function<bool()>& condition) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < giveUp) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Asks the game running on `device` to close its window, from a process of its own.
Ended CloseTheRunningGame(const GameDevice& device) {
  return RunToEnd({BuiltTestProgram("close_game_window").string(), "--headless", "--script",
                   device.WriteScript("").string(), "--device", device.Root().string()},
                  device.SnapFolder());
}

TEST(SecondInstance, BringsTheRunningGameForwardAndEndsWithoutAWindow) {
  GameDevice device;
  RunningProgram first(device.GameArguments(device.WriteScript(LingeringScript())), device.SnapFolder());
  ASSERT_TRUE(Eventually([&] { return device.HasSnap("latest") || first.HasEnded(); }));
  ASSERT_FALSE(first.HasEnded()) << first.Wait().errors;

  const Ended second = device.RunGame(Snap("second") + QUIT);
  EXPECT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(LinesStartingWith(second.errors, "message box:"), std::vector<std::string>{});
  // Its script never ran: without a window of its own it never reached a message loop.
  EXPECT_FALSE(device.HasSnap("second"));

  ExpectedScreen home;
  home.Title(u"Trellin").UpperButton(u"Load game").LowerButton(u"New game").TabBar(0);
  EXPECT_TRUE(SnapShows(device, "inactive", BehindTheShell(home.Pixels())));
  // The first comes forward on its own time; a later snapshot shows it full screen again.
  const bool cameForward = Eventually([&] {
    std::filesystem::remove(device.SnapFolder() / "latest.png");
    const bool taken = Eventually([&] { return device.HasSnap("latest") || first.HasEnded(); });
    return first.HasEnded() || (taken && device.Snap("latest").pixels == home.Pixels().pixels);
  });
  EXPECT_TRUE(cameForward);
  EXPECT_TRUE(SnapShows(device, "latest", home.Pixels()));

  const Ended closer = CloseTheRunningGame(device);
  EXPECT_EQ(closer.exitCode, 0) << closer.errors;
  const Ended closed = first.Wait();
  EXPECT_EQ(closed.exitCode, 0) << closed.errors;
}

// A game that reaches its message loop snaps `name` at once, then waits as the first one above.
std::string SnapThenLinger(const std::string& name) {
  std::string script = Snap(name);
  for (int tenth = 0; tenth < 600; ++tenth) script += "sleep 100\n";
  return script;
}

// The program's own steps, FindWindowW then CreateWindowW, leave a gap in which another start
// would find nothing: the platform lets one start of a device through at a time.
TEST(SecondInstance, OfTwoStartsAtTheSameInstantExactlyOneOpensAWindow) {
  GameDevice device;
  const auto scriptA = device.WriteScript(SnapThenLinger("window-a"));
  const auto scriptB = device.WriteScript(SnapThenLinger("window-b"));
  RunningProgram a(device.GameArguments(scriptA), device.SnapFolder());
  RunningProgram b(device.GameArguments(scriptB), device.SnapFolder());
  ASSERT_TRUE(Eventually([&] { return a.HasEnded() || b.HasEnded(); })) << "both starts opened a window";
  RunningProgram& second = a.HasEnded() ? a : b;
  RunningProgram& first = a.HasEnded() ? b : a;
  const std::string firstSnap = &first == &a ? "window-a" : "window-b";
  const std::string secondSnap = &first == &a ? "window-b" : "window-a";
  ASSERT_TRUE(Eventually([&] { return device.HasSnap(firstSnap) || first.HasEnded(); }));

  const Ended secondEnd = second.Wait();
  EXPECT_EQ(secondEnd.exitCode, 0) << secondEnd.errors;
  EXPECT_FALSE(device.HasSnap(secondSnap)) << "the second start reached a message loop";
  EXPECT_FALSE(first.HasEnded()) << first.Wait().errors;
  const Ended closer = CloseTheRunningGame(device);
  EXPECT_EQ(closer.exitCode, 0) << closer.errors;
  const Ended firstEnd = first.Wait();
  EXPECT_EQ(firstEnd.exitCode, 0) << firstEnd.errors;
}

}  // namespace
}  // namespace app_tests
