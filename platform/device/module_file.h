// Which file of the device's Windows/ folder a module name means, and which names are refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/base.h"

namespace platform::device {

// A bare file name: not empty, no folder separator, no "..", no drive. Without a dot, ".dll" is
// understood. Nothing for a name that is refused.
std::optional<std::u16string> ModuleFileName(std::u16string_view name);

// The file of `folder` whose name matches `fileName` without regard to case, or nothing.
std::optional<std::filesystem::path> FindFileInFolder(const std::filesystem::path& folder,
                                                      std::u16string_view fileName);

// ASCII letters compared without regard to case, as the phone compares file names.
bool SameFileName(std::u16string_view first, std::u16string_view second);

}  // namespace platform::device
