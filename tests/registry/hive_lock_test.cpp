// The hive's lock: a holder that is stopped cannot freeze others, and a link planted in the lock
// file's place is never followed.
#include <gtest/gtest.h>

#include <chrono>

#include "registry/hive_lock.h"
#include "registry_test_helpers.h"
#include "stopped_lock_holder.h"
#include "temporary_device.h"

namespace {

using namespace registry_testing;

// The flushed 1 is the state that must survive on disk, and the 2 set after it is the pending
// change whose save is blocked by the holder.
TEST(HiveLock, HeldByAStoppedProcessFailsTheSaveAfterTheWaitAndSaysSo) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  ASSERT_EQ(SetValue(key, u"Player1", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  const std::string before = ReadFileBytes(CurrentUserHive());
  ASSERT_EQ(SetValue(key, u"Player1", REG_DWORD, DwordData(2)), ERROR_SUCCESS);

  LONG flushed = ERROR_SUCCESS;
  std::string said;
  std::chrono::steady_clock::duration waited {};
  {
    // The holder takes the file beside the hive that ends in ".lock". Its scope ends before the
    // checks, so the close further down finds the lock free.
    testing_support::StoppedLockHolder holder(CurrentUserHive().string() + ".lock");
    // If the holder had not reached its stopped state, the flush could succeed and the timing
    // would prove nothing.
    ASSERT_TRUE(holder.stopped());
    testing::internal::CaptureStderr();
    // A steady clock cannot be moved by a change of the system time, so the measured wait is real.
    const auto start = std::chrono::steady_clock::now();
    flushed = RegFlushKey(key);
    waited = std::chrono::steady_clock::now() - start;
    said = testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(flushed, ERROR_TIMEOUT);
  // Just the lower bound is checked, since a busy machine may take longer than the wait itself.
  EXPECT_GE(waited, platform::registry::kHiveLockWait);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("the registry hive " + CurrentUserHive().string() + " has stayed locked"), std::string::npos) << said;
  EXPECT_EQ(ReadFileBytes(CurrentUserHive()), before);

  // Once the holder has gone, the change that waited is written.
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  key = OpenTestKey();
  EXPECT_EQ(QueryValue(key, u"Player1"), DwordData(2));
  RegCloseKey(key);
}

TEST(HiveLock, NeverFollowsALinkPlantedAsItsFile) {
  testing_support::TemporaryDevice device;
  HKEY key = OpenTestKey();
  ASSERT_EQ(SetValue(key, u"Player1", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  const std::string before = ReadFileBytes(CurrentUserHive());
  const std::filesystem::path lock = CurrentUserHive().string() + ".lock";
  // The target does not exist, so a lock file opened for creation through the link would make it
  // appear.
  const std::filesystem::path victim = device.root() / "victim-made-by-the-link";
  // The flush above has left a real lock file, and create_symlink fails when its name is taken.
  std::filesystem::remove(lock);
  std::filesystem::create_symlink(victim, lock);

  ASSERT_EQ(SetValue(key, u"Player1", REG_DWORD, DwordData(2)), ERROR_SUCCESS);
  testing::internal::CaptureStderr();
  const LONG flushed = RegFlushKey(key);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(flushed, ERROR_SUCCESS);
  // symlink_status looks at the path itself, so even a link made there would count as existing.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(victim))) << "the link was followed";
  EXPECT_TRUE(std::filesystem::is_symlink(lock));
  EXPECT_EQ(ReadFileBytes(CurrentUserHive()), before);
  EXPECT_NE(said.find("the registry hive " + CurrentUserHive().string() + " cannot be written"), std::string::npos) << said;
  // This removes the link and not its target, so the close can make an ordinary lock file for its
  // pending change.
  std::filesystem::remove(lock);
  RegCloseKey(key);
}

}  // namespace
