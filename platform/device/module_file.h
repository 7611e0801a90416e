// Which file of the device's Windows/ folder a module name means, and which names are refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "os/descriptor.h"
#include "platform/base.h"

namespace platform::device {

// A bare file name: not empty, no folder separator, no "..", no drive. Without a dot, ".dll" is
// understood. Nothing for a name that is refused.
std::optional<std::u16string> ModuleFileName(std::u16string_view name);

// A file of a folder, open for reading (and closed on exec), with its name as it stands there.
struct OpenedFile {
  std::string name;
  os::Descriptor descriptor;
};

// The file of the folder open as `folder` whose name matches `fileName` without regard to case,
// opened without following a link; nothing unless it is a regular file that only this user or
// root may change.
std::optional<OpenedFile> OpenFileInFolder(int folder, std::u16string_view fileName);

// ASCII letters compared without regard to case, as the phone compares file names.
bool SameFileName(std::u16string_view first, std::u16string_view second);

}  // namespace platform::device
