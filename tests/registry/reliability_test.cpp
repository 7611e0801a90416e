// The registry shared by processes and threads: killed writers, concurrent writers, others' writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include "registry/reg_file.h"
#include "registry_test_helpers.h"
#include "temporary_device.h"

namespace {

using namespace registry_testing;

// TRELLIN_TEST_SEED=N repeats a run.
unsigned TestSeed() {
  // An unset or empty variable takes a random seed, and text that is not a number gives 0, as
  // strtoul does.
  const char* given = std::getenv("TRELLIN_TEST_SEED");
  unsigned seed = given && *given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  std::cout << "seed " << seed << " (TRELLIN_TEST_SEED=" << seed << " repeats this run)" << std::endl;
  return seed;
}

// Parses the hive text itself instead of asking the registry, so the answer is what a killed
// writer left on disk. A missing key, a missing value or one that is not 4 bytes long reads as 0,
// which the caller's check for a growing counter then rejects.
DWORD ReadCounter(const std::string& hive) {
  auto parsed = platform::registry::ParseRegFile(hive);
  if (!std::holds_alternative<platform::registry::RegDocument>(parsed)) {
    ADD_FAILURE() << "unparsable hive, line " << std::get<platform::registry::RegParseError>(parsed).line << ":\n"
                  << hive;
    return 0;
  }
  platform::registry::Key tree;
  platform::registry::ApplyRegDocument(std::get<platform::registry::RegDocument>(parsed),
                                       platform::registry::Root::CurrentUser, tree);
  const platform::registry::Key* game = platform::registry::FindKey(tree, {u"Software", u"orvex", u"Glimmerfold", u"Trellin"});
  const platform::registry::Value* counter = game ? game->FindValue(u"Counter") : nullptr;
  if (!counter || counter->data.size() != 4) return 0;
  DWORD number = 0;
  // The bytes are taken in the host's order, which agrees with DwordData's low byte first on a
  // little-endian machine.
  std::memcpy(&number, counter->data.data(), 4);
  return number;
}

// Counts up for ever, one flushed change after another, with a text that changes the hive's size.
// Says so on `written` after the first flush, so a slow start (sanitizers, a busy machine) is not
// mistaken for a kill in the middle of a write.
[[noreturn]] void WriteForEver(int written) {
  HKEY key = OpenTestKey();
  DWORD counter = 0;
  DWORD size = sizeof counter;
  // Goes on from the stored counter, so that each new writer passes the one killed before it. On a
  // fresh device there is no value and the count starts from 0.
  RegQueryValueExW(key, u"Counter", nullptr, nullptr, reinterpret_cast<LPBYTE>(&counter), &size);
  while (true) {
    ++counter;
    SetValue(key, u"Counter", REG_DWORD, DwordData(counter));
    // The length runs from 0 to 49 characters and then drops back: counter 49 writes 49 of them,
    // counter 50 none. The hive therefore shrinks as well as grows between flushes.
    SetValue(key, u"Text", REG_SZ, StringData(std::u16string(counter % 50, u'x')));
    RegFlushKey(key);
    // Reported only after a flush, so the parent knows that at least one higher counter was handed
    // to the disk before it kills. Setting the descriptor to -1 makes this happen once.
    if (written >= 0) {
      if (write(written, "w", 1) != 1) _exit(3);
      close(written);
      written = -1;
    }
  }
}

// Starts 200 writers one after another, kills each at a random moment and reads the hive file
// after every kill. This process opens no key until the loop is over, so what it then reads
// through the registry is the writers' work and not something it remembered.
TEST(KilledWriter, NeverLeavesATornOrUnreadableHive) {
  unsigned seed = TestSeed();
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> killAfterMicroseconds(0, 4000);
  testing_support::TemporaryDevice device;
  DWORD lastCounter = 0;
  for (int kill = 0; kill < 200; ++kill) {
    int written[2];
    ASSERT_EQ(pipe(written), 0);
    pid_t writer = fork();
    if (writer == 0) {
      close(written[0]);
      WriteForEver(written[1]);
    }
    // The parent's copy of the write end must be closed before the read. Otherwise a writer that
    // died early would leave the pipe open, and the read would wait for ever instead of returning
    // 0.
    close(written[1]);
    char first = 0;
    const ssize_t got = read(written[0], &first, 1);
    close(written[0]);
    if (got == 1) {
      // At most 4000 microseconds, which is 4,000,000 nanoseconds and well below the full second
      // that the nanosecond field may not reach.
      timespec pause{0, killAfterMicroseconds(random) * 1000};
      nanosleep(&pause, nullptr);
    }
    // Killed whatever the read gave, so no writer outlives the test.
    ::kill(writer, SIGKILL);
    // Waits until the writer is really gone, so the hive is not read while it can still change,
    // and no zombie is left behind.
    waitpid(writer, nullptr, 0);
    ASSERT_EQ(got, 1) << "the writer died before its first write; kill " << kill;

    DWORD counter = ReadCounter(ReadFileBytes(CurrentUserHive()));
    // Strictly greater, because each writer starts from the counter on disk and flushes at least
    // one step before it can be killed. An equal counter would mean that a flushed change was
    // lost.
    ASSERT_GT(counter, lastCounter) << "kill " << kill << ", seed " << seed;
    lastCounter = counter;
  }
  std::vector<std::string> files = RegistryFolderFiles();
  EXPECT_EQ(std::count_if(files.begin(), files.end(),
                          [](const std::string& name) { return name.find(".unreadable-") != std::string::npos; }),
            0);
  // This process sees the last counter too, and its next write clears what the kills left.
  HKEY key = OpenTestKey();
  EXPECT_EQ(QueryValue(key, u"Counter"), DwordData(lastCounter));
  ASSERT_EQ(SetValue(key, u"Counter", REG_DWORD, DwordData(0)), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  files = RegistryFolderFiles();
  EXPECT_EQ(std::count_if(files.begin(), files.end(),
                          [](const std::string& name) { return name.find(".tmp-") != std::string::npos; }),
            0);
  RegCloseKey(key);
}

constexpr int kValuesPerWriter = 30;

// Writer u'A' with index 12 gives "A12". Different writer letters give names that never collide,
// so a missing value tells whose write was lost.
std::u16string ValueName(char16_t writer, int index) {
  std::u16string name(1, writer);
  for (char c : std::to_string(index)) name += static_cast<char16_t>(c);
  return name;
}

// Two processes write to one shared key under different names, and each also to a subkey of its
// own. A flush that put back a process's own older view of the hive would drop the other's values,
// and the reads at the end would miss them.
TEST(ConcurrentWriters, InTwoProcessesLoseNothing) {
  testing_support::TemporaryDevice device;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> writers;
  for (char16_t writer : {u'A', u'B'}) {
    pid_t child = fork();
    if (child == 0) {
      close(start[1]);
      char go;
      // Blocks until the parent writes. Each child takes one byte, so the two bytes sent release
      // both.
      if (read(start[0], &go, 1) != 1) _exit(2);
      HKEY key = OpenTestKey();
      HKEY own = OpenTestKey(KEY_ALL_ACCESS, (std::u16string(kTestKey) + u"\\" + writer).c_str());
      int failures = 0;
      for (int i = 0; i < kValuesPerWriter; ++i) {
        failures += SetValue(key, ValueName(writer, i).c_str(), REG_DWORD, DwordData(static_cast<DWORD>(i))) != ERROR_SUCCESS;
        failures += SetValue(own, u"Last", REG_DWORD, DwordData(static_cast<DWORD>(i))) != ERROR_SUCCESS;
        failures += RegFlushKey(key) != ERROR_SUCCESS;
        failures += RegFlushKey(own) != ERROR_SUCCESS;
      }
      failures += RegCloseKey(key) != ERROR_SUCCESS;
      failures += RegCloseKey(own) != ERROR_SUCCESS;
      // The count is folded into 0 or 1, which keeps exit code 2 for a child that never got its
      // start byte.
      _exit(failures == 0 ? 0 : 1);
    }
    writers.push_back(child);
  }
  close(start[0]);
  // Sent only after both children exist, so that their writes overlap instead of the first child
  // finishing before the second is forked.
  ASSERT_EQ(write(start[1], "gg", 2), 2);
  close(start[1]);
  for (pid_t writer : writers) {
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
  }

  HKEY key = OpenTestKey();
  for (char16_t writer : {u'A', u'B'}) {
    for (int i = 0; i < kValuesPerWriter; ++i)
      EXPECT_EQ(QueryValue(key, ValueName(writer, i).c_str()), DwordData(static_cast<DWORD>(i)))
          << static_cast<char>(writer) << i;
    HKEY own = nullptr;
    ASSERT_EQ(RegOpenKeyExW(key, std::u16string(1, writer).c_str(), 0, KEY_READ, &own), ERROR_SUCCESS);
    // The last index written is 29, so an older number here would mean that a later write to the
    // subkey was lost.
    EXPECT_EQ(QueryValue(own, u"Last"), DwordData(kValuesPerWriter - 1));
    RegCloseKey(own);
  }
  RegCloseKey(key);
}

// One step another process takes, and what this process must then see.
struct OtherProcessStep {
  const char* name;
  // Runs in a child process and comes back as an exit code, so the parent can tell success from
  // failure but not rely on the exact error number.
  std::function<LONG()> step;
  // The result of a query through the key this process opened before the first step.
  LONG expectedQuery;
  std::vector<BYTE> expectedData;
};

TEST(OtherProcess, WritesAreSeenByThisProcess) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey(KEY_READ);
  LONG result = ERROR_SUCCESS;
  // Looks the value up before anyone has written it, so this process has already read the registry
  // once and must notice each later change.
  QueryValue(key, u"EventChanged", &result);
  ASSERT_EQ(result, ERROR_FILE_NOT_FOUND);

  auto setCounter = [](DWORD number) {
    return [number] {
      HKEY own = OpenTestKey();
      LONG result = SetValue(own, u"EventChanged", REG_DWORD, DwordData(number));
      return result != ERROR_SUCCESS ? result : RegCloseKey(own);
    };
  };
  // The steps build on one another and must stay in this order. Replacing one DWORD by another
  // need not change the hive's length, so a change judged by file size alone could be missed.
  // After the last step the open key must answer that it was deleted, not merely that the value is
  // missing.
  const OtherProcessStep steps[] = {
      {"first write", setCounter(1), ERROR_SUCCESS, DwordData(1)},
      {"second write", setCounter(2), ERROR_SUCCESS, DwordData(2)},
      {"same size again", setCounter(3), ERROR_SUCCESS, DwordData(3)},
      {"value deleted",
       [] {
         HKEY own = OpenTestKey();
         LONG result = RegDeleteValueW(own, u"EventChanged");
         return result != ERROR_SUCCESS ? result : RegCloseKey(own);
       },
       ERROR_FILE_NOT_FOUND, {}},
      {"written again", setCounter(4), ERROR_SUCCESS, DwordData(4)},
      {"key deleted", [] { return RegDeleteKeyW(HKEY_CURRENT_USER, kTestKey); }, ERROR_KEY_DELETED, {}},
  };
  for (const OtherProcessStep& step : steps) {
    ASSERT_EQ(RunInChildProcess([&] { return static_cast<int>(step.step()); }), 0) << step.name;
    LONG seen = ERROR_SUCCESS;
    std::vector<BYTE> data = QueryValue(key, u"EventChanged", &seen);
    EXPECT_EQ(seen, step.expectedQuery) << step.name;
    EXPECT_EQ(data, step.expectedData) << step.name;
  }
  RegCloseKey(key);
}

TEST(Threads, ShareTheRegistryWithAPollingReader) {
  testing_support::TemporaryDevice device;
  constexpr int kThreads = 6;
  constexpr int kWritesEach = 15;
  HKEY watched = OpenTestKey();
  // Stored before the poller starts, since the poller counts every failed query, including one for
  // a value not there yet.
  ASSERT_EQ(SetValue(watched, u"Watched", REG_DWORD, DwordData(0)), ERROR_SUCCESS);

  std::atomic<bool> writing = true;
  std::atomic<int> pollFailures = 0;
  std::thread poller([&] {
    HKEY key = OpenTestKey(KEY_READ);
    while (writing) {
      DWORD number = 0;
      DWORD size = sizeof number;
      if (RegQueryValueExW(key, u"Watched", nullptr, nullptr, reinterpret_cast<LPBYTE>(&number), &size) != ERROR_SUCCESS)
        ++pollFailures;
    }
    RegCloseKey(key);
  });
  std::vector<std::thread> writers;
  std::atomic<int> writeFailures = 0;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop changes it while the threads run.
    // The rest is captured by reference and outlives them, as they are joined below.
    writers.emplace_back([&, t] {
      HKEY key = OpenTestKey();
      for (int i = 0; i < kWritesEach; ++i) {
        std::u16string name = ValueName(static_cast<char16_t>(u'a' + t), i);
        // The name belongs to this thread alone (thread 2, index 7 writes "c7"), so reading back
        // anything but its own number is a failure whatever the others do.
        if (SetValue(key, name.c_str(), REG_DWORD, DwordData(static_cast<DWORD>(i))) != ERROR_SUCCESS ||
            QueryValue(key, name.c_str()) != DwordData(static_cast<DWORD>(i)))
          ++writeFailures;
        // All writers overwrite this one value, so its final number depends on timing and is not
        // checked.
        SetValue(key, u"Watched", REG_DWORD, DwordData(static_cast<DWORD>(i)));
      }
      RegCloseKey(key);
    });
  }
  for (std::thread& writer : writers) writer.join();
  // Cleared only after the writers are joined, so polling covers all their writes, and before
  // joining the poller, whose loop would otherwise never end.
  writing = false;
  poller.join();

  EXPECT_EQ(writeFailures, 0);
  EXPECT_EQ(pollFailures, 0);
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kWritesEach; ++i)
      EXPECT_EQ(QueryValue(watched, ValueName(static_cast<char16_t>(u'a' + t), i).c_str()), DwordData(static_cast<DWORD>(i)));
  RegCloseKey(watched);
}

}  // namespace
