// A hive whose lock another process holds while it is stopped (a `reg import` after Ctrl-Z): the
// program's save waits a bounded time, fails without a box, says so, and the program ends as usual.
#include <gtest/gtest.h>

#include "program_run.h"
#include "save_scripts.h"
#include "stopped_lock_holder.h"
#include "stored_hives.h"

namespace stress {
namespace {

using platform::registry::Root;

TEST(LockedHive, HeldByAStoppedProcessFailsTheSaveButNotTheProgram) {
  DeviceFolder device, work;
  ASSERT_EQ(RunProgram(WriteTextFile(work.path() / "first.txt", PlayAndSave(NEW_GAME, 4)), device.path()).exitCode, 0);
  const auto stored = StoredHive(device.path(), Root::CurrentUser);
  ASSERT_TRUE(stored.has_value());
  const auto hive = device.path() / "Registry" / "HKEY_CURRENT_USER.reg";

  Finished locked;
  {
    testing_support::StoppedLockHolder holder(hive.string() + ".lock");
    ASSERT_TRUE(holder.stopped());
    locked = RunProgram(WriteTextFile(work.path() / "locked.txt", PlayAndSave(LOAD_GAME, 0)), device.path());
  }
  EXPECT_EQ(locked.exitCode, 0) << locked.errors;
  EXPECT_FALSE(HasMemoryErrorReport(locked.errors)) << locked.errors;
  EXPECT_EQ(locked.errors.find("message box"), std::string::npos) << locked.errors;
  EXPECT_NE(locked.errors.find("the registry hive " + hive.string() + " has stayed locked by another process"),
            std::string::npos)
      << locked.errors;
  EXPECT_EQ(StoredHive(device.path(), Root::CurrentUser), stored);
  EXPECT_TRUE(TemporaryFilesIn(device.path() / "Registry").empty());

  // With the holder gone, the same save lands: X, to move after the stored O, in the corner.
  ASSERT_EQ(RunProgram(WriteTextFile(work.path() / "free.txt", PlayAndSave(LOAD_GAME, 0)), device.path()).exitCode, 0);
  EXPECT_EQ(StoredValues(device.path(), Root::CurrentUser, GAME_KEY).at(u"0"), "type 4:02000000");
}

}  // namespace
}  // namespace stress
