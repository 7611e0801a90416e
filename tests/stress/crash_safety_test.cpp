// The program killed at random moments while it saves game after game, alone and while the
// sensor service writes too: the hives always parse, and the saved game is always one whole save.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "game_script.h"
#include "program_run.h"
#include "stored_hives.h"

namespace stress {
namespace {

using namespace game_script;

using platform::registry::Root;
using Clock = std::chrono::steady_clock;

// The saves, in the order they are made. Every save differs from the one before in all nine cells
// and both scores, so a hive holding a mixture of two saves matches none of them.
constexpr int SAVES = 5;
// Two boards, no line on either, that differ in every cell. 1 is O, 2 is X.
constexpr int BOARD_AFTER_THREE_MOVES[9] = {1, 2, 1, 0, 0, 0, 0, 0, 0};
constexpr int BOARD_AFTER_EIGHT_MOVES[9] = {2, 1, 0, 1, 2, 1, 2, 2, 1};
// Cells tapped from the reset (O to move) to the first board.
constexpr int TO_FIRST_BOARD[] = {0, 1, 2};
// Between saves each player wins one game, then the next board is set out; -1 is "New game".
// From the first board (X to move): O wins down the first column, X wins down the first column
// (X starts), and O, who starts next, sets out the second board.
constexpr int FIRST_TO_SECOND_BOARD[] = {4, 3, 5, 6, -1, 0, 1, 3, 2, 6, -1, 1, 0, 3, 4, 5, 6, 8, 7};
// From the second board (O to move): O wins down the last column, X wins as before, and O sets
// out the first board again.
constexpr int SECOND_TO_FIRST_BOARD[] = {2, -1, 0, 1, 3, 2, 6, -1, 0, 1, 2};
// Hundreds of kills in all; a sanitizer build draws each frame many times slower, so it kills
// fewer runs to stay within the same minute.
constexpr int KILLED_RUNS = TRELLIN_KILLED_RUNS;

template <std::size_t N>
std::string Taps(const int (&cells)[N]) {
  std::string taps;
  for (const int cell : cells) taps += Tap(cell < 0 ? UPPER_BUTTON : CellCentre(cell));
  return taps;
}

// The reset button, then for each save: the taps to its board, the SAVE tab, "Save game?", the
// HOME tab; with `tilts`, the phone is tilted after every save, so the service writes its hive
// meanwhile.
std::string SavingScript(bool tilts) {
  std::string script = Tap(LOWER_BUTTON);
  for (int save = 0; save < SAVES; ++save) {
    if (save == 0)
      script += Taps(TO_FIRST_BOARD);
    else
      script += save % 2 == 1 ? Taps(FIRST_TO_SECOND_BOARD) : Taps(SECOND_TO_FIRST_BOARD);
    script += Tap(TabCentre(2)) + Tap(UPPER_BUTTON) + Tap(TabCentre(0));
    script += tilts ? Tilt() : Sleep(2);
  }
  return script + Up(EXIT_STRIP_MIDDLE);
}

std::string DwordText(int number) {
  char text[32];
  std::snprintf(text, sizeof text, "type 4:%02x%02x%02x%02x", number & 0xFF, (number >> 8) & 0xFF,
                (number >> 16) & 0xFF, (number >> 24) & 0xFF);
  return text;
}

// The stored game after `saves` saves (none: as stored before any), as StoredValues gives it.
std::map<std::u16string, std::string> SavedGame(int saves) {
  const int* board = saves % 2 == 1 ? BOARD_AFTER_THREE_MOVES : BOARD_AFTER_EIGHT_MOVES;
  std::map<std::u16string, std::string> values;
  for (int cell = 0; cell < 9; ++cell)
    values[std::u16string(1, static_cast<char16_t>(u'0' + cell))] = DwordText(saves == 0 ? 0 : board[cell]);
  values[u"Player1"] = values[u"Player2"] = DwordText(saves == 0 ? 0 : saves - 1);
  return values;
}

const std::string STORED_BEFORE_ANY_SAVE =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin]\n"
    "\"0\"=dword:0\n\"1\"=dword:0\n\"2\"=dword:0\n\"3\"=dword:0\n\"4\"=dword:0\n\"5\"=dword:0\n"
    "\"6\"=dword:0\n\"7\"=dword:0\n\"8\"=dword:0\n\"Player1\"=dword:0\n\"Player2\"=dword:0\n"
    "\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Keep\"=\"me\"\n";

// Which save the hive holds, or -1 when it holds none of them whole.
int SaveHeld(const std::filesystem::path& device) {
  const auto values = StoredValues(device, Root::CurrentUser, GAME_KEY);
  for (int saves = 0; saves <= SAVES; ++saves)
    if (values == SavedGame(saves)) return saves;
  return -1;
}

unsigned Seed() {
  if (const char* seed = std::getenv("TRELLIN_STRESS_SEED")) return static_cast<unsigned>(std::stoul(seed));
  return std::random_device{}();
}

// Waits for the service the program starts, so that both can be killed at the same moment.
pid_t AwaitSensorService(const std::filesystem::path& device, Clock::time_point deadline) {
  for (;;) {
    const pid_t service = SensorServiceOf(device);
    if (service > 0 || Clock::now() > deadline) return service;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

struct KillCase {
  const char* name;
  bool withSensorService;
};

void PrintTo(const KillCase& kill, std::ostream* out) { *out << kill.name; }

class CrashSafetyTest : public ::testing::TestWithParam<KillCase> {};

TEST_P(CrashSafetyTest, EachKillLeavesHivesOfWholeSaves) {
  const bool service = GetParam().withSensorService;
  DeviceFolder device, work;
  const auto script = WriteTextFile(work.path() / "saves.txt", SavingScript(service));

  // Runs left alone save every move; the first also equips the device, the second shows how
  // long a run takes.
  std::chrono::microseconds runTime{};
  for (int whole = 0; whole < 2; ++whole) {
    WriteHive(device.path(), Root::CurrentUser, STORED_BEFORE_ANY_SAVE);
    const auto started = Clock::now();
    const Finished finished = RunningProgram(ProgramPath(), script, device.path(), work.path()).Wait();
    runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    ASSERT_EQ(finished.exitCode, 0) << finished.errors;
    ASSERT_EQ(SaveHeld(device.path()), SAVES);
  }

  const unsigned seed = Seed();
  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> killAfter(0, runTime.count());
  std::cout << "seed " << seed << " (TRELLIN_STRESS_SEED), a whole run takes " << runTime.count() << " us\n";

  const auto otherKey = StoredValues(device.path(), Root::CurrentUser, u"Software\\Other");
  ASSERT_FALSE(otherKey.empty());
  std::vector<int> runsEndingAt(SAVES + 1, 0);
  for (int run = 0; run < KILLED_RUNS; ++run) {
    WriteHive(device.path(), Root::CurrentUser, STORED_BEFORE_ANY_SAVE);
    const auto delay = std::chrono::microseconds(killAfter(random));
    RunningProgram program(ProgramPath(), script, device.path(), work.path());
    const auto killAt = Clock::now() + delay;
    const pid_t sensorService = service ? AwaitSensorService(device.path(), killAt) : -1;
    std::this_thread::sleep_until(killAt);
    program.Kill();
    if (sensorService > 0) kill(sensorService, SIGKILL);
    program.Wait();

    const int held = SaveHeld(device.path());
    ASSERT_GE(held, 0) << "run " << run << " killed after " << delay.count() << " us left a torn save";
    ++runsEndingAt[static_cast<std::size_t>(held)];
    ASSERT_EQ(StoredValues(device.path(), Root::CurrentUser, u"Software\\Other"), otherKey);
    // The service's hive parses too (a parse failure is reported by StoredHive).
    StoredHive(device.path(), Root::LocalMachine);
    ASSERT_FALSE(HasFailure()) << "run " << run << " killed after " << delay.count() << " us";
  }
  if (const pid_t left = SensorServiceOf(device.path()); left > 0) kill(left, SIGKILL);

  std::cout << "runs ending with each number of saves:";
  for (const int runs : runsEndingAt) std::cout << " " << runs;
  std::cout << "\n";
  // Kills fell among the saves, not only before the first or after the last.
  int between = 0;
  for (std::size_t saves = 1; saves < SAVES; ++saves) between += runsEndingAt[saves];
  EXPECT_GT(between, 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, CrashSafetyTest,
                         ::testing::Values(KillCase{"program_saving", false},
                                           KillCase{"program_saving_while_the_sensor_service_writes", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stress
