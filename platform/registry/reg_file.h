// The Windows registry export format, in which the hive files and imported .reg files are written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "registry/reg_document.h"

namespace platform::registry {

inline constexpr std::string_view kRegFileHeader = "Windows Registry Editor Version 5.00";

struct RegParseError {
  int line = 0;
  std::string message;
};

// Reads the bytes of a .reg file: UTF-16LE with its byte order mark (as other systems export
// them), or UTF-8 with or without one. Nothing is applied; the whole file is checked first.
std::variant<RegDocument, RegParseError> ParseRegFile(std::string_view bytes);

// A hive file ends as the writer ends it, with a line break after a complete last line; a file
// that does not (cut short by a crash or a full disk) gives the error that names its last line.
std::optional<RegParseError> FindCutEnd(std::string_view bytes);

// The key at `path` below `root` and all its subkeys, each as a section (empty keys too), in UTF-8.
std::string FormatRegFile(Root root, const KeyPath& path, const Key& key);

}  // namespace platform::registry
