// Words that the processes of a device map together: every opening of a file sees the same words,
// and a sleep on a word ends at a change or its deadline; other processes are in other_process_*.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "folder_handle.h"
#include "os/shared_memory.h"
#include "platform/kernel.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::os::SharedWords;
using platform::os::SleepWhileEqual;

// Maps words through SharedWords, changes them through one mapping and reads them through another,
// and checks sleeps and deadlines against the steady clock. Words backed by a file are reached
// through a handle of their folder and a name in it, while anonymous ones have no descriptor. The
// sleep tests use anonymous words that nobody wakes, so a sleep there ends by the word's value or
// by time.
std::chrono::steady_clock::time_point In(std::chrono::milliseconds wait) { return std::chrono::steady_clock::now() + wait; }

TEST(SharedWords, EveryOpeningOfAFileSharesItsWords) {
  testing_support::TemporaryFolder folder("os-words");
  const fs::path file = folder.path() / "event";
  const auto handle = os_testing::OpenFolder(folder.path());
  auto first = SharedWords::OpenFile(handle.get(), "event", 4);
  auto second = SharedWords::OpenFile(handle.get(), "event", 4);
  ASSERT_TRUE(first && second);
  for (std::size_t index = 0; index < 4; ++index) EXPECT_EQ(first->Word(index), 0u) << "word " << index << " of a new file";
  first->Word(2) = 7;
  EXPECT_EQ(second->Word(2), 7u);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SharedWords, MovingKeepsTheWordsAndTheFile) {
  testing_support::TemporaryFolder folder("os-words");
  auto words = SharedWords::OpenFile(os_testing::OpenFolder(folder.path()).get(), "event", 1);
  ASSERT_TRUE(words);
  std::uint32_t* address = words->Address(0);
  const int file = words->FileDescriptor();
  // The address must stay put, so pointers taken before the move remain good. The source then
  // gives -1, which leaves the descriptor with one holder.
  SharedWords moved = std::move(*words);
  EXPECT_EQ(moved.Address(0), address);
  EXPECT_EQ(moved.FileDescriptor(), file);
  EXPECT_EQ(words->FileDescriptor(), -1);
}

TEST(SharedWords, AnonymousWordsStartAtZeroWithoutAFile) {
  auto words = SharedWords::Anonymous(3);
  ASSERT_TRUE(words);
  EXPECT_EQ(words->Word(0), 0u);
  EXPECT_EQ(words->Word(2), 0u);
  EXPECT_EQ(words->FileDescriptor(), -1);
}

TEST(SharedWords, AreNothingWhereTheirFileCannotBeOpenedOrIsALink) {
  testing_support::TemporaryFolder folder("os-words");
  const auto handle = os_testing::OpenFolder(folder.path());
  EXPECT_FALSE(SharedWords::OpenFile(handle.get(), "no folder/event", 1));
  EXPECT_FALSE(SharedWords::OpenFile(-1, "event", 1));
  // The link needs a target that opens, so that the refusal below comes from the link and not from
  // a missing file.
  ASSERT_TRUE(SharedWords::OpenFile(handle.get(), "elsewhere", 1));
  fs::create_symlink(folder.path() / "elsewhere", folder.path() / "event");
  EXPECT_FALSE(SharedWords::OpenFile(handle.get(), "event", 1));
}

TEST(SleepWhileEqual, EndsAtOnceForAWordThatDiffers) {
  auto words = SharedWords::Anonymous(1);
  ASSERT_TRUE(words);
  words->Word(0) = 1;
  // The word is 1 and the sleep is for 0, so the 30 seconds are just a bound and are not waited
  // out.
  EXPECT_TRUE(SleepWhileEqual(words->Address(0), 0, In(std::chrono::seconds(30))));
}

TEST(SleepWhileEqual, IsFalseOnceTheDeadlineHasPassed) {
  auto words = SharedWords::Anonymous(1);
  ASSERT_TRUE(words);
  const auto deadline = In(std::chrono::milliseconds(20));
  // A sleep may end early without a change, so true says nothing about the deadline; the loop goes
  // on until false.
  while (SleepWhileEqual(words->Address(0), 0, deadline)) {
  }
  EXPECT_GE(std::chrono::steady_clock::now(), deadline);
}

TEST(DeadlineAfter, IsNoneForAnEndlessWaitAndFromNowOtherwise) {
  EXPECT_FALSE(platform::os::DeadlineAfter(INFINITE));
  const auto before = std::chrono::steady_clock::now();
  const auto deadline = platform::os::DeadlineAfter(250);
  ASSERT_TRUE(deadline);
  // The call read the clock between the two readings here, so the deadline lies from 250 ms after
  // the first to 250 ms after the second.
  EXPECT_GE(*deadline, before + std::chrono::milliseconds(250));
  EXPECT_LE(*deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(250));
}

}  // namespace
