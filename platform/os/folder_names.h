// Listing a folder through its handle, never through its path again.
#pragma once

#include <string>
#include <vector>

namespace platform::os {

// The names in the folder open as `folder` (without "." and ".."), read through the handle.
std::vector<std::string> NamesInFolder(int folder);

}  // namespace platform::os
