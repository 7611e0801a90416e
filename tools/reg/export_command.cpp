// reg export KEY FILE [/y]: writes the key and all below it to a .reg file (UTF-8).
#include <cstring>
#include <filesystem>
#include <variant>

#include "command_line.h"
#include "commands.h"
#include "confirm.h"
#include "export_file.h"
#include "key_argument.h"
#include "messages.h"
#include "platform/errors.h"
#include "registry/hive_store.h"
#include "registry/reg_file.h"

namespace reg_tool {
namespace {

namespace registry = platform::registry;

// Exports a key in two stages: the text is first built in memory from the hive, and only then is
// the destination looked up, confirmed if need be and written. A bad key or a failed read
// therefore leaves the destination untouched.
constexpr SwitchRule kRules[] = {{"y", false}};

}  // namespace

int RunExport(std::span<const std::string> words) {
  auto arguments = ParseArguments(words, kRules);
  if (!arguments || arguments->positional.size() != 2) return ReportInvalidSyntax("export");
  auto key = ParseKeyArgument(arguments->positional[0]);
  if (!key) return ReportError("Invalid key name.");
  const std::filesystem::path file = arguments->positional[1];

  std::string text;
  LONG error = registry::ReadHive(key->root, [&](const registry::Key& tree) -> LONG {
    registry::KeyPath spelt;
    const registry::Key* found = &tree;
    // Descends one name at a time and collects each key's stored name, so the file carries the
    // hive's spelling and not the typed one. An empty path skips the loop and exports the whole
    // root.
    for (const std::u16string& name : key->path) {
      if ((found = found->FindSubkey(name)) == nullptr) return ERROR_FILE_NOT_FOUND;
      spelt.push_back(found->name);
    }
    text = registry::FormatRegFile(key->root, spelt, *found);
    return ERROR_SUCCESS;
  });
  if (error != ERROR_SUCCESS) return ReportError(error);

  auto found = FindExportFile(file);
  if (auto* refusal = std::get_if<std::string>(&found)) return ReportError("Cannot write " + *refusal + ".");
  const ExportFile& destination = std::get<ExportFile>(found);
  // Only a file is "overwritten".
  if (destination.kind == ExportFile::Kind::Existing && !arguments->Has("y") &&
      !Confirm("File " + file.string() + " already exists. Overwrite"))
    return ReportCancelled();
  // A non-zero result is an errno value, hence strerror; an existing file still has its old text
  // then.
  if (int writeError = WriteExportFile(destination, text))
    return ReportError("Cannot write " + destination.path.string() + ": " + std::strerror(writeError) +
                       (destination.kind == ExportFile::Kind::Existing ? "; it keeps what it held." : "."));
  return ReportSuccess();
}

}  // namespace reg_tool
