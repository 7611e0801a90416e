// Where an export's text goes: the file its name leads to, replaced whole, or the stream it names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace reg_tool {

struct ExportFile {
  enum class Kind {
    New,       // nothing stands there yet
    Existing,  // a regular file, replaced whole
    Stream,    // standard output, a terminal, a pipe or a device: written as it stands
  };
  Kind kind;
  // The name with its symbolic links followed (for a stream, the name as given).
  std::filesystem::path path;
};

// Follows the symbolic links of `name` to the file they lead to, as the shell's ">" would, except
// a link in a shared sticky folder (such as /tmp) that neither the caller nor the folder's owner
// made, which anyone could have planted. Else why the name leads nowhere an export can go.
std::variant<ExportFile, std::string> FindExportFile(const std::filesystem::path& name);

// Writes `text` to the file. A regular file is never written in place: the whole text is written
// and flushed beside it first and then renamed over it, so a full disk or a kill leaves the old
// file whole, and the new one keeps the old one's mode and, where the caller may give it, its
// owner. A second (hard) link of the old file keeps the old text. 0, or the errno that stopped it.
int WriteExportFile(const ExportFile& file, std::string_view text);

}  // namespace reg_tool
