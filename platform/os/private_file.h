// Reading a small file that any process of the user could have replaced with something else.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::os {

// The bytes of `path` when it is a regular file of this user of at most `largest` bytes;
// nothing for anything else. A FIFO, a device, or a link to either (to /dev/zero, say) is
// neither waited on nor read without end.
std::optional<std::string> ReadPrivateFile(const std::filesystem::path& path, std::size_t largest);

// The same for the file `name` in the folder open as `folder`, reached through the handle.
std::optional<std::string> ReadPrivateFile(int folder, const std::string& name, std::size_t largest);

}  // namespace platform::os
