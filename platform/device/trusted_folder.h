// Folders reached one component at a time, never through a link, each checked so that no other
// user could have made, swapped or written into it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "os/descriptor.h"

namespace platform::device {

// Opens `folder` from "/" down, without following links. Each folder on the way belongs to this
// user or to root and no one else may write it, except a root-owned sticky folder such as /tmp
// (where no one may rename or remove what another made); `folder` itself belongs to this user and
// no one else may write it. With `make`, missing folders are made, private (0700); existing ones
// are left as they are. Throws std::runtime_error with one line naming the folder at fault.
os::Descriptor OpenTrustedFolder(const std::filesystem::path& folder, bool make);

// The names in the folder open as `folder` (without "." and ".."), read through the handle.
std::vector<std::string> NamesInFolder(int folder);

// Whether the file open as `fd` is a regular file that only this user or root may change.
bool IsTrustedFile(int fd);

}  // namespace platform::device
