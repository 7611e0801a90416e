// The program killed at random moments while it saves game after game, alone and while the
// sensor service writes too: the hives always parse, and the saved game is always one whole save.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "stored_hives.h"

namespace stress {
namespace {

using platform::registry::Root;
using Clock = std::chrono::steady_clock;

// Cells taken in turn, O first, with no line among them: each save differs from the one before
// in one cell only, so any hive that is not torn holds exactly one of the saves.
constexpr int MOVES[] = {0, 1, 2, 4, 3, 5, 7, 6};
// Hundreds of kills in all; a sanitizer build draws each frame many times slower, so it kills
// fewer runs to stay within the same minute.
constexpr int KILLED_RUNS = TRELLIN_KILLED_RUNS;

std::string CellCentre(int cell) {
  return std::to_string(80 + 160 * (cell % 3)) + " " + std::to_string(100 + 160 * (cell / 3));
}

// "New game", then for each move: the mark, the SAVE tab, "Save game?", the HOME tab; with
// `tilts`, the phone is tilted after every save, so the service writes its hive meanwhile.
std::string SavingScript(bool tilts) {
  std::string script = "down 240 290\nup 240 290\n";
  for (const int cell : MOVES) {
    script += "down " + CellCentre(cell) + "\nup " + CellCentre(cell) + "\n";
    script += "down 300 600\nup 300 600\ndown 240 190\nup 240 190\ndown 60 600\nup 60 600\n";
    script += tilts ? "tilt\n" : "sleep 2\n";
  }
  return script + "up 240 20\n";
}

// The stored game after `moves` saves, as StoredValues gives it.
std::map<std::u16string, std::string> SavedGame(int moves) {
  std::map<std::u16string, std::string> values;
  for (int cell = 0; cell < 9; ++cell) values[std::u16string(1, static_cast<char16_t>(u'0' + cell))] = "type 4:00000000";
  for (int move = 0; move < moves; ++move)
    values[std::u16string(1, static_cast<char16_t>(u'0' + MOVES[move]))] = move % 2 == 0 ? "type 4:01000000" : "type 4:02000000";
  values[u"Player1"] = values[u"Player2"] = "type 4:00000000";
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
  for (int moves = 0; moves <= static_cast<int>(std::size(MOVES)); ++moves)
    if (values == SavedGame(moves)) return moves;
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

class CrashSafetyTest : public ::testing::TestWithParam<KillCase> {};

TEST_P(CrashSafetyTest, EveryKillLeavesParsingHivesHoldingOneWholeSave) {
  const bool service = GetParam().withSensorService;
  DeviceFolder device, work;
  const auto script = WriteTextFile(work.path() / "saves.txt", SavingScript(service));
  const auto errors = work.path() / "errors.txt";

  // Runs left alone save every move; the first also equips the device, the second shows how
  // long a run takes.
  std::chrono::microseconds runTime{};
  for (int whole = 0; whole < 2; ++whole) {
    WriteHive(device.path(), Root::CurrentUser, STORED_BEFORE_ANY_SAVE);
    const auto started = Clock::now();
    const Finished finished = RunningProgram(ProgramPath(), script, device.path(), errors).Wait();
    runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    ASSERT_EQ(finished.exitCode, 0) << finished.errors;
    ASSERT_EQ(SaveHeld(device.path()), static_cast<int>(std::size(MOVES)));
  }

  const unsigned seed = Seed();
  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> killAfter(0, runTime.count());
  std::cout << "seed " << seed << " (TRELLIN_STRESS_SEED), a whole run takes " << runTime.count() << " us\n";

  const auto otherKey = StoredValues(device.path(), Root::CurrentUser, u"Software\\Other");
  ASSERT_FALSE(otherKey.empty());
  std::vector<int> runsEndingAt(std::size(MOVES) + 1, 0);
  for (int run = 0; run < KILLED_RUNS; ++run) {
    WriteHive(device.path(), Root::CurrentUser, STORED_BEFORE_ANY_SAVE);
    const auto delay = std::chrono::microseconds(killAfter(random));
    RunningProgram program(ProgramPath(), script, device.path(), errors);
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
  for (std::size_t saves = 1; saves < std::size(MOVES); ++saves) between += runsEndingAt[saves];
  EXPECT_GT(between, 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, CrashSafetyTest,
                         ::testing::Values(KillCase{"program_saving", false},
                                           KillCase{"program_saving_while_the_sensor_service_writes", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stress
