// The hives on disk, shared by every process of the device: cached reads, locked atomic changes.
#include "registry/hive_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/device.h"
#include "os/descriptor.h"
#include "os/atomic_file.h"
#include "os/utf.h"
#include "platform/errors.h"
#include "registry/hive_lock.h"
#include "registry/reg_file.h"
#include "registry/unreadable_hive.h"

namespace platform::registry {
namespace {

using os::FileIdentity;
using os::IdentityOf;

constexpr mode_t kHiveMode = 0600;

// What this process last read of one hive.
struct CachedHive {
  std::filesystem::path file;
  bool known = false;                    // the tree is the file as it was when last looked at
  std::optional<FileIdentity> identity;  // of that file; none when there was no file
  bool unreadable = false;               // the file does not parse and could not be set aside
  std::string bytes;                     // of that file, so that one read again unchanged is not parsed again
  Key tree;
};

std::mutex hivesMutex;
CachedHive cachedHives[std::size(kRoots)];

CachedHive& CacheOf(Root root) {
  CachedHive& hive = cachedHives[static_cast<std::size_t>(root)];
  std::filesystem::path file = HivePath(root);
  // Another device has been chosen since: what was read belongs to the old one.
  if (hive.file != file) hive = CachedHive{file};
  return hive;
}

LONG ReadError(int error) {
  if (error == ETIMEDOUT) return ERROR_TIMEOUT;
  return error == EACCES || error == EPERM ? ERROR_ACCESS_DENIED : ERROR_CANTREAD;
}

LONG WriteError(int error) {
  switch (error) {
    case ETIMEDOUT:
      return ERROR_TIMEOUT;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_CANTWRITE;
  }
}

// The hive's file in the registry folder, which is reached through its handle only.
std::string FileName(Root root) { return os::ToUtf8(RootName(root)) + ".reg"; }

// Reads the whole file; no identity means there is no file.
int ReadWholeFile(int folder, const std::string& name, std::string& bytes, std::optional<FileIdentity>& identity) {
  int handle = openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return errno == ENOENT ? 0 : errno;
  struct stat status {};
  int error = fstat(handle, &status) == 0 ? 0 : errno;
  char buffer[16384];
  while (error == 0) {
    ssize_t got = read(handle, buffer, sizeof buffer);
    if (got == 0) break;
    if (got > 0)
      bytes.append(buffer, static_cast<std::size_t>(got));
    else if (errno != EINTR)
      error = errno;
  }
  close(handle);
  if (error == 0) identity = IdentityOf(status);
  return error;
}

// A hive file holds keys of its own root only, and ends as the writer ends it: a file cut short
// by a crash or a full disk is not taken for a whole one.
std::optional<RegParseError> ParseHive(Root root, std::string_view bytes, Key& tree) {
  if (auto cut = FindCutEnd(bytes)) return cut;
  auto parsed = ParseRegFile(bytes);
  if (auto* error = std::get_if<RegParseError>(&parsed)) return *error;
  const RegDocument& document = std::get<RegDocument>(parsed);
  for (const Section& section : document.sections)
    if (section.root != root)
      return RegParseError{section.line, "a key of " + os::ToUtf8(RootName(section.root)) + " in the hive of " +
                                             os::ToUtf8(RootName(root))};
  ApplyRegDocument(document, root, tree);
  return std::nullopt;
}

// Reads the hive file into the cache. A file that does not parse is set aside only while the
// hive's lock is held, so that no writer replaces it meanwhile: without the lock, the lock is
// taken and the file read again.
LONG Load(int folder, Root root, CachedHive& hive, bool locked) {
  std::string bytes;
  std::optional<FileIdentity> identity;
  if (int error = ReadWholeFile(folder, FileName(root), bytes, identity)) return ReadError(error);
  // A file read again as it was (as before each change, under the lock) keeps its tree, so the
  // lock is not held while the same text is parsed again.
  if (identity && hive.known && hive.identity && !hive.unreadable && bytes == hive.bytes) {
    hive.identity = identity;
    return ERROR_SUCCESS;
  }
  Key tree;
  std::optional<RegParseError> failure;
  if (identity) failure = ParseHive(root, bytes, tree);
  if (failure && !locked) {
    HiveLock lock(folder, FileName(root), hive.file);
    if (lock.error()) return ReadError(lock.error());
    return Load(folder, root, hive, true);
  }
  hive.known = true;
  hive.unreadable = false;
  hive.identity = identity;
  hive.bytes = std::move(bytes);
  hive.tree = failure ? Key{} : std::move(tree);
  if (failure) {
    std::string reason = "line " + std::to_string(failure->line) + ": " + failure->message;
    if (SetAsideUnreadableHive(folder, FileName(root), hive.file, reason) == 0)
      hive.identity.reset();
    else
      hive.unreadable = true;
  }
  return ERROR_SUCCESS;
}

LONG Refresh(int folder, Root root, CachedHive& hive) {
  struct stat status {};
  if (fstatat(folder, FileName(root).c_str(), &status, 0) != 0) {
    if (errno != ENOENT) return ReadError(errno);
    if (!hive.known || hive.identity) hive = CachedHive{hive.file, true};
    return ERROR_SUCCESS;
  }
  if (hive.known && hive.identity == IdentityOf(status)) return ERROR_SUCCESS;
  return Load(folder, root, hive, false);
}

// One line on standard error, like the one for an unreadable hive: a program that saves
// silently still leaves a trace of a save that did not happen.
void ReportUnwritten(const std::filesystem::path& file, int error, const std::vector<std::filesystem::path>& written) {
  std::string already;
  for (const std::filesystem::path& other : written) already += "; " + other.string() + " has been written already";
  std::fprintf(stderr, "%s: the registry hive %s cannot be written (%s); it keeps what it held%s\n",
               program_invocation_short_name, file.c_str(), std::strerror(error), already.c_str());
}

}  // namespace

std::filesystem::path HivePath(Root root) {
  return device::RegistryFolder() / FileName(root);
}

bool HiveFileStatus(Root root, struct stat& status) {
  const os::Descriptor folder = device::OpenRegistryFolder();
  return fstatat(folder.get(), FileName(root).c_str(), &status, 0) == 0;
}

LONG ReadHive(Root root, const std::function<LONG(const Key& tree)>& read) {
  std::lock_guard guard(hivesMutex);
  CachedHive& hive = CacheOf(root);
  const os::Descriptor folder = device::OpenRegistryFolder();
  if (LONG error = Refresh(folder.get(), root, hive)) return error;
  return read(hive.tree);
}

LONG ChangeHives(std::span<const Root> roots, const std::function<LONG(std::span<Key* const> trees)>& change) {
  std::lock_guard guard(hivesMutex);
  std::vector<CachedHive*> hives;
  for (Root root : roots) hives.push_back(&CacheOf(root));
  const os::Descriptor folder = device::OpenRegistryFolder();
  // Locks are always taken in the order of the roots, so that two processes that change both
  // hives cannot each hold one and wait for the other.
  std::vector<HiveLock> locks;
  for (Root root : kRoots) {
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) continue;
    locks.emplace_back(folder.get(), FileName(root), HivePath(root));
    if (int error = locks.back().error()) {
      // The lock says itself why it waited in vain.
      if (error != ETIMEDOUT) ReportUnwritten(HivePath(root), error, {});
      return WriteError(error);
    }
  }
  std::vector<Key> trees;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    // Always read afresh under the lock: a change made on a stale copy would undo another's.
    if (LONG error = Load(folder.get(), roots[i], *hives[i], true)) return error;
    if (hives[i]->unreadable) return ERROR_BADDB;
    trees.push_back(hives[i]->tree);
  }
  std::vector<Key*> treePointers;
  for (Key& tree : trees) treePointers.push_back(&tree);
  if (LONG error = change(treePointers)) return error;
  // Every changed hive is written in full beside the old one before any is put in place, so that
  // a change of both hives that cannot be written (a full disk) leaves both as they were.
  std::vector<std::size_t> changed;
  std::vector<std::string> texts;
  std::vector<os::ReplacementFile> replacements;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    std::string text = FormatRegFile(roots[i], {}, trees[i]);
    if (text == FormatRegFile(roots[i], {}, hives[i]->tree)) continue;
    os::RemoveUnfinishedFiles(folder.get(), FileName(roots[i]));
    replacements.emplace_back(folder.get(), FileName(roots[i]), text, kHiveMode);
    if (int error = replacements.back().error()) {
      ReportUnwritten(hives[i]->file, error, {});
      return WriteError(error);
    }
    changed.push_back(i);
    texts.push_back(std::move(text));
  }
  std::vector<std::filesystem::path> written;
  for (std::size_t k = 0; k < changed.size(); ++k) {
    CachedHive& hive = *hives[changed[k]];
    FileIdentity identity;
    if (int error = replacements[k].PutInPlace(true, &identity)) {
      ReportUnwritten(hive.file, error, written);
      return WriteError(error);
    }
    hive.tree = std::move(trees[changed[k]]);
    hive.identity = identity;
    hive.bytes = std::move(texts[k]);
    written.push_back(hive.file);
  }
  return ERROR_SUCCESS;
}

LONG ChangeHive(Root root, const std::function<LONG(Key& tree)>& change) {
  return ChangeHives(std::span<const Root>(&root, 1),
                     [&](std::span<Key* const> trees) { return change(*trees.front()); });
}

}  // namespace platform::registry
