// The headless host end to end: a script's input reaches the probe program as window messages at
// the right virtual times, and scripts that end early or are malformed end the run as they should.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "probe_runner.h"
#include "temporary_device.h"

namespace headless_tests {
namespace {

// Runs the probe program under the headless host with a script written to a temporary device
// folder, then judges the run by its exit code, its error text and the message lines the probe
// logged. The plain tests below call Run with a fixed script, while the parameterised suites
// derive from this fixture and feed it a table of cases. Expected log lines open with the virtual
// time in milliseconds, so they can be compared exactly. Most scripts end with Ctrl+Q, because a
// script that runs out while the program still runs is itself a failure with its own exit code.
class HeadlessRunTest : public ::testing::Test {
 protected:
  // Puts the host's options before "--" and the program's after it. The order matters: the refusal
  // cases rely on an option such as --bogus being read by the host, while --timer or --box must
  // reach the probe's command line.
  Finished Run(const std::string& script, std::vector<std::string> programArguments = {},
               std::vector<std::string> hostOptions = {}) {
    const auto scriptPath = WriteFile(device_.root() / "script.txt", script);
    std::vector<std::string> arguments{"--headless", "--script", scriptPath.string(), "--device",
                                       device_.root().string()};
    arguments.insert(arguments.end(), hostOptions.begin(), hostOptions.end());
    arguments.push_back("--");
    arguments.insert(arguments.end(), programArguments.begin(), programArguments.end());
    return RunProbe(arguments, device_.root());
  }

  // Runs while device_ is still alive, since gtest calls TearDown before the fixture's members are
  // destroyed, so root() can still name the folder.
  void TearDown() override { testing_support::RemoveRuntimeFolder(device_.root()); }

