// A change of several hives that lands whole across a signal, a kill or a power cut.
#include "registry/hive_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "device/device.h"
#include "os/atomic_file.h"
#include "os/descriptor.h"
#include "os/file_changes.h"
#include "os/folder_names.h"
#include "registry/hive_lock.h"
#include "registry/hive_store.h"

namespace platform::registry {
namespace {

// Beside the hives: a change being written has a folder of an unpredictable name; a decided one
// has this name, which nothing else ever bears.
constexpr const char* kDecidedName = "decided-change";
constexpr std::string_view kUndecidedPrefix = "undecided-change-";

// As many names as the run-time folder tries: a clash of sixteen random digits means something
// else is wrong.
constexpr int kFolderNameAttempts = 16;

os::Descriptor OpenSubfolder(int folder, const std::string& name) {
  return os::Descriptor(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Removes the folder `name` in the folder open as `parent` with all it holds, through handles
// only: a link inside is removed, never followed. 0 when it is gone, else the errno of its removal.
int RemoveFolder(int parent, const std::string& name) {
  {
    const os::Descriptor folder = OpenSubfolder(parent, name);
    if (!folder) return errno == ENOENT ? 0 : errno;
    for (const std::string& entry : os::NamesInFolder(folder.get()))
      if (unlinkat(folder.get(), entry.c_str(), 0) != 0) RemoveFolder(folder.get(), entry);
  }
  return unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT ? 0 : errno;
}

// A folder of a name no one can foresee, as mkdtemp makes, but through the registry's handle.
int MakeUndecidedFolder(int registry, std::string& name) {
  for (int attempt = 0; attempt < kFolderNameAttempts; ++attempt) {
    const std::string candidate = std::string(kUndecidedPrefix) + os::UnpredictableSuffix();
    if (mkdirat(registry, candidate.c_str(), 0700) == 0) {
      name = candidate;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Moves each new hive of the decided change over its old one (one already moved is not there any
// more), then removes the journal. A failure is said in one line; the change stays decided.
int MoveDecidedHives(int registry) {
  int error = 0;
  if (const os::Descriptor decided = OpenSubfolder(registry, kDecidedName)) {
    for (Root root : kRoots) {
      const std::string hive = HiveFileName(root);
      if (renameat(decided.get(), hive.c_str(), registry, hive.c_str()) == 0)
        os::NoteFileReplaced(hive);
      else if (errno != ENOENT && error == 0)
        error = errno;
    }
  } else {
    error = errno;
  }
  // Every hive lasts in its place across a power cut before the journal that could redo it goes.
  os::FlushFile(registry);
  if (error == 0) error = RemoveFolder(registry, kDecidedName);
  os::FlushFile(registry);
  if (error != 0)
    std::fprintf(stderr, "%s: the change of the registry hives decided in %s cannot be completed now (%s); the next use of the registry completes it\n",
                 program_invocation_short_name, (device::RegistryFolder() / kDecidedName).c_str(), std::strerror(error));
  return error;
}

}  // namespace

HiveJournal::HiveJournal(int registry, std::span<const NewHive> hives) : registry_(registry) {
  failedRoot_ = hives.front().root;
  if ((error_ = MakeUndecidedFolder(registry_, undecided_)) != 0) return;
  const os::Descriptor undecided = OpenSubfolder(registry_, undecided_);
  if (!undecided) {
    error_ = errno;
    return;
  }
  for (const NewHive& hive : hives) {
    roots_.push_back(hive.root);
    error_ = os::PlaceWholeFile(undecided.get(), HiveFileName(hive.root), hive.text, kHiveMode);
    if (error_ != 0) {
      failedRoot_ = hive.root;
      return;
    }
  }
}

HiveJournal::~HiveJournal() {
  if (!undecided_.empty()) RemoveFolder(registry_, undecided_);
}

int HiveJournal::PutInPlace(std::vector<os::FileIdentity>& written) {
  if (error_ != 0) return error_;
  if (renameat(registry_, undecided_.c_str(), registry_, kDecidedName) != 0) {
    const int error = errno;
    std::fprintf(stderr, "%s: the registry hives in %s cannot be changed together (%s); they keep what they held\n",
                 program_invocation_short_name, device::RegistryFolder().c_str(), std::strerror(error));
    return error;
  }
  undecided_.clear();
  // The decision lasts across a power cut before any hive is moved.
  os::FlushFile(registry_);
  if (int error = MoveDecidedHives(registry_)) return error;
  for (Root root : roots_) {
    struct stat status {};
    written.push_back(fstatat(registry_, HiveFileName(root).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
                          ? os::IdentityOf(status)
                          : os::FileIdentity{});
  }
  return 0;
}

void DropUndecidedChanges(int registry) {
  for (const std::string& name : os::NamesInFolder(registry))
    if (name.starts_with(kUndecidedPrefix)) RemoveFolder(registry, name);
}

bool HiveChangeLeft(int registry) {
  struct stat status {};
  return fstatat(registry, kDecidedName, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

int FinishLeftHiveChange(int registry) {
  std::vector<HiveLock> locks;
  for (Root root : kRoots) {
    locks.emplace_back(registry, HiveFileName(root), HivePath(root));
    const int error = locks.back().error();
    // The lock says itself why it waited in vain.
    if (error != 0 && error != ETIMEDOUT)
      std::fprintf(stderr, "%s: the registry hive %s cannot be locked (%s) to complete a change of the hives cut short\n",
                   program_invocation_short_name, HivePath(root).c_str(), std::strerror(error));
    if (error != 0) return error;
  }
  // Another process may have completed it meanwhile.
  if (!HiveChangeLeft(registry)) return 0;
  return MoveDecidedHives(registry);
}

}  // namespace platform::registry
