// Two processes of one device: the second finds the first's window and brings it forward or
// posts to it; a window of another device or title is not found.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "device/device.h"
#include "probe_runner.h"
#include "temporary_device.h"

namespace headless_tests {
namespace {

// The first probe waits in real time long enough for any run of the test; it ends as soon as
// what the test checks has happened.
constexpr const char* lingeringScript = "deactivate\nsleep 60000\n";

class TwoProcessTest : public ::testing::Test {
 protected:
  std::vector<std::string> OnDevice(const std::filesystem::path& device, const std::string& script,
                                    std::vector<std::string> programArguments) {
    static int serial = 0;
    const auto path = WriteFile(device / ("script-" + std::to_string(++serial) + ".txt"), script);
    std::vector<std::string> arguments{"--headless", "--script", path.string(), "--device", device.string(), "--"};
    arguments.insert(arguments.end(), programArguments.begin(), programArguments.end());
    return arguments;
  }

  // A second probe on `device` that runs `programArguments` and ends.
  Finished Second(const std::filesystem::path& device, std::vector<std::string> programArguments) {
    return RunProbe(OnDevice(device, "", std::move(programArguments)), device_.root());
  }

  void TearDown() override { testing_support::RemoveRuntimeFolder(device_.root()); }

  testing_support::TemporaryDevice device_;
};

TEST_F(TwoProcessTest, TheSecondFindsTheFirstsWindowAndBringsItForward) {
  RunningProbe first(OnDevice(device_.root(), lingeringScript, {"--title", "Main", "--quit-on-activate"}),
                     device_.root());
  ASSERT_TRUE(first.WaitForOutput("activate 0")) << first.OutputSoFar();

  const Finished second = Second(device_.root(), {"--find", "Probe", "Main"});
  EXPECT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(LinesAbout(second.output, {"found", "not found", "foreground"}),
            (std::vector<std::string>{"0 found", "0 foreground 1"}));

  const Finished ended = first.Wait();
  EXPECT_EQ(ended.exitCode, 0) << ended.errors;
  EXPECT_EQ(LinesAbout(ended.output, {"activate"}),
            (std::vector<std::string>{"0 activate 1", "0 activate 0", "0 activate 1"}));
}

struct NotFoundCase {
  const char* name;
  // Where the second process runs: the first's device, another one, or a copy of the first's made
  // while it runs (as cp -a makes it, its record of the run-time folder too).
  enum class Device { Same, Other, Copy } device;
  std::vector<std::string> search;
};

void PrintTo(const NotFoundCase& notFound, std::ostream* out) { *out << notFound.name; }

class NotFoundTest : public TwoProcessTest, public ::testing::WithParamInterface<NotFoundCase> {};

TEST_P(NotFoundTest, IsNotFound) {
  RunningProbe first(OnDevice(device_.root(), lingeringScript, {"--title", "Main"}), device_.root());
  ASSERT_TRUE(first.WaitForOutput("activate 0")) << first.OutputSoFar();
  testing_support::TemporaryDevice otherDevice;
  auto device = device_.root();
  if (GetParam().device == NotFoundCase::Device::Other) device = otherDevice.root();
  if (GetParam().device == NotFoundCase::Device::Copy) {
    device = otherDevice.root() / "copy";
    std::filesystem::copy(device_.root(), device, std::filesystem::copy_options::recursive);
  }
  std::vector<std::string> arguments{"--find"};
  arguments.insert(arguments.end(), GetParam().search.begin(), GetParam().search.end());
  const Finished second = Second(device, arguments);
  if (GetParam().device == NotFoundCase::Device::Copy) testing_support::RemoveRuntimeFolder(device);
  testing_support::RemoveRuntimeFolder(otherDevice.root());
  EXPECT_EQ(LinesAbout(second.output, {"found", "not found"}), (std::vector<std::string>{"0 not found"}));
  // The first one never came forward: it still waits, inactive.
  EXPECT_EQ(LinesAbout(first.OutputSoFar(), {"activate"}), (std::vector<std::string>{"0 activate 1", "0 activate 0"}));
}

INSTANTIATE_TEST_SUITE_P(Searches, NotFoundTest,
                         ::testing::Values(NotFoundCase{"SameClassOtherTitle", NotFoundCase::Device::Same, {"Probe", "Other"}},
                                           NotFoundCase{"OtherClassSameTitle", NotFoundCase::Device::Same, {"Prober", "Main"}},
                                           NotFoundCase{"OtherDevice", NotFoundCase::Device::Other, {"Probe", "Main"}},
                                           NotFoundCase{"ACopyOfTheDevice", NotFoundCase::Device::Copy, {"Probe", "Main"}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TwoProcessTest, AMessagePostedFromAnotherProcessArrives) {
  RunningProbe first(OnDevice(device_.root(), lingeringScript, {"--title", "Main"}), device_.root());
  ASSERT_TRUE(first.WaitForOutput("activate 0")) << first.OutputSoFar();

  const Finished posted = Second(device_.root(), {"--post", "Probe", "Main", "1029", "7", "-9"});
  EXPECT_EQ(LinesAbout(posted.output, {"posted"}), (std::vector<std::string>{"0 posted 1"})) << posted.errors;
  ASSERT_TRUE(first.WaitForOutput("user 5 7 -9")) << first.OutputSoFar();
  const Finished quit = Second(device_.root(), {"--post", "Probe", "Main", "1123", "4", "0"});
  EXPECT_EQ(LinesAbout(quit.output, {"posted"}), (std::vector<std::string>{"0 posted 1"})) << quit.errors;
  EXPECT_EQ(first.Wait().exitCode, 4);
}

// What another process posts carries no pointer into the receiver, and stands for none of the
// platform's own doings: such messages are dropped, input and the program's own ones arrive.
struct ForeignPostCase {
  const char* name;
  std::string message;
  std::string lParam;
  std::string logged;  // what the probe logs when the message reaches its window procedure
  bool arrives;
};

void PrintTo(const ForeignPostCase& post, std::ostream* out) { *out << post.name; }

class ForeignPostTest : public TwoProcessTest, public ::testing::WithParamInterface<ForeignPostCase> {};

TEST_P(ForeignPostTest, ReachesTheWindowOnlyWhenItCarriesNoPointer) {
  const ForeignPostCase& post = GetParam();
  RunningProbe first(OnDevice(device_.root(), lingeringScript, {"--title", "Main"}), device_.root());
  ASSERT_TRUE(first.WaitForOutput("activate 0")) << first.OutputSoFar();
  auto before = LinesAbout(first.OutputSoFar(), {post.logged});

  const Finished posted = Second(device_.root(), {"--post", "Probe", "Main", post.message, "65", post.lParam});
  EXPECT_EQ(LinesAbout(posted.output, {"posted"}), (std::vector<std::string>{"0 posted 1"})) << posted.errors;
  // The channel keeps the order: the quit comes after the message has been handled or dropped.
  Second(device_.root(), {"--post", "Probe", "Main", "1123", "4", "0"});
  const Finished ended = first.Wait();
  ASSERT_EQ(ended.exitCode, 4) << ended.errors;
  if (post.arrives) before.push_back("0 " + post.logged + " 65");
  EXPECT_EQ(LinesAbout(ended.output, {post.logged}), before);
}

INSTANTIATE_TEST_SUITE_P(
    Posts, ForeignPostTest,
    ::testing::Values(
        // The lParam of a WM_TIMER is the procedure that DispatchMessageW calls.
        ForeignPostCase{"TimerWithAProcedureAddress", "275", "4096", "timer", false},
        ForeignPostCase{"CreateWithAStructureAddress", "1", "4096", "create", false},
        ForeignPostCase{"Paint", "15", "0", "paint", false},
        ForeignPostCase{"Destroy", "2", "0", "destroy", false},
        ForeignPostCase{"Activate", "6", "0", "activate", false},
        ForeignPostCase{"Character", "258", "0", "char", true}),
    [](const auto& info) { return info.param.name; });

// A start waits for the one before it to publish its first window, but not for ever: a program
// that shows a box before any window holds the next start back only for the platform's patience.
TEST_F(TwoProcessTest, AStartThatOpensNoWindowHoldsTheNextOneBackOnlyForAWhile) {
  RunningProbe boxed(OnDevice(device_.root(), lingeringScript, {"--box"}), device_.root());
  ASSERT_TRUE(boxed.WaitForOutput("screen")) << boxed.OutputSoFar();
  const Finished second = Second(device_.root(), {"--find", "Probe", "Main"});
  EXPECT_EQ(LinesAbout(second.output, {"found", "not found"}), (std::vector<std::string>{"0 not found"}));
  EXPECT_NE(second.errors.find("another start of this device has not opened its window in 5 seconds"),
            std::string::npos)
      << second.errors;
  EXPECT_FALSE(boxed.HasEnded());
}

TEST_F(TwoProcessTest, TheWindowOfAProcessThatHasEndedIsNotFound) {
  Finished first = RunProbe(OnDevice(device_.root(), "key ctrl+q\n", {"--title", "Main"}), device_.root());
  ASSERT_EQ(first.exitCode, 5) << first.errors;
  const Finished second = Second(device_.root(), {"--find", "Probe", "Main"});
  EXPECT_EQ(LinesAbout(second.output, {"found", "not found"}), (std::vector<std::string>{"0 not found"}));
}

TEST_F(TwoProcessTest, TheWindowLeftBehindByAKilledProcessIsIgnoredAndCleared) {
  RunningProbe first(OnDevice(device_.root(), lingeringScript, {"--title", "Main"}), device_.root());
  ASSERT_TRUE(first.WaitForOutput("activate 0")) << first.OutputSoFar();
  first.Kill();
  const Finished found = Second(device_.root(), {"--find", "Probe", "Main"});
  EXPECT_EQ(LinesAbout(found.output, {"found", "not found"}), (std::vector<std::string>{"0 not found"}));
  for (const auto& entry : std::filesystem::directory_iterator(platform::device::RuntimeFolder() / "windows"))
    EXPECT_NE(entry.path().extension(), ".window") << "left behind: " << entry.path();
}

TEST_F(TwoProcessTest, TheSocketsOfKilledProcessesGoWithTheirWindows) {
  const auto channels = platform::device::RuntimeFolder() / "channels";
  for (int start = 0; start < 3; ++start) {
    RunningProbe killed(OnDevice(device_.root(), lingeringScript, {"--title", "Main"}), device_.root());
    ASSERT_TRUE(killed.WaitForOutput("activate 0")) << killed.OutputSoFar();
    killed.Kill();
  }
  ASSERT_FALSE(std::filesystem::is_empty(channels)) << "the killed probes left no socket to clear";
  const Finished found = Second(device_.root(), {"--find", "Probe", "Main"});
  EXPECT_EQ(LinesAbout(found.output, {"found", "not found"}), (std::vector<std::string>{"0 not found"}));
  for (const auto& entry : std::filesystem::directory_iterator(channels)) ADD_FAILURE() << "left behind: " << entry.path();
}

// The run-time folder of another device, after a probe of it has run: it goes with the next
// start of any device once its device folder is gone and no process uses it.
struct OtherRuntimeFolderCase {
  const char* name;
  bool deviceRemoved;
  bool stillRunning;
  bool expectedGone;
};

void PrintTo(const OtherRuntimeFolderCase& folder, std::ostream* out) { *out << folder.name; }

class OtherRuntimeFolderTest : public TwoProcessTest, public ::testing::WithParamInterface<OtherRuntimeFolderCase> {};

TEST_P(OtherRuntimeFolderTest, GoesOnlyWhenItsDeviceHasGoneAndNoProcessUsesIt) {
  const OtherRuntimeFolderCase& folder = GetParam();
  testing_support::TemporaryDevice other;
  const auto otherRuntime = platform::device::RuntimeFolder();
  std::optional<RunningProbe> running;
  if (folder.stillRunning) {
    running.emplace(OnDevice(other.root(), lingeringScript, {"--title", "Other"}), device_.root());
    ASSERT_TRUE(running->WaitForOutput("activate 0")) << running->OutputSoFar();
  } else {
    ASSERT_EQ(RunProbe(OnDevice(other.root(), "key ctrl+q\n", {"--title", "Other"}), device_.root()).exitCode, 5);
  }
  ASSERT_TRUE(std::filesystem::exists(otherRuntime / "start-up.lock"));
  if (folder.deviceRemoved) std::filesystem::remove_all(other.root());

  const Finished next = Second(device_.root(), {"--find", "Probe", "Main"});
  EXPECT_EQ(LinesAbout(next.output, {"not found"}), (std::vector<std::string>{"0 not found"})) << next.errors;
  EXPECT_EQ(!std::filesystem::exists(otherRuntime), folder.expectedGone) << otherRuntime;
  if (running) running->Kill();
  std::error_code ignored;
  std::filesystem::remove_all(otherRuntime, ignored);
}

INSTANTIATE_TEST_SUITE_P(Folders, OtherRuntimeFolderTest,
                         ::testing::Values(OtherRuntimeFolderCase{"OfARemovedDevice", true, false, true},
                                           OtherRuntimeFolderCase{"OfADeviceThatIsStillThere", false, false, false},
                                           OtherRuntimeFolderCase{"OfARemovedDeviceInUse", true, true, false}),
                         [](const auto& info) { return info.param.name; });

// A run-time folder that a start was removing when it was killed is removed by the next start;
// one that a living process is removing is left to it.
TEST_F(TwoProcessTest, AFolderLeftHalfRemovedByAKilledStartGoesWithTheNextStart) {
  platform::device::SetRoot(device_.root());
  const auto parent = platform::device::RuntimeFolder().parent_path();
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const auto leftByTheEnded = parent / (".removing-trellin-stale-" + std::to_string(ended));
  const auto beingRemoved = parent / (".removing-trellin-stale-" + std::to_string(getpid()));
  for (const auto& folder : {leftByTheEnded, beingRemoved}) {
    std::filesystem::create_directories(folder / "channels");
    std::ofstream(folder / "programs.lock").flush();
    std::ofstream(folder / platform::device::kRuntimeFolderMark).flush();
  }

  const Finished next = Second(device_.root(), {"--find", "Probe", "Main"});
  EXPECT_EQ(LinesAbout(next.output, {"not found"}), (std::vector<std::string>{"0 not found"})) << next.errors;
  EXPECT_FALSE(std::filesystem::exists(leftByTheEnded));
  EXPECT_TRUE(std::filesystem::exists(beingRemoved / "programs.lock"));
  std::filesystem::remove_all(beingRemoved);
}

}  // namespace
}  // namespace headless_tests
