// The emulated phone on disk: where its system folder, hives and shared run-time objects live.
#include "device/device.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "os/utf.h"

namespace platform::device {
namespace {

std::mutex rootMutex;
std::optional<std::filesystem::path> chosenRoot;

std::filesystem::path DefaultRoot() {
  if (const char* fromEnvironment = std::getenv("TRELLIN_DEVICE"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
    return std::filesystem::path(dataHome) / "trellin" / "device";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "trellin" /
         "device";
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

}  // namespace

void SetRoot(const std::filesystem::path& root) {
  std::lock_guard lock(rootMutex);
  chosenRoot = std::filesystem::absolute(root);
}

std::filesystem::path Root() {
  std::filesystem::path root;
  {
    std::lock_guard lock(rootMutex);
    if (!chosenRoot) chosenRoot = std::filesystem::absolute(DefaultRoot());
    root = *chosenRoot;
  }
  MakePrivateFolder(root);
  return root;
}

std::filesystem::path SystemFolder() {
  auto folder = Root() / "Windows";
  MakePrivateFolder(folder);
  return folder;
}

std::filesystem::path RegistryFolder() {
  auto folder = Root() / "Registry";
  MakePrivateFolder(folder);
  return folder;
}

std::filesystem::path RuntimeFolder() {
  std::filesystem::path base;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    base = std::filesystem::path(runtime) / "trellin";
  else
    base = std::filesystem::temp_directory_path() / ("trellin-" + std::to_string(getuid()));
  auto folder = base / HexHash(std::filesystem::weakly_canonical(Root()).string());
  MakePrivateFolder(base);
  MakePrivateFolder(folder);
  return folder;
}

void MakePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) {
    if (folder.has_parent_path() && folder.parent_path() != folder)
      std::filesystem::create_directories(folder.parent_path(), error);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      throw std::runtime_error("cannot make the folder " + folder.string());
  }
  struct stat status {};
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    throw std::runtime_error(folder.string() + " is not a folder");
  if (status.st_uid != getuid())
    throw std::runtime_error(folder.string() + " belongs to another user");
  if ((status.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
    throw std::runtime_error("cannot make " + folder.string() + " private");
}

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
