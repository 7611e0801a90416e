// A device directory of its own for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "temporary_folder.h"

namespace testing_support {

class TemporaryDevice {
 public:
  // Makes an empty device under the system's temporary folder and makes it the current device.
  TemporaryDevice();
  ~TemporaryDevice();
  TemporaryDevice(const TemporaryDevice&) = delete;
  TemporaryDevice& operator=(const TemporaryDevice&) = delete;

  const std::filesystem::path& root() const { return root_; }

 private:
  TemporaryFolder folder_{"test"};
  std::filesystem::path root_ = folder_.path();
};

// Removes the folder of the shared run-time objects of `device` (which becomes the current
// device), as programs run on it leave it behind.
void RemoveRuntimeFolder(const std::filesystem::path& device);

// The build folder (for build/bin tools and modules), from TRELLIN_BUILD_DIR that CTest sets.
std::filesystem::path BuildFolder();

}  // namespace testing_support
