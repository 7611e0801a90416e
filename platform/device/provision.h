// Equips a new device with what a phone ships with: fonts, libraries, services.
#pragma once

#include <filesystem>

namespace platform::device {

// On the first use of a device, installs the phone's own files that are missing from its Windows/
// folder, each whole or not at all, one process at a time; a file that stands there is kept. Once
// every file stands whole the device is marked provisioned and left as it is from then on, so a
// file deleted there stays deleted: that is how a phone without, say, its navigation wheel
// library is made. A device whose provisioning failed (a full disk) is completed by a later start.
void ProvisionDevice();

// Where a provisioned file comes from and where it goes (relative to the device's Windows/).
struct ProvisionedFile {
  std::filesystem::path source;
  std::filesystem::path destination;
};

}  // namespace platform::device