  testing_support::TemporaryDevice device_;
};

// The 30 ms timer goes on through both waits. The second wait ends at 150, exactly when a tick is
// due, and that tick must come before the keys sent at 150. Ctrl+A and Ctrl+Q each show keydown 17
// for the control key and then a command, because the accelerator takes the letter's own keydown;
// plain x has no accelerator and gives keydown 88 and char 120.
TEST_F(HeadlessRunTest, ScriptEventsArriveAsMessagesAtTheirVirtualTimes) {
  const Finished run = Run(
      "# timers tick at 30, 60, 90 during the first wait\n"
      "wait 100\n"
      "down 10 100\n"
      "move 20 110\n"
      "up 20 110\n"
      "wait 50\n"
      "key ctrl+a\n"
      "key x\n"
      "key ctrl+q\n",
      {"--timer", "30"});
  // Code 5 comes from the probe's answer to Ctrl+Q, so it also proves that the script was played
  // to its last line.
  EXPECT_EQ(run.exitCode, 5) << run.errors;
  // The window fills the work area below the 52-pixel taskbar, so screen y 100 is client y 48.
  EXPECT_EQ(LinesAbout(run.output, {"window", "timer", "down", "move", "up", "command", "keydown", "char", "quit"}),
            (std::vector<std::string>{"0 window 0 52 480 640", "30 timer 1", "60 timer 1", "90 timer 1",
                                      "100 down 10 48", "100 move 20 58", "100 up 20 58", "120 timer 1",
                                      "150 timer 1", "150 keydown 17", "150 command 40002", "150 keydown 88",
                                      "150 char 120", "150 keydown 17", "150 command 40000", "150 quit 5"}));
}

// Client y is screen y less the 52-pixel taskbar, and each coordinate is logged as 16 unsigned
// bits. So x -1 reads 65535, y 60 reads 8, and y -3 becomes -55, which reads 65536 - 55 = 65481.
TEST_F(HeadlessRunTest, PointsBeyondTheScreenEdgeArriveAsUnsigned16BitValues) {
  const Finished run = Run("down -1 60\nup 5 -3\nkey ctrl+q\n");
  EXPECT_EQ(run.exitCode, 5) << run.errors;
  EXPECT_EQ(LinesAbout(run.output, {"down", "up"}),
            (std::vector<std::string>{"0 down 65535 8", "0 up 5 65481"}));
}

// The first "activate 1" comes from the window opening, before the script's own two changes.
TEST_F(HeadlessRunTest, FocusChangesArriveAsActivation) {
  const Finished run = Run("deactivate\nactivate\nkey ctrl+q\n");
  EXPECT_EQ(run.exitCode, 5) << run.errors;
  EXPECT_EQ(LinesAbout(run.output, {"activate"}),
            (std::vector<std::string>{"0 activate 1", "0 activate 0", "0 activate 1"}));
}

// A 25 ms timer fires once within the 40 ms wait; its next tick, at 50, lies past the end of the
// script.
TEST_F(HeadlessRunTest, AScriptThatEndsWhileTheProgramRunsEndsTheRunWithCode3) {
  const Finished run = Run("wait 40\n", {"--timer", "25"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.errors.find("script.txt: the script ended while the program still runs"), std::string::npos) << run.errors;
  EXPECT_EQ(LinesAbout(run.output, {"timer"}), (std::vector<std::string>{"25 timer 1"}));
}

// With --box the probe returns 0 from WinMain without opening a window, so the script needs no
// Ctrl+Q and the exit code is 0 rather than 5.
TEST_F(HeadlessRunTest, AMessageBoxWithoutAWindowIsLoggedAndDismissed) {
  const Finished run = Run("dismiss\n", {"--box"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("message box: owner none, title \"Notice\", text \"Nothing is open yet\""),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(LinesAbout(run.output, {"box"}), (std::vector<std::string>{"0 box 1"}));
}

// Width and height differ, so a picture with the two swapped would fail.
TEST_F(HeadlessRunTest, SnapWritesTheScreenAsAPngOfTheScreenSize) {
  const auto picture = device_.root() / "screen.png";
  const Finished run = Run("snap " + picture.string() + "\nkey ctrl+q\n", {}, {"--screen", "320x400"});
  EXPECT_EQ(run.exitCode, 5) << run.errors;
  std::ifstream file(picture, std::ios::binary);
  // 24 bytes reach just past the height: an 8-byte signature, the 4-byte length and 4-byte type of
  // the first chunk, then width at 16 and height at 20, four bytes each.
  std::string header(24, '\0');
  ASSERT_TRUE(file.read(header.data(), 24)) << "no snapshot at " << picture;
  // The signature's first byte is not a letter, so the name starts at index 1.
  EXPECT_EQ(header.substr(1, 3), "PNG");
  // The casts keep bytes of 0x80 and above from being sign-extended where char is signed. Height
  // 400 is stored as 00 00 01 90; without the cast 0x90 would turn into a negative int and swamp
  // the other bytes.
  const auto bigEndian = [&](int at) {
    return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
           (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
  };
  EXPECT_EQ(bigEndian(16), 320);
  EXPECT_EQ(bigEndian(20), 400);
}

// What another user may have put where a snapshot goes, or beside it where the old writer made
// its temporary file: nothing of theirs is written through, and what is not a file is not replaced.
struct PlantedCase {
  const char* name;
  // Makes the thing at `picture` (or beside it) that points at `victim`; returns 0 or an errno.
  int (*plant)(const std::filesystem::path& picture, const std::filesystem::path& victim);
  bool written;  // the snapshot lands at `picture`; otherwise it is refused and `picture` is left as it was
};

// gtest finds this by argument-dependent lookup, so it must stay in the type's namespace; without
// it a failing case would be shown as raw bytes.
void PrintTo(const PlantedCase& planted, std::ostream* out) { *out << planted.name; }

class PlantedSnapTest : public HeadlessRunTest, public ::testing::WithParamInterface<PlantedCase> {};

// Uses lstat so that a symbolic link is reported as a link and not as the file it points at.
// Returns 0, which matches no file kind, when the path cannot be examined, for instance when
// nothing is there.
mode_t KindOf(const std::filesystem::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A refused snapshot does not stop the script: Ctrl+Q on the second line still reaches the probe,
// so exit code 5 is expected in every case.
TEST_P(PlantedSnapTest, NeverWritesThroughAndNeverReplacesWhatIsNotAFile) {
  const auto picture = device_.root() / "screen.png";
  const auto victim = device_.root() / "victim.txt";
  WriteFile(victim, "the victim's own file\n");
  const int planted = GetParam().plant(picture, victim);
  // Skips only for the missing privilege; another errno fails the test at the next line.
  if (planted == EPERM) GTEST_SKIP() << "making a device node needs root";
  ASSERT_EQ(planted, 0) << std::strerror(planted);
  // Taken before the run so that the refused cases can show the thing at the path is still of the
  // same kind.
  const mode_t kindBefore = KindOf(picture);

  const Finished run = Run("snap " + picture.string() + "\nkey ctrl+q\n");
  EXPECT_EQ(run.exitCode, 5) << run.errors;

  std::ifstream victimFile(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victimFile), {}), "the victim's own file\n");
  // The picture is opened only where a regular file is expected. Opening the planted FIFO for
  // reading would block, as nothing writes to it.
  if (GetParam().written) {
    // KindOf does not follow links, so this fails if the planted link is still in place.
    EXPECT_EQ(KindOf(picture), S_IFREG);
    std::ifstream file(picture, std::ios::binary);
    std::string header(4, '\0');
    ASSERT_TRUE(file.read(header.data(), 4)) << "no snapshot at " << picture;
    EXPECT_EQ(header.substr(1, 3), "PNG");
    EXPECT_EQ(run.errors.find("cannot write the snapshot"), std::string::npos) << run.errors;
  } else {
    EXPECT_EQ(KindOf(picture), kindBefore);
    EXPECT_NE(run.errors.find("script.txt:1: cannot write the snapshot " + picture.string() + ": it is not a regular file"),
              std::string::npos)
        << run.errors;
  }
  // Holds for written and refused snapshots alike: no temporary file may stay behind in the device
  // folder.
  for (const auto& entry : std::filesystem::directory_iterator(device_.root()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

// Leaves the picture's own path empty and puts the link at its name plus ".partial", so the
// snapshot is expected to succeed with the victim unchanged.
int PlantLinkBeside(const std::filesystem::path& picture, const std::filesystem::path& victim) {
  return symlink(victim.c_str(), (picture.string() + ".partial").c_str()) == 0 ? 0 : errno;
}
int PlantLinkInPlace(const std::filesystem::path& picture, const std::filesystem::path& victim) {
  return symlink(victim.c_str(), picture.c_str()) == 0 ? 0 : errno;
}
// The victim is unused, since a FIFO points at nothing; the parameter keeps the signature that
// PlantedCase::plant needs.
int PlantFifo(const std::filesystem::path& picture, const std::filesystem::path&) {
  return mkfifo(picture.c_str(), 0600) == 0 ? 0 : errno;
}
int PlantDeviceNode(const std::filesystem::path& picture, const std::filesystem::path&) {
  // The system's null device, made anew in the test's own folder.
  return mknod(picture.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0 ? 0 : errno;
}

// The last argument turns each case's name into the end of its test name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Planted, PlantedSnapTest,
    ::testing::Values(PlantedCase{"LinkBesideIt", PlantLinkBeside, true},
                      PlantedCase{"LinkInItsPlace", PlantLinkInPlace, true},
                      PlantedCase{"Fifo", PlantFifo, false}, PlantedCase{"DeviceNode", PlantDeviceNode, false}),
    [](const ::testing::TestParamInfo<PlantedCase>& info) { return std::string(info.param.name); });

// The screen size reaches the program's static initialisers, which run before WinMain.
struct ScreenCase {
  const char* name;
  std::vector<std::string> hostOptions;
  std::string expected;
};

void PrintTo(const ScreenCase& screenCase, std::ostream* out) { *out << screenCase.name; }

class ScreenSizeTest : public HeadlessRunTest, public ::testing::WithParamInterface<ScreenCase> {};

// The probe stores the size in namespace-scope constants and logs them first thing in WinMain, so
// a size set only after static initialisation would show up as a wrong line here.
TEST_P(ScreenSizeTest, StaticInitialisersSeeTheScreenSize) {
  const Finished run = Run("key ctrl+q\n", {}, GetParam().hostOptions);
  EXPECT_EQ(run.exitCode, 5) << run.errors;
  EXPECT_EQ(LinesAbout(run.output, {"screen"}), (std::vector<std::string>{"0 screen " + GetParam().expected}));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeTest,
                         ::testing::Values(ScreenCase{"Default", {}, "480x640"},
                                           ScreenCase{"Given", {"--screen", "320x480"}, "320x480"},
                                           ScreenCase{"Landscape", {"--screen", "640x480"}, "640x480"}),
                         [](const auto& info) { return info.param.name; });

// Scripts and options that are refused before anything runs.
struct RefusedCase {
  const char* name;
  std::string script;
  std::vector<std::string> hostOptions;
  // Matched as a fragment of the error output, so a case may give just the start of a longer
  // message.
  std::string expectedMessage;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }

class RefusedRunTest : public HeadlessRunTest, public ::testing::WithParamInterface<RefusedCase> {};

// The probe logs its screen size as soon as WinMain starts, so empty output shows that it never
// got there.
TEST_P(RefusedRunTest, IsRefusedWithWhereAndWhatBeforeAnythingRuns) {
  const Finished run = Run(GetParam().script, {}, GetParam().hostOptions);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find(GetParam().expectedMessage), std::string::npos) << run.errors;
  EXPECT_EQ(run.output, "") << "the program ran";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedRunTest,
    ::testing::Values(
        RefusedCase{"MissingCoordinate", "wait 10\n# a comment\ndown 10\n", {},
                    "script.txt:3: expected \"down X Y\", got \"down 10\""},
        RefusedCase{"UnknownCommand", "jump 1 2\n", {}, "script.txt:1: unknown command \"jump\"; expected one of down"},
        RefusedCase{"NegativeWait", "\n\nwait -5\n", {}, "script.txt:3: expected \"wait MS\""},
        RefusedCase{"NotANumber", "move 1 two\n", {}, "script.txt:1: expected \"move X Y\""},
        RefusedCase{"UnknownKey", "key ctrl+\n", {}, "script.txt:1: expected \"key KEYS"},
        RefusedCase{"SnapWithoutPath", "snap\n", {}, "script.txt:1: expected \"snap PATH\""},
        RefusedCase{"ExtraWord", "dismiss now\n", {}, "script.txt:1: expected \"dismiss\""},
        RefusedCase{"BadScreen", "wait 1\n", {"--screen", "0x640"}, "--screen takes WxH"},
        RefusedCase{"ScreenWithoutHeight", "wait 1\n", {"--screen", "480"}, "--screen takes WxH"},
        // A mistyped option is not handed to the program as its command line.
        RefusedCase{"UnknownOption", "wait 1\n", {"--bogus"}, "unknown option --bogus"},
        RefusedCase{"UnknownShortOption", "wait 1\n", {"-x"}, "unknown option -x"},
        RefusedCase{"UnknownOptionAmongKnownOnes", "wait 1\n", {"--screen", "320x480", "--titel", "Main"},
                    "unknown option --titel"},
        // A headless run has no window whose session to record.
        RefusedCase{"RecordWithHeadless", "wait 1\n", {"--record", "session.txt"}, "--record FILE records a desktop window"}),
    [](const auto& info) { return info.param.name; });

TEST(StartOptionsTest, HelpAndVersionNameTheProgramOnStandardOutput) {
  testing_support::TemporaryDevice device;
  const Finished help = RunProbe({"--help"}, device.root());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("trellin --headless --script FILE"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("wait MS"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("[--record FILE]"), std::string::npos) << help.output;
  const Finished version = RunProbe({"--version"}, device.root());
  EXPECT_EQ(version.exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // output begins with the name.
  EXPECT_EQ(version.output.rfind("trellin ", 0), 0u) << version.output;
}

// Calls RunProbe directly because the fixture's Run creates the script file first, and here it
// must not exist.
TEST(StartOptionsTest, AScriptFileThatCannotBeReadIsRefused) {
  testing_support::TemporaryDevice device;
  const Finished run = RunProbe({"--headless", "--script", (device.root() / "missing.txt").string()}, device.root());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("missing.txt: cannot read the script"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace headless_tests
