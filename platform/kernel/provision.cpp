// Equips a new device with what a phone ships with: fonts, libraries, services.
#include "kernel/provision.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "kernel/device.h"

namespace platform::device {
namespace {

// Debian's fonts-wine carries Tahoma-metric faces under the names the phone uses.
std::vector<ProvisionedFile> PhoneFiles() {
  return {
      {"/usr/share/wine/fonts/tahoma.ttf", "Fonts/tahoma.ttf"},
      {"/usr/share/wine/fonts/tahomabd.ttf", "Fonts/tahomabd.ttf"},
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
    if (error)
      std::fprintf(stderr, "trellin: cannot install %s into the device: %s\n",
                   file.source.c_str(), error.message().c_str());
  }
  std::ofstream(marker) << "This device was provisioned; files removed from Windows/ stay removed.\n";
}

}  // namespace platform::device
