// The limits a start meets end in one line that names the limit, not an abort or a run without
// end: a script without end, waits beyond a week, a device path too long for the system, too few
// files that may be open. What lies just within each limit still runs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "probe_runner.h"
#include "temporary_device.h"

namespace headless_tests {
namespace {

constexpr std::size_t kLargestScript = std::size_t{16} << 20;
constexpr const char* kDay = "86400000";

class StartLimitsTest : public ::testing::Test {
 protected:
  Finished RunScript(const std::filesystem::path& script, const std::vector<std::string>& runner = {},
                     const std::filesystem::path& device = {}) {
    return RunProbe({"--headless", "--script", script.string(), "--device", (device.empty() ? device_.root() : device).string()},
                    device_.root(), runner);
  }
  std::filesystem::path Script(const std::string& text) { return WriteFile(device_.root() / "script.txt", text); }

  void TearDown() override { testing_support::RemoveRuntimeFolder(device_.root()); }

  testing_support::TemporaryDevice device_;
};

// The run's standard error holds exactly one line, the given one, besides the note a device
// without XDG_RUNTIME_DIR gets.
void ExpectOnlyLine(const Finished& run, const std::string& line) {
  const auto lines = testing_support::LinesWith(
      run.errors, [](const std::string& each) { return each.find("(no XDG_RUNTIME_DIR)") == std::string::npos; });
  EXPECT_EQ(lines, std::vector<std::string>{line}) << run.errors;
}

TEST_F(StartLimitsTest, AScriptWithoutEndIsRefusedAtItsSizeBound) {
  const Finished run = RunScript("/dev/zero");
  EXPECT_EQ(run.exitCode, 2);
  ExpectOnlyLine(run, "trellin: /dev/zero: the script is larger than 16 MiB, the most a script may hold");
  EXPECT_EQ(run.output, "") << "the program ran";
}

TEST_F(StartLimitsTest, AScriptOfTheLargestSizeRunsAndOneByteMoreIsRefused) {
  const std::string start = "key ctrl+q\n#";
  const std::string whole = start + std::string(kLargestScript - start.size() - 1, 'x') + "\n";
  ASSERT_EQ(whole.size(), kLargestScript);
  const Finished largest = RunScript(Script(whole));
  EXPECT_EQ(largest.exitCode, 5) << largest.errors;

  const Finished larger = RunScript(Script(whole + "\n"));
  EXPECT_EQ(larger.exitCode, 2);
  ExpectOnlyLine(larger, "trellin: " + (device_.root() / "script.txt").string() +
                             ": the script is larger than 16 MiB, the most a script may hold");
}

TEST_F(StartLimitsTest, WaitsThatAddUpToMoreThanAWeekAreRefusedAtTheLineThatPassesIt) {
  std::string fiftyDays;
  for (int day = 0; day < 50; ++day) fiftyDays += "wait " + std::string(kDay) + "\n";
  const Finished run = RunScript(Script(fiftyDays));
  EXPECT_EQ(run.exitCode, 2);
  ExpectOnlyLine(run, "trellin: " + (device_.root() / "script.txt").string() +
                          ":8: the script's waits add up to more than 604800000 ms (168 hours), the most virtual "
                          "time a script may take");
  EXPECT_EQ(run.output, "") << "the program ran";
}

// Without a timer nothing falls due on the way, and the clock goes to the end of each wait at once.
TEST_F(StartLimitsTest, WaitsOfADayInAllRunAndTheClockJumpsWhereNothingFallsDue) {
  const Finished run = RunScript(Script("wait 43200000\nwait 43200000\nkey ctrl+q\n"));
  EXPECT_EQ(run.exitCode, 5) << run.errors;
  EXPECT_EQ(LinesAbout(run.output, {"command"}), (std::vector<std::string>{"86400000 command 40000"}));
}

TEST_F(StartLimitsTest, ADevicePathTooLongForTheSystemIsRefusedAndNothingIsMade) {
  std::filesystem::path device = device_.root() / "long";
  while (device.string().size() < 4096) device /= std::string(200, 'd');
  const Finished run = RunScript(Script("key ctrl+q\n"), {}, device);
  EXPECT_EQ(run.exitCode, 1);
  ExpectOnlyLine(run, "trellin: the device folder " + device.string().substr(0, 60) + "... has a path of " +
                          std::to_string(device.string().size()) +
                          " bytes, longer than the 3968 that the system's limit on a path (PATH_MAX, 4096 bytes) "
                          "leaves for a device with its files");
  EXPECT_FALSE(std::filesystem::exists(device_.root() / "long"));
}

struct OpenFileLimit {
  const char* name;
  const char* limit;  // prlimit's --nofile=SOFT:HARD
  int exitCode;
  const char* line;   // the one line on standard error, or none
};

void PrintTo(const OpenFileLimit& limit, std::ostream* out) { *out << limit.name; }

class OpenFileLimitTest : public StartLimitsTest, public ::testing::WithParamInterface<OpenFileLimit> {};

TEST_P(OpenFileLimitTest, EndsInOneLineOrIsRaisedToWhatTheProgramNeeds) {
  const Finished run = RunScript(Script("key ctrl+q\n"), {"/usr/bin/prlimit", std::string("--nofile=") + GetParam().limit, "--"});
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.errors;
  if (GetParam().line != nullptr) {
    ExpectOnlyLine(run, GetParam().line);
  } else {
    EXPECT_EQ(LinesAbout(run.output, {"quit"}), (std::vector<std::string>{"0 quit 5"})) << run.errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, OpenFileLimitTest,
    ::testing::Values(
        OpenFileLimit{"SixAtMost", "6:6", 1,
                      "trellin: the process may have at most 6 files open at once (ulimit -n 6); the program needs 32"},
        OpenFileLimit{"JustTooFew", "31:31", 1,
                      "trellin: the process may have at most 31 files open at once (ulimit -n 31); the program needs 32"},
        OpenFileLimit{"JustEnough", "32:32", 5, nullptr},
        OpenFileLimit{"SixUntilRaised", "6:1024", 5, nullptr}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace headless_tests
