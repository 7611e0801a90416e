// The other processes of a device, natively: processes forked from the test and threads. A holder
// of a lock is waited for, one killed lets go, and a wake from another process reaches a sleeper.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "folder_handle.h"
#include "forked_child.h"
#include "os/file_lock.h"
#include "os/shared_memory.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::os::FileLock;
using platform::os::SharedWords;
using platform::os::SleepWhileEqual;
using Mode = FileLock::Mode;

TEST(FileLock, AcquireWaitsUntilTheHolderLetsGo) {
  testing_support::TemporaryFolder folder("os-lock");
  const fs::path file = folder.path() / "hive.lock";
  auto holder = FileLock::Acquire(file, Mode::Exclusive);
  ASSERT_TRUE(holder);
  std::atomic<bool> letGo = false;
  std::atomic<bool> heldBeforeLetGo = false;
  std::thread waiter([&] {
    auto lock = FileLock::Acquire(file, Mode::Exclusive);
    heldBeforeLetGo = lock.has_value() && !letGo;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  letGo = true;
  holder.reset();
  waiter.join();
  EXPECT_FALSE(heldBeforeLetGo);
  EXPECT_TRUE(FileLock::TryAcquire(file, Mode::Exclusive));
}

// A process killed while it holds a lock never keeps it: the lock goes with its open file.
TEST(FileLock, AHolderWhoseProcessIsKilledLetsGo) {
  testing_support::TemporaryFolder folder("os-lock");
  const fs::path file = folder.path() / "hive.lock";
  os_testing::ForkedChild holder([&](const auto& ready) {
    auto lock = FileLock::Acquire(file, Mode::Exclusive);
    if (!lock) return;
    ready();
    pause();
  });
  ASSERT_TRUE(holder.WaitUntilReady());
  EXPECT_FALSE(FileLock::TryAcquire(file, Mode::Shared));
  holder.Kill();
  EXPECT_TRUE(FileLock::TryAcquire(file, Mode::Exclusive));
}

TEST(SleepWhileEqual, WakesForAWordAnotherProcessChanges) {
  testing_support::TemporaryFolder folder("os-words");
  auto words = SharedWords::OpenFile(os_testing::OpenFolder(folder.path()).get(), "event", 1);
  ASSERT_TRUE(words);
  os_testing::ForkedChild setter([&](const auto&) {
    auto theirs = SharedWords::OpenFile(os_testing::OpenFolder(folder.path()).get(), "event", 1);
    if (!theirs) _exit(1);
    theirs->Word(0) = 1;
    platform::os::WakeAll(theirs->Address(0));
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (words->Word(0) == 0) ASSERT_TRUE(SleepWhileEqual(words->Address(0), 0, deadline)) << "no wake came";
  EXPECT_EQ(setter.Wait(), 0);
}

}  // namespace
