// A device directory of its own for one test, removed afterwards.
#include "temporary_device.h"

#include <cstdlib>
#include <stdexcept>

#include "device/device.h"

namespace testing_support {

TemporaryDevice::TemporaryDevice() { platform::device::SetRoot(root_); }

// The shared run-time folder of this device goes too, or every test would leave one behind.
TemporaryDevice::~TemporaryDevice() { RemoveRuntimeFolder(root_); }

void RemoveRuntimeFolder(const std::filesystem::path& device) {
  platform::device::SetRoot(device);
  std::error_code ignored;
  try {
    std::filesystem::remove_all(platform::device::RuntimeFolder(), ignored);
  } catch (const std::exception&) {
  }
}

std::filesystem::path BuildFolder() {
  const char* folder = std::getenv("TRELLIN_BUILD_DIR");
  if (folder == nullptr || *folder == 0) throw std::runtime_error("TRELLIN_BUILD_DIR is not set");
  return folder;
}

}  // namespace testing_support
