// Whole-file locks between the holders of one file: which locks may stand together, the file they
// make, and a change of mode; the holders of other processes are in other_process_*.cpp.
#include <gtest/gtest.h>

#include <filesystem>

#include "folder_handle.h"
#include "os/file_lock.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::os::FileLock;
using platform::os::LockOpenFile;
using Mode = FileLock::Mode;

struct Conflict {
  const char* name;
  Mode held;
  Mode wanted;
  bool granted;
};

const Conflict kConflicts[] = {
    {"shared_beside_shared", Mode::Shared, Mode::Shared, true},
    {"exclusive_beside_shared", Mode::Shared, Mode::Exclusive, false},
    {"shared_beside_exclusive", Mode::Exclusive, Mode::Shared, false},
    {"exclusive_beside_exclusive", Mode::Exclusive, Mode::Exclusive, false},
};

class LockConflict : public testing::TestWithParam<Conflict> {};

// Each Acquire opens the file anew, so two holders in one process conflict as two processes do.
TEST_P(LockConflict, GrantsATryOnlyWhatTheHeldLockAllows) {
  const Conflict& conflict = GetParam();
  testing_support::TemporaryFolder folder("os-lock");
  const fs::path file = folder.path() / "hive.lock";
  auto held = FileLock::Acquire(file, conflict.held);
  ASSERT_TRUE(held);
  EXPECT_EQ(FileLock::TryAcquire(file, conflict.wanted).has_value(), conflict.granted);
  held.reset();
  EXPECT_TRUE(FileLock::TryAcquire(file, conflict.wanted)) << "the lock stayed once its holder let go";
}

INSTANTIATE_TEST_SUITE_P(Holders, LockConflict, testing::ValuesIn(kConflicts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileLock, MakesItsFileForItsOwnerAlone) {
  testing_support::TemporaryFolder folder("os-lock");
  ASSERT_TRUE(FileLock::Acquire(folder.path() / "hive.lock", Mode::Shared));
  EXPECT_EQ(fs::status(folder.path() / "hive.lock").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(FileLock, IsNothingWhereItsFileCannotBeOpenedOrIsALink) {
  testing_support::TemporaryFolder folder("os-lock");
  const fs::path missing = folder.path() / "no folder" / "hive.lock";
  EXPECT_FALSE(FileLock::Acquire(missing, Mode::Exclusive));
  EXPECT_FALSE(FileLock::TryAcquire(missing, Mode::Shared));
  ASSERT_TRUE(FileLock::Acquire(folder.path() / "elsewhere.lock", Mode::Shared));
  fs::create_symlink(folder.path() / "elsewhere.lock", folder.path() / "hive.lock");
  EXPECT_FALSE(FileLock::Acquire(folder.path() / "hive.lock", Mode::Shared));
}

// A lock taken through the folder's handle is the lock of the file the path names, and the handle
// never follows a link at the name either.
TEST(FileLock, ThroughTheFoldersHandleIsTheLockOfTheSameFile) {
  testing_support::TemporaryFolder folder("os-lock");
  const auto handle = os_testing::OpenFolder(folder.path());
  auto held = FileLock::Acquire(handle.get(), "hive.lock", Mode::Exclusive);
  ASSERT_TRUE(held);
  EXPECT_FALSE(FileLock::TryAcquire(folder.path() / "hive.lock", Mode::Shared));
  EXPECT_FALSE(FileLock::TryAcquire(handle.get(), "hive.lock", Mode::Shared));
  held.reset();
  EXPECT_TRUE(FileLock::TryAcquire(handle.get(), "hive.lock", Mode::Shared));
  fs::create_symlink(folder.path() / "hive.lock", folder.path() / "link.lock");
  EXPECT_FALSE(FileLock::Acquire(handle.get(), "link.lock", Mode::Shared));
}

TEST(FileLock, ChangesTheModeOfTheLockAnOpenFileHolds) {
  testing_support::TemporaryFolder folder("os-lock");
  const fs::path file = folder.path() / "hive.lock";
  auto reader = FileLock::Acquire(file, Mode::Shared);
  auto otherReader = FileLock::Acquire(file, Mode::Shared);
  ASSERT_TRUE(reader && otherReader);
  EXPECT_FALSE(LockOpenFile(reader->FileDescriptor(), Mode::Exclusive, false)) << "another reader holds it";
  otherReader.reset();
  EXPECT_TRUE(LockOpenFile(reader->FileDescriptor(), Mode::Exclusive, false));
  EXPECT_FALSE(FileLock::TryAcquire(file, Mode::Shared));
  EXPECT_TRUE(LockOpenFile(reader->FileDescriptor(), Mode::Shared, false));
  EXPECT_TRUE(FileLock::TryAcquire(file, Mode::Shared));
}

}  // namespace
