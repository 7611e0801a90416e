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
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/trusted_folder.h"
#include "device/whole_file.h"
#include "os/file_lock.h"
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

std::optional<std::filesystem::path> RecordedRuntimeFolder(int root) {
  os::Descriptor record(openat(root, kRuntimeFolderRecord, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!record || !IsTrustedFile(record.get())) return std::nullopt;
  char text[4096];
  const ssize_t length = read(record.get(), text, sizeof text);
  if (length <= 1 || text[length - 1] != '\n') return std::nullopt;
  std::filesystem::path folder(std::string(text, static_cast<std::size_t>(length - 1)));
  // A folder gone (the temporary folder is emptied at start-up) or taken by someone else since
  // is not used again: a new one is made.
  try {
    OpenTrustedFolder(folder, false);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
  return folder;
}

// A path in the temporary folder with a name no one can guess, this user's.
std::string UnguessableTemporaryPath() {
  return (std::filesystem::temp_directory_path() / ("trellin-" + std::to_string(getuid()) + "-" + UnpredictableSuffix()))
      .string();
}

// Without XDG_RUNTIME_DIR: a folder of a name no one can guess, made 0700 and recorded in the
// device, so that another user cannot make it first. It is recorded before it is made, so that a
// start killed in between leaves no folder that nothing would ever clear.
std::filesystem::path FallbackRuntimeFolder(const std::filesystem::path& root) {
  const os::Descriptor held = HoldDevice();
  if (auto recorded = RecordedRuntimeFolder(held.get())) return *recorded;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string folder = UnguessableTemporaryPath();
    if (auto problem = PlaceWholeFile(held.get(), kRuntimeFolderRecord, 0600, true,
                                      [&](int fd) { return WriteBytes(fd, folder + "\n"); }))
      throw std::runtime_error("cannot record the run-time folder in " + root.string() + ": " + problem.message());
    if (mkdir(folder.c_str(), 0700) != 0) {
      // Someone has a folder of that name: another name.
      if (errno == EEXIST) continue;
      throw std::runtime_error("cannot make a run-time folder in " + std::filesystem::temp_directory_path().string() +
                               ": " + std::strerror(errno));
    }
    OpenTrustedFolder(folder, false);
    std::fprintf(stderr, "trellin: XDG_RUNTIME_DIR is not set; the device %s uses the run-time folder %s\n",
                 root.c_str(), folder.c_str());
    return folder;
  }
  throw std::runtime_error("cannot make a run-time folder in " + std::filesystem::temp_directory_path().string());
}

}  // namespace

std::filesystem::path ChosenRootPath() { return ChosenRoot(); }

void SetRoot(const std::filesystem::path& root) {
  std::lock_guard lock(rootMutex);
  chosenRoot = std::filesystem::absolute(root);
}

std::filesystem::path Root() {
  auto root = ChosenRoot();
  OpenTrustedFolder(root, true);
  return root;
}

os::Descriptor OpenRoot() { return OpenTrustedFolder(ChosenRoot(), true); }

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

os::Descriptor HoldDevice() {
  os::Descriptor held = OpenRoot();
  if (!os::LockOpenFile(held.get(), os::FileLock::Mode::Exclusive, true)) throw std::runtime_error("cannot lock the device " + ChosenRoot().string());
  return held;
}

std::filesystem::path RuntimeFolder() {
  const auto root = Root();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == 0) return FallbackRuntimeFolder(root);
  auto folder = std::filesystem::path(runtime) / "trellin" / HexHash(std::filesystem::weakly_canonical(root).string());
  MakePrivateFolder(folder);
  return folder;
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
