// A private device for the whole run of a fuzz target, made current and removed at exit.
#include "fuzz_device.h"

#include <stdlib.h>

#include <cstdio>
#include <string>

#include "device/device.h"

namespace fuzz_support {
namespace {

struct DeviceFolder {
  std::filesystem::path root;

  DeviceFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trellin-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("trellin fuzz: cannot make a device folder");
      std::abort();
    }
    root = pattern;
    platform::device::SetRoot(root);
  }

  ~DeviceFolder() {
    std::error_code ignored;
    platform::device::SetRoot(root);
    try {
      std::filesystem::remove_all(platform::device::RuntimeFolder(), ignored);
    } catch (const std::exception&) {
      // Its run-time folder cannot be found: nothing more to remove.
    }
    std::filesystem::remove_all(root, ignored);
  }
};

}  // namespace

const std::filesystem::path& FuzzDevice() {
  static const DeviceFolder folder;
  return folder.root;
}

}  // namespace fuzz_support
