// Opens a test's folder as a handle.
#include "folder_handle.h"

#include <fcntl.h>

namespace os_testing {

platform::os::Descriptor OpenFolder(const std::filesystem::path& folder) {
  return platform::os::Descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace os_testing
