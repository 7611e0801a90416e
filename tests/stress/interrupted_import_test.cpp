// reg import of a file that changes both hives, ended at random moments by Ctrl-C, SIGTERM or a
// kill: the hives are never left one new and one old once the registry is next used, and the
// next use completes or drops what the import left.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "program_run.h"
#include "stored_hives.h"
#include "temporary_device.h"

namespace stress {
namespace {

using platform::registry::Root;
using Clock = std::chrono::steady_clock;

// A sanitizer build runs the tool many times slower, so it signals fewer imports.
constexpr int KILLED_IMPORTS = TRELLIN_KILLED_IMPORTS;
constexpr int VALUES_PER_HIVE = 5000;

// A .reg file setting every value of one key in both hives to `mark`.
std::string MarkedImport(const std::string& mark) {
  std::string text = "Windows Registry Editor Version 5.00\n";
  for (const char* root : {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"}) {
    text += "\n[" + std::string(root) + "\\Software\\Bulk]\n";
    for (int i = 0; i < VALUES_PER_HIVE; ++i) text += "\"v" + std::to_string(i) + "\"=\"" + mark + "\"\n";
  }
  return text;
}

// An ASCII REG_SZ as StoredValues shows it: UTF-16LE with its terminator, in hex.
std::string StoredText(const std::string& text) {
  std::string shown = "type 1:";
  char unit[8];
  for (const char c : text) {
    std::snprintf(unit, sizeof unit, "%02x00", static_cast<unsigned char>(c));
    shown += unit;
  }
  return shown + "0000";
}

// "old" or "new" when every value of the hive's key holds it, else what the hive holds instead.
std::string MarkOf(const std::filesystem::path& device, Root root) {
  const auto values = StoredValues(device, root, u"Software\\Bulk");
  if (values.size() != VALUES_PER_HIVE) return std::to_string(values.size()) + " values";
  for (const std::string mark : {"old", "new"}) {
    bool all = true;
    for (const auto& [name, value] : values) all = all && value == StoredText(mark);
    if (all) return mark;
  }
  return "a mixture";
}

const testing_support::ChildOptions kNoInput{.input = testing_support::ChildOptions::Input::Nothing};

std::vector<std::string> RegCommand(const std::filesystem::path& device, const std::vector<std::string>& words) {
  std::vector<std::string> command{(testing_support::BuildFolder() / "bin" / "reg").string(), "--device", device.string()};
  command.insert(command.end(), words.begin(), words.end());
  return command;
}

testing_support::ChildEnd Reg(const std::filesystem::path& device, const std::vector<std::string>& words) {
  return testing_support::RunToEnd(RegCommand(device, words), kNoInput);
}

unsigned Seed() {
  if (const char* seed = std::getenv("TRELLIN_STRESS_SEED")) return static_cast<unsigned>(std::stoul(seed));
  return std::random_device{}();
}

struct Interruption {
  const char* name;
  int signal;
};

void PrintTo(const Interruption& interruption, std::ostream* out) { *out << interruption.name; }

class InterruptedImportTest : public testing::TestWithParam<Interruption> {};

TEST_P(InterruptedImportTest, LeavesBothHivesOldOrBothNewOnceTheRegistryIsNextUsed) {
  DeviceFolder device, work;
  const auto oldFile = WriteTextFile(work.path() / "old.reg", MarkedImport("old"));
  const auto newFile = WriteTextFile(work.path() / "new.reg", MarkedImport("new"));
  ASSERT_EQ(Reg(device.path(), {"import", oldFile.string()}).exitCode, 0);
  const auto started = Clock::now();
  ASSERT_EQ(Reg(device.path(), {"import", newFile.string()}).exitCode, 0);
  const auto importTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);

  const unsigned seed = Seed();
  std::mt19937 random(seed);
  // A quarter beyond the import's time, so that some signals come once it has changed both hives
  // even when it runs slower than it did here.
  std::uniform_int_distribution<long long> signalAfter(0, importTime.count() * 5 / 4);
  std::cout << "seed " << seed << " (TRELLIN_STRESS_SEED), a whole import takes " << importTime.count() << " us\n";

  int endedOld = 0, endedNew = 0, completedByTheNextUse = 0;
  for (int run = 0; run < KILLED_IMPORTS; ++run) {
    ASSERT_EQ(Reg(device.path(), {"import", oldFile.string()}).exitCode, 0);
    const auto delay = std::chrono::microseconds(signalAfter(random));
    {
      testing_support::ChildProcess import(RegCommand(device.path(), {"import", newFile.string()}), kNoInput);
      std::this_thread::sleep_for(delay);
      kill(import.Id(), GetParam().signal);
      import.Wait();
    }
    const std::string where = "run " + std::to_string(run) + ", signalled after " + std::to_string(delay.count()) + " us";
    const bool decided = std::filesystem::exists(device.path() / "Registry" / "decided-change");
    if (!decided) {
      ASSERT_EQ(MarkOf(device.path(), Root::CurrentUser), MarkOf(device.path(), Root::LocalMachine))
          << where << ": the hives differ and no decided change is left to complete them";
    }

    // The next use of the registry, a query.
    const auto next = Reg(device.path(), {"query", "HKLM\\Software\\Bulk", "/v", "v0"});
    ASSERT_EQ(next.exitCode, 0) << where << ": " << next.errors;
    const std::string mark = MarkOf(device.path(), Root::CurrentUser);
    ASSERT_TRUE(mark == "old" || mark == "new") << where << ": HKCU holds " << mark;
    ASSERT_EQ(MarkOf(device.path(), Root::LocalMachine), mark) << where;
    ASSERT_FALSE(std::filesystem::exists(device.path() / "Registry" / "decided-change")) << where;
    ++(mark == "old" ? endedOld : endedNew);
    completedByTheNextUse += decided;
  }
  // A later change drops whatever the interrupted imports left beside the hives, even one that
  // changes nothing.
  ASSERT_EQ(Reg(device.path(), {"import", oldFile.string()}).exitCode, 0);
  for (const auto& entry : std::filesystem::directory_iterator(device.path() / "Registry"))
    EXPECT_TRUE(entry.path().extension() == ".reg" || entry.path().extension() == ".lock") << entry.path();

  std::cout << "imports ending old: " << endedOld << ", new: " << endedNew
            << ", of them completed by the next use: " << completedByTheNextUse << "\n";
  // The signals fell before the import's end and after its change, not only on one side.
  EXPECT_GT(endedOld, 0);
  EXPECT_GT(endedNew, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedImportTest,
                         testing::Values(Interruption{"ctrl_c", SIGINT}, Interruption{"sigterm", SIGTERM},
                                         Interruption{"kill", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stress
