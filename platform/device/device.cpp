// The emulated phone on disk: where its system folder, hives and shared run-time objects live.
#include "device/device.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/trusted_folder.h"
#include "os/atomic_file.h"
#include "os/file_lock.h"
#include "os/folder_names.h"
#include "os/utf.h"

namespace platform::device {
namespace {

// In the device folder: where the run-time folder is when the session has no XDG_RUNTIME_DIR.
constexpr const char* kRuntimeFolderRecord = ".runtime-folder";

std::mutex rootMutex;
std::optional<std::filesystem::path> chosenRoot;

// The home folder of the password database when HOME is not set: never a shared folder such as
// /tmp, where another user could have made the device first.
std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir)
    return found->pw_dir;
  throw std::runtime_error("this user has no home folder: name a device with --device DIR or TRELLIN_DEVICE");
}

std::filesystem::path DefaultRoot() {
  if (const char* fromEnvironment = std::getenv("TRELLIN_DEVICE"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
    return std::filesystem::path(dataHome) / "trellin" / "device";
  return HomeFolder() / ".local" / "share" / "trellin" / "device";
}

std::filesystem::path ChosenRoot() {
  std::lock_guard lock(rootMutex);
  if (!chosenRoot) chosenRoot = std::filesystem::absolute(DefaultRoot());
  return *chosenRoot;
}

os::Descriptor OpenRoot() { return OpenTrustedFolder(ChosenRoot(), true); }

std::string HexHash(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  static const char digits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<std::size_t>(i)] = digits[hash & 0xF];
  return out;
}

// A run-time folder of this device, checked and open.
struct OpenedFolder {
  std::filesystem::path path;
  os::Descriptor folder;
};

// What tells the device folder open as `root` from any other, a copy of it too.
std::string IdentityOfDevice(int root) {
  struct stat status {};
  if (fstat(root, &status) != 0) throw std::runtime_error(std::string("cannot look at the device: ") + std::strerror(errno));
  return "device " + std::to_string(status.st_dev) + " " + std::to_string(status.st_ino) + "\n";
}

bool IsMarkedFor(int folder, const std::string& identity) {
  os::Descriptor mark(openat(folder, kRuntimeFolderMark, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!mark || !IsTrustedFile(mark.get())) return false;
  char text[128];
  const ssize_t length = read(mark.get(), text, sizeof text);
  return length > 0 && std::string_view(text, static_cast<std::size_t>(length)) == identity;
}

// One line on standard error, once: the objects the device's processes share are missing, and
// every one of them would otherwise fail with no word of why.
[[noreturn]] void CannotMake(const std::filesystem::path& folder, const std::string& why) {
  static std::once_flag said;
  const std::string problem = "cannot make the run-time folder " + folder.string() + ": " + why;
  std::call_once(said, [&] { std::fprintf(stderr, "trellin: %s\n", problem.c_str()); });
  throw std::runtime_error(problem);
}

std::string FallbackPrefix() { return "trellin-" + std::to_string(getuid()) + "-"; }

// The pattern of the names FallbackRuntimeFolder gives: the prefix and an unpredictable suffix.
bool IsFallbackName(const std::string& name) {
  const std::string prefix = FallbackPrefix();
  return name.starts_with(prefix) && os::IsUnpredictableSuffix(std::string_view(name).substr(prefix.size()));
}

// The folder the device records, when it is still a real folder of the fallback's pattern, this
// user's and marked for this very device. A folder gone (the temporary folder is emptied at
// start-up), taken by someone else or belonging to the device this one was copied from is not
// used: a new one is made.
std::optional<OpenedFolder> RecordedRuntimeFolder(int root, const std::string& identity) {
  os::Descriptor record(openat(root, kRuntimeFolderRecord, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!record || !IsTrustedFile(record.get())) return std::nullopt;
  char text[4096];
  const ssize_t length = read(record.get(), text, sizeof text);
  if (length <= 1 || text[length - 1] != '\n') return std::nullopt;
  const std::filesystem::path folder(std::string(text, static_cast<std::size_t>(length - 1)));
  const std::string name = folder.filename().string();
  if (!folder.is_absolute() || !IsFallbackName(name)) return std::nullopt;
  try {
    os::Descriptor opened = OpenTrustedFolderIn(OpenSharedFolder(folder.parent_path()).get(), name, folder, false);
    // Empty and unmarked (but for a mark half written), it is the one a start killed before
    // marking it had just made.
    if (!IsMarkedFor(opened.get(), identity)) os::RemoveUnfinishedFiles(opened.get(), kRuntimeFolderMark);
    const bool ours = IsMarkedFor(opened.get(), identity) ||
                      (os::NamesInFolder(opened.get()).empty() &&
                       os::PlaceWholeFile(opened.get(), kRuntimeFolderMark, identity, 0600) == 0);
    if (!ours) return std::nullopt;
    return OpenedFolder{folder, std::move(opened)};
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

// Without XDG_RUNTIME_DIR: a folder of a name no one can guess, made 0700 in the temporary folder
// and recorded in the device, so that another user cannot make it first. It is recorded before it
// is made, so that a start killed in between leaves no folder that nothing would ever clear, and
// the record goes again when the folder cannot be made.
OpenedFolder FallbackRuntimeFolder(const std::filesystem::path& root) {
  const os::Descriptor held = HoldDevice();
  const std::string identity = IdentityOfDevice(held.get());
  if (auto recorded = RecordedRuntimeFolder(held.get(), identity)) return std::move(*recorded);
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  os::Descriptor shared;
  try {
    shared = OpenSharedFolder(temporary);
  } catch (const std::runtime_error& error) {
    CannotMake(temporary / (FallbackPrefix() + "..."), error.what());
  }
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string name = FallbackPrefix() + os::UnpredictableSuffix();
    const std::filesystem::path folder = temporary / name;
    if (int problem = os::PlaceWholeFile(held.get(), kRuntimeFolderRecord, folder.string() + "\n", 0600))
      CannotMake(folder, "it cannot be recorded in " + root.string() + ": " + std::strerror(problem));
    // Someone has a folder of that name: another name.
    if (mkdirat(shared.get(), name.c_str(), 0700) != 0 && errno == EEXIST) continue;
    const int made = errno;
    os::Descriptor opened(openat(shared.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const int problem = !opened ? made : os::PlaceWholeFile(opened.get(), kRuntimeFolderMark, identity, 0600);
    if (problem != 0) {
      if (opened) unlinkat(shared.get(), name.c_str(), AT_REMOVEDIR);
      unlinkat(held.get(), kRuntimeFolderRecord, 0);
      CannotMake(folder, std::strerror(problem));
    }
    // Said once, when the folder is made: later starts find it recorded.
    std::fprintf(stderr, "trellin: outside a login session (no XDG_RUNTIME_DIR), the device %s uses the run-time folder %s\n",
                 root.c_str(), folder.c_str());
    return OpenedFolder{folder, std::move(opened)};
  }
  unlinkat(held.get(), kRuntimeFolderRecord, 0);
  CannotMake(temporary / (FallbackPrefix() + "..."), "every name tried is taken");
}

// With XDG_RUNTIME_DIR: a folder named for the device's path below it, marked for the device.
OpenedFolder SessionRuntimeFolder(const std::filesystem::path& runtime, const std::filesystem::path& root) {
  const auto folder = runtime / "trellin" / HexHash(std::filesystem::weakly_canonical(root).string());
  os::Descriptor opened;
  try {
    opened = OpenTrustedFolder(folder, true);
  } catch (const std::runtime_error& error) {
    CannotMake(folder, error.what());
  }
  const std::string identity = IdentityOfDevice(OpenRoot().get());
  if (!IsMarkedFor(opened.get(), identity))
    if (int problem = os::PlaceWholeFile(opened.get(), kRuntimeFolderMark, identity, 0600))
      CannotMake(folder, std::strerror(problem));
  return OpenedFolder{folder, std::move(opened)};
}

OpenedFolder OpenedRuntimeFolder() {
  const auto root = Root();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == 0) return FallbackRuntimeFolder(root);
  return SessionRuntimeFolder(runtime, root);
}

}  // namespace

void SetRoot(const std::filesystem::path& root) {
  std::lock_guard lock(rootMutex);
  chosenRoot = std::filesystem::absolute(root);
}

std::filesystem::path Root() {
  auto root = ChosenRoot();
  OpenTrustedFolder(root, true);
  return root;
}

std::filesystem::path SystemFolder() {
  auto folder = Root() / "Windows";
  MakePrivateFolder(folder);
  return folder;
}

os::Descriptor OpenSystemFolder() { return OpenTrustedFolder(ChosenRoot() / "Windows", true); }

std::filesystem::path RegistryFolder() {
  auto folder = Root() / "Registry";
  MakePrivateFolder(folder);
  return folder;
}

os::Descriptor OpenRegistryFolder() { return OpenTrustedFolder(ChosenRoot() / "Registry", true); }

os::Descriptor HoldDevice() {
  os::Descriptor held = OpenRoot();
  if (!os::LockOpenFile(held.get(), os::FileLock::Mode::Exclusive, true)) throw std::runtime_error("cannot lock the device " + ChosenRoot().string());
  return held;
}

std::filesystem::path RuntimeFolder() { return OpenedRuntimeFolder().path; }

os::Descriptor OpenRuntimeFolder(const char* subfolder) {
  OpenedFolder runtime = OpenedRuntimeFolder();
  if (subfolder == nullptr) return std::move(runtime.folder);
  return OpenTrustedFolderIn(runtime.folder.get(), subfolder, runtime.path / subfolder, true);
}

void MakePrivateFolder(const std::filesystem::path& folder) { OpenTrustedFolder(folder, true); }

std::filesystem::path HostPath(std::u16string_view phonePath) {
  std::string path = os::ToUtf8(phonePath);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::u16string PhonePath(const std::filesystem::path& hostPath) {
  std::u16string path = os::ToUtf16(hostPath.string());
  for (char16_t& c : path)
    if (c == u'/') c = u'\\';
  return path;
}

}  // namespace platform::device
