// The hives on disk, shared by every process of the device: cached reads, locked atomic changes.
#include "registry/hive_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/device.h"
#include "os/descriptor.h"
#include "os/atomic_file.h"
#include "os/utf.h"
#include "os/whole_file.h"
#include "platform/errors.h"
#include "registry/hive_journal.h"
#include "registry/hive_lock.h"
#include "registry/reg_file.h"
#include "registry/unreadable_hive.h"

namespace platform::registry {
namespace {

using os::FileIdentity;
using os::IdentityOf;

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

// Reads the whole file; no identity means there is no file.
int ReadWholeFile(int folder, const std::string& name, std::string& bytes, std::optional<FileIdentity>& identity) {
  const os::Descriptor handle(openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC));
  if (!handle) return errno == ENOENT ? 0 : errno;
  struct stat status {};
  if (fstat(handle.get(), &status) != 0) return errno;
  auto read = os::ReadToEnd(handle.get(), std::numeric_limits<std::size_t>::max());
  if (!read) return errno;
  bytes = std::move(*read);
  identity = IdentityOf(status);
  return 0;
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
  if (int error = ReadWholeFile(folder, HiveFileName(root), bytes, identity)) return ReadError(error);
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
    HiveLock lock(folder, HiveFileName(root), hive.file);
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
    if (SetAsideUnreadableHive(folder, HiveFileName(root), hive.file, reason) == 0)
      hive.identity.reset();
    else
      hive.unreadable = true;
  }
  return ERROR_SUCCESS;
}

LONG Refresh(int folder, Root root, CachedHive& hive) {
  struct stat status {};
  if (fstatat(folder, HiveFileName(root).c_str(), &status, 0) != 0) {
    if (errno != ENOENT) return ReadError(errno);
    if (!hive.known || hive.identity) hive = CachedHive{hive.file, true};
    return ERROR_SUCCESS;
  }
  if (hive.known && hive.identity == IdentityOf(status)) return ERROR_SUCCESS;
  return Load(folder, root, hive, false);
}

// One line on standard error, like the one for an unreadable hive: a program that saves
// silently still leaves a trace of a save that did not happen.
void ReportUnwritten(const std::filesystem::path& file, int error) {
  std::fprintf(stderr, "%s: the registry hive %s cannot be written (%s); it keeps what it held\n",
               program_invocation_short_name, file.c_str(), std::strerror(error));
}

// Takes the locks of `roots` in the one order of all roots, so that two processes that change
// both hives cannot each hold one and wait for the other. A decided change of several hives that
// a killed writer left is completed first, under the locks of them all; an undecided one dropped.
LONG LockHives(int folder, std::span<const Root> roots, std::vector<HiveLock>& locks) {
  for (;;) {
    for (Root root : kRoots) {
      if (std::find(roots.begin(), roots.end(), root) == roots.end()) continue;
      locks.emplace_back(folder, HiveFileName(root), HivePath(root));
      if (int error = locks.back().error()) {
        // The lock says itself why it waited in vain.
        if (error != ETIMEDOUT) ReportUnwritten(HivePath(root), error);
        return WriteError(error);
      }
    }
    if (!HiveChangeLeft(folder)) {
      DropUndecidedChanges(folder);
      return ERROR_SUCCESS;
    }
    locks.clear();
    if (int error = FinishLeftHiveChange(folder)) return WriteError(error);
  }
}

// One hive: a single rename puts it in place.
int ReplaceHive(int folder, const NewHive& hive, std::vector<FileIdentity>& identities) {
  const std::string name = HiveFileName(hive.root);
  os::RemoveUnfinishedFiles(folder, name);
  os::ReplacementFile replacement(folder, name, hive.text, kHiveMode);
  FileIdentity identity;
  // A replacement that could not be written says so here, before any rename.
  if (int error = replacement.PutInPlace(true, &identity)) {
    ReportUnwritten(HivePath(hive.root), error);
    return error;
  }
  identities.push_back(identity);
  return 0;
}

// Several hives: written whole before any is put in place (so that a full disk leaves all as they
// were), then put in place together.
int ReplaceHives(int folder, std::span<const NewHive> hives, std::vector<FileIdentity>& identities) {
  if (hives.empty()) return 0;
  HiveJournal journal(folder, hives);
  if (int error = journal.error()) {
    ReportUnwritten(HivePath(journal.failedRoot()), error);
    return error;
  }
  return journal.PutInPlace(identities);
}

}  // namespace

std::string HiveFileName(Root root) { return os::ToUtf8(RootName(root)) + ".reg"; }

std::filesystem::path HivePath(Root root) { return device::RegistryFolder() / HiveFileName(root); }

bool HiveFileStatus(Root root, struct stat& status) {
  const os::Descriptor folder = device::OpenRegistryFolder();
  return fstatat(folder.get(), HiveFileName(root).c_str(), &status, 0) == 0;
}

LONG ReadHive(Root root, const std::function<LONG(const Key& tree)>& read) {
  std::lock_guard guard(hivesMutex);
  CachedHive& hive = CacheOf(root);
  const os::Descriptor folder = device::OpenRegistryFolder();
  // Never one hive of a change read new while another is still old.
  if (HiveChangeLeft(folder.get()))
    if (int error = FinishLeftHiveChange(folder.get())) return ReadError(error);
  if (LONG error = Refresh(folder.get(), root, hive)) return error;
  return read(hive.tree);
}

LONG ChangeHives(std::span<const Root> roots, const std::function<LONG(std::span<Key* const> trees)>& change) {
  std::lock_guard guard(hivesMutex);
  std::vector<CachedHive*> hives;
  for (Root root : roots) hives.push_back(&CacheOf(root));
  const os::Descriptor folder = device::OpenRegistryFolder();
  std::vector<HiveLock> locks;
  // A change of several hives holds the locks of them all, so that its journal is no one else's.
  if (LONG error = LockHives(folder.get(), roots.size() > 1 ? std::span<const Root>(kRoots) : roots, locks))
    return error;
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
  std::vector<std::size_t> changed;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    std::string text = FormatRegFile(roots[i], {}, trees[i]);
    if (text == FormatRegFile(roots[i], {}, hives[i]->tree)) continue;
    changed.push_back(i);
    texts.push_back(std::move(text));
  }
  std::vector<NewHive> newHives;
  for (std::size_t k = 0; k < changed.size(); ++k) newHives.push_back({roots[changed[k]], texts[k]});
  std::vector<FileIdentity> identities;
  if (int error = newHives.size() == 1 ? ReplaceHive(folder.get(), newHives.front(), identities)
                                        : ReplaceHives(folder.get(), newHives, identities))
    return WriteError(error);
  for (std::size_t k = 0; k < changed.size(); ++k) {
    CachedHive& hive = *hives[changed[k]];
    hive.tree = std::move(trees[changed[k]]);
    hive.identity = identities[k];
    hive.bytes = std::move(texts[k]);
  }
  return ERROR_SUCCESS;
}

LONG ChangeHive(Root root, const std::function<LONG(Key& tree)>& change) {
  return ChangeHives(std::span<const Root>(&root, 1),
                     [&](std::span<Key* const> trees) { return change(*trees.front()); });
}

}  // namespace platform::registry
