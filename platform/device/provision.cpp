// Equips a new device with what a phone ships with: fonts, libraries, services.
#include "device/provision.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "device/device.h"
#include "device/trusted_folder.h"
#include "os/atomic_file.h"
#include "os/installed_files.h"

namespace platform::device {
namespace {

// In the device folder, written once every file of the phone stands whole in Windows/.
constexpr const char* kProvisionedMarker = ".provisioned";

// Debian's fonts-wine carries Tahoma-metric faces under the names the phone uses.
std::vector<ProvisionedFile> PhoneFiles() {
  const auto libraries = os::PhoneFilesFolder();
  return {
      {"/usr/share/wine/fonts/tahoma.ttf", "Fonts/tahoma.ttf"},
      {"/usr/share/wine/fonts/tahomabd.ttf", "Fonts/tahomabd.ttf"},
      {libraries / "HTCSensorSDK.dll", "HTCSensorSDK.dll"},
      {libraries / "HTCAPI.dll", "HTCAPI.dll"},
      {libraries / "aygshell.dll", "aygshell.dll"},
      {libraries / "HTCSensorService.exe", "HTCSensorService.exe"},
  };
}

int CopyAll(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    if (int error = os::WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return error;
  }
}

bool Exists(int folder, const std::string& name) {
  struct stat status {};
  return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// Installs one file unless one of that name stands there already (the user's own is kept).
bool Install(const ProvisionedFile& file) {
  const auto name = file.destination.filename().string();
  const os::Descriptor folder = OpenTrustedFolder(SystemFolder() / file.destination.parent_path(), true);
  // What a start killed while it copied left behind.
  os::RemoveUnfinishedFiles(folder.get(), name);
  if (Exists(folder.get(), name)) return true;
  int problem = 0;
  const os::Descriptor source(open(file.source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (!source || fstat(source.get(), &status) != 0) {
    problem = errno;
  } else {
    // The device is private to its user, its files too.
    os::ReplacementFile copy(folder.get(), name, status.st_mode & 0700,
                             [&](int fd) { return CopyAll(source.get(), fd); });
    problem = copy.PutInPlace(false);
  }
  if (problem)
    std::fprintf(stderr, "trellin: cannot install %s into the device: %s\n", file.source.c_str(),
                 std::strerror(problem));
  return problem == 0;
}

}  // namespace

void ProvisionDevice() {
  // One process at a time: a program starting beside this one waits and finds every file whole.
  const os::Descriptor device = HoldDevice();
  if (Exists(device.get(), kProvisionedMarker)) return;
  bool whole = true;
  for (const auto& file : PhoneFiles()) whole = Install(file) && whole;
  // Without the marker the next start completes the device.
  if (!whole) return;
  if (int problem = os::PlaceWholeFile(device.get(), kProvisionedMarker,
                                       "This device was provisioned; files removed from Windows/ stay removed.\n",
                                       0600, false))
    std::fprintf(stderr, "trellin: cannot mark the device as equipped: %s\n", std::strerror(problem));
}

}  // namespace platform::device
