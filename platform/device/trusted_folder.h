// Folders reached one component at a time, never through a link another user could have made or
// swapped, each checked so that no other user could have made, swapped or written into it.
#pragma once

#include <filesystem>
#include <string>

#include "os/descriptor.h"

namespace platform::device {

// Opens `folder` from "/" down, one component at a time and each without following a link. Each
// folder on the way belongs to this user or to root and no one else may write it, except a
// root-owned sticky folder such as /tmp (where no one may rename or remove what another made);
// `folder` itself belongs to this user and no one else may write it. A link on the way is followed
// only when this user or root made it (it lies in a folder that passed these checks), and what it
// names is checked as above. With `make`, missing folders are made, private (0700); existing ones
// are left as they are. Throws std::runtime_error with one line naming the folder at fault.
os::Descriptor OpenTrustedFolder(const std::filesystem::path& folder, bool make);

// The same walk to a folder that others may share as they share /tmp: `folder` is checked as the
// folders on the way are. Nothing is made.
os::Descriptor OpenSharedFolder(const std::filesystem::path& folder);

// The folder `name` in the trusted folder open as `parent`, checked as `folder` is above, made
// when missing and `make` asks for it; `shownAs` names it in the error.
os::Descriptor OpenTrustedFolderIn(int parent, const std::string& name, const std::filesystem::path& shownAs,
                                   bool make);

// Whether the file open as `fd` is a regular file that only this user or root may change.
bool IsTrustedFile(int fd);

}  // namespace platform::device
