// Reading a whole file of a bounded size into memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::os {

// The bytes of the file at `path`, read to its end, when there are at most `largest` of them;
// nothing when it cannot be opened or read, or holds more (and then `tooLarge`, when given, is set).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t largest,
                                         bool* tooLarge = nullptr);

// The same for a file already open as `descriptor`, read from where it stands; it stays open.
std::optional<std::string> ReadToEnd(int descriptor, std::size_t largest, bool* tooLarge = nullptr);

}  // namespace platform::os
