// A test's folder opened as a handle, as the device reaches its files through its folders.
#pragma once

#include <filesystem>

#include "os/descriptor.h"

namespace os_testing {

// The folder open for reaching the files in it; an empty descriptor when it cannot be opened.
platform::os::Descriptor OpenFolder(const std::filesystem::path& folder);

}  // namespace os_testing
