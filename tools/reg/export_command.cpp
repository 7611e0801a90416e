// reg export KEY FILE [/y]: writes the key and all below it to a .reg file (UTF-8).
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "command_line.h"
#include "commands.h"
#include "confirm.h"
#include "key_argument.h"
#include "messages.h"
#include "platform/errors.h"
#include "registry/atomic_file.h"
#include "registry/hive_store.h"
#include "registry/reg_file.h"

namespace reg_tool {
namespace {

namespace registry = platform::registry;

constexpr SwitchRule kRules[] = {{"y", false}};

// An exported file is the user's own document: readable as the user's umask allows.
mode_t DocumentMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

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
    for (const std::u16string& name : key->path) {
      if ((found = found->FindSubkey(name)) == nullptr) return ERROR_FILE_NOT_FOUND;
      spelt.push_back(found->name);
    }
    text = registry::FormatRegFile(key->root, spelt, *found);
    return ERROR_SUCCESS;
  });
  if (error != ERROR_SUCCESS) return ReportError(error);

  if (std::filesystem::exists(file) && !arguments->Has("y") &&
      !Confirm("File " + file.string() + " already exists. Overwrite"))
    return ReportCancelled();
  if (int writeError = registry::ReplaceFile(file, text, DocumentMode()))
    return ReportError("Cannot write " + file.string() + ": " + std::strerror(writeError) + ".");
  return ReportSuccess();
}

}  // namespace reg_tool
