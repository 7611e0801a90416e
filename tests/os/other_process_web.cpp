// The other processes of a device in the page: tasks of the one program. A lock a task holds is
// waited for by letting the tasks run, and a task's change of a file's words wakes the program.
#include <gtest/gtest.h>

#include <filesystem>

#include "folder_handle.h"
#include "os/file_lock.h"
#include "os/shared_memory.h"
#include "os/tasks.h"
#include "program_wait.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::os::FileLock;
using os_testing::WaitForWord;
using platform::os::SharedWords;
using Mode = FileLock::Mode;

// A task that holds a file's lock until told to let go. Word 0: 1 once it holds the lock (2 when
// it could not take it); word 1: the program's word to let go.
struct Holder {
  fs::path file;
  SharedWords turns = *SharedWords::Anonymous(2);
};

void HoldUntilTold(void* context) {
  auto* holder = static_cast<Holder*>(context);
  auto lock = FileLock::Acquire(holder->file, Mode::Exclusive);
  holder->turns.Word(0) = lock ? 1 : 2;
  platform::os::WakeAll(holder->turns.Address(0));
  while (holder->turns.Word(1) == 0) platform::os::SleepWhileEqual(holder->turns.Address(1), 0, std::nullopt);
}

TEST(FileLock, AcquireWaitsUntilTheHolderLetsGo) {
  testing_support::TemporaryFolder folder("os-lock");
  static Holder holder;  // outlives the task
  holder.file = folder.path() / "hive.lock";
  platform::os::StartTask(HoldUntilTold, &holder);
  ASSERT_TRUE(WaitForWord(holder.turns, 0));
  ASSERT_EQ(holder.turns.Word(0), 1u) << "the task could not take the lock";
  EXPECT_FALSE(FileLock::TryAcquire(holder.file, Mode::Shared));
  holder.turns.Word(1) = 1;
  platform::os::WakeAll(holder.turns.Address(1));
  EXPECT_TRUE(FileLock::Acquire(holder.file, Mode::Exclusive)) << "the wait never let the holder go on";
}

void SetTheFilesWord(void* context) {
  auto theirs = SharedWords::OpenFile(os_testing::OpenFolder(*static_cast<fs::path*>(context)).get(), "event", 1);
  if (!theirs) return;
  theirs->Word(0) = 1;
  platform::os::WakeAll(theirs->Address(0));
}

TEST(SleepWhileEqual, WakesForAWordAnotherProcessChanges) {
  testing_support::TemporaryFolder folder("os-words");
  static fs::path place;  // outlives the task
  place = folder.path();
  auto words = SharedWords::OpenFile(os_testing::OpenFolder(place).get(), "event", 1);
  ASSERT_TRUE(words);
  platform::os::StartTask(SetTheFilesWord, &place);
  EXPECT_TRUE(WaitForWord(*words, 0)) << "no wake came";
}

}  // namespace
