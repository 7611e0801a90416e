// Equips a new device with what a phone ships with: fonts, libraries, services.
#include "device/provision.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "device/device.h"

namespace platform::device {
namespace {

// The phone's libraries and services are built (and installed) in a folder found from the
// running executable's bin/ folder.
std::filesystem::path PhoneLibraryFolder() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return (executable.parent_path() / TRELLIN_PHONE_FILES_FROM_BINARY).lexically_normal();
}

// Debian's fonts-wine carries Tahoma-metric faces under the names the phone uses.
std::vector<ProvisionedFile> PhoneFiles() {
  const auto libraries = PhoneLibraryFolder();
  return {
      {"/usr/share/wine/fonts/tahoma.ttf", "Fonts/tahoma.ttf"},
      {"/usr/share/wine/fonts/tahomabd.ttf", "Fonts/tahomabd.ttf"},
      {libraries / "HTCSensorSDK.dll", "HTCSensorSDK.dll"},
      {libraries / "HTCAPI.dll", "HTCAPI.dll"},
      {libraries / "aygshell.dll", "aygshell.dll"},
      {libraries / "HTCSensorService.exe", "HTCSensorService.exe"},
  };
}

}  // namespace

void ProvisionDevice() {
  const auto marker = Root() / ".provisioned";
  if (std::filesystem::exists(marker)) return;
  const auto system = SystemFolder();
  for (const auto& file : PhoneFiles()) {
    const auto destination = system / file.destination;
    MakePrivateFolder(destination.parent_path());
    std::error_code error;
    std::filesystem::copy_file(file.source, destination,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
      std::fprintf(stderr, "trellin: cannot install %s into the device: %s\n",
                   file.source.c_str(), error.message().c_str());
      continue;
    }
    // The device is private to its user, its files too.
    const auto permissions = std::filesystem::status(destination, error).permissions();
    std::filesystem::permissions(destination, permissions & std::filesystem::perms::owner_all, error);
  }
  std::ofstream(marker) << "This device was provisioned; files removed from Windows/ stay removed.\n";
}

}  // namespace platform::device
