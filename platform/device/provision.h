// Equips a new device with what a phone ships with: fonts, libraries, services.
#pragma once

#include <filesystem>

namespace platform::device {

// On the first use of a device, installs the phone's own files into its Windows/ folder. A device
// that has been provisioned once is left as it is, so a file deleted there stays deleted: that is
// how a phone without, say, its navigation wheel library is made.
void ProvisionDevice();

// Where a provisioned file comes from and where it goes (relative to the device's Windows/).
struct ProvisionedFile {
  std::filesystem::path source;
  std::filesystem::path destination;
};

}  // namespace platform::device
