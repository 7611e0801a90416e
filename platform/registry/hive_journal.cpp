// A change of several hives that lands whole across a signal, a kill or a power cut.
#include "registry/hive_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "device/device.h"
#include "os/atomic_file.h"
#include "os/file_changes.h"
#include "registry/hive_lock.h"
#include "registry/hive_store.h"

namespace platform::registry {
namespace {

// Beside the hives: a change being written has a folder of an unpredictable name; a decided one
// has this name, which nothing else ever bears.
constexpr std::string_view kDecidedName = "decided-change";
constexpr std::string_view kUndecidedPrefix = "undecided-change-";

void FlushFolder(const std::filesystem::path& folder) {
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  os::FlushFile(handle);
  close(handle);
}

bool IsFolder(const std::filesystem::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Moves each new hive of the decided change over its old one (one already moved is not there any
// more), then removes the journal. A failure is said in one line; the change stays decided.
int MoveDecidedHives(const std::filesystem::path& registry) {
  const auto decided = registry / kDecidedName;
  int error = 0;
  for (Root root : kRoots) {
    const auto hive = registry / HiveFileName(root);
    if (rename((decided / HiveFileName(root)).c_str(), hive.c_str()) == 0)
      os::NoteFileReplaced(hive);
    else if (errno != ENOENT && error == 0)
      error = errno;
  }
  // Every hive lasts in its place across a power cut before the journal that could redo it goes.
  FlushFolder(registry);
  if (error == 0) {
    std::error_code removal;
    std::filesystem::remove_all(decided, removal);
    error = removal.value();
  }
  FlushFolder(registry);
  if (error != 0)
    std::fprintf(stderr, "%s: the change of the registry hives decided in %s cannot be completed now (%s); the next use of the registry completes it\n",
                 program_invocation_short_name, decided.c_str(), std::strerror(error));
  return error;
}

}  // namespace

HiveJournal::HiveJournal(std::span<const NewHive> hives) {
  const auto registry = device::RegistryFolder();
  std::string folder = (registry / kUndecidedPrefix).string() + "XXXXXX";
  failedRoot_ = hives.front().root;
  if (mkdtemp(folder.data()) == nullptr) {
    error_ = errno;
    return;
  }
  undecided_ = folder;
  for (const NewHive& hive : hives) {
    roots_.push_back(hive.root);
    error_ = os::ReplaceFile(std::filesystem::path(undecided_) / HiveFileName(hive.root), hive.text, kHiveMode);
    if (error_ != 0) {
      failedRoot_ = hive.root;
      return;
    }
  }
}

HiveJournal::~HiveJournal() {
  if (undecided_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(undecided_, ignored);
}

int HiveJournal::PutInPlace(std::vector<os::FileIdentity>& written) {
  if (error_ != 0) return error_;
  const auto registry = std::filesystem::path(undecided_).parent_path();
  if (rename(undecided_.c_str(), (registry / kDecidedName).c_str()) != 0) {
    const int error = errno;
    std::fprintf(stderr, "%s: the registry hives in %s cannot be changed together (%s); they keep what they held\n",
                 program_invocation_short_name, registry.c_str(), std::strerror(error));
    return error;
  }
  undecided_.clear();
  // The decision lasts across a power cut before any hive is moved.
  FlushFolder(registry);
  if (int error = MoveDecidedHives(registry)) return error;
  for (Root root : roots_) {
    struct stat status {};
    written.push_back(stat((registry / HiveFileName(root)).c_str(), &status) == 0 ? os::IdentityOf(status)
                                                                                   : os::FileIdentity{});
  }
  return 0;
}

void DropUndecidedChanges(const std::filesystem::path& registryFolder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(registryFolder, error)) {
    if (!entry.path().filename().string().starts_with(kUndecidedPrefix) || !IsFolder(entry.path())) continue;
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

bool HiveChangeLeft(const std::filesystem::path& registryFolder) { return IsFolder(registryFolder / kDecidedName); }

int FinishLeftHiveChange() {
  std::vector<HiveLock> locks;
  for (Root root : kRoots) {
    locks.emplace_back(HivePath(root));
    const int error = locks.back().error();
    // The lock says itself why it waited in vain.
    if (error != 0 && error != ETIMEDOUT)
      std::fprintf(stderr, "%s: the registry hive %s cannot be locked (%s) to complete a change of the hives cut short\n",
                   program_invocation_short_name, HivePath(root).c_str(), std::strerror(error));
    if (error != 0) return error;
  }
  // Another process may have completed it meanwhile.
  const auto registry = device::RegistryFolder();
  if (!HiveChangeLeft(registry)) return 0;
  return MoveDecidedHives(registry);
}

}  // namespace platform::registry
