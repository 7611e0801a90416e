// reg import FILE: applies a .reg file (UTF-16LE or UTF-8), all of it or, when any line is bad, none.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <variant>
#include <vector>

#include "commands.h"
#include "messages.h"
#include "platform/errors.h"
#include "registry/hive_store.h"
#include "registry/reg_file.h"

namespace reg_tool {

namespace registry = platform::registry;

int RunImport(std::span<const std::string> words) {
  if (words.size() != 1) return ReportInvalidSyntax("import");
  const std::string& file = words[0];
  std::ifstream input(file, std::ios::binary);
  std::ostringstream bytes;
  if (!input || !(bytes << input.rdbuf()) || input.bad())
    return ReportError("Cannot read " + file + ": " + std::strerror(errno) + ".");

  // The whole file is read and checked before anything changes.
  auto parsed = registry::ParseRegFile(bytes.str());
  if (auto* failure = std::get_if<registry::RegParseError>(&parsed))
    return ReportError(file + ", line " + std::to_string(failure->line) + ": " + failure->message +
                       ". Nothing was imported.");
  const registry::RegDocument& document = std::get<registry::RegDocument>(parsed);

  std::vector<registry::Root> roots;
  for (registry::Root root : registry::kRoots)
    for (const registry::Section& section : document.sections)
      if (section.root == root) {
        roots.push_back(root);
        break;
      }
  LONG error = registry::ChangeHives(roots, [&](std::span<registry::Key* const> trees) -> LONG {
    for (std::size_t i = 0; i < roots.size(); ++i) registry::ApplyRegDocument(document, roots[i], *trees[i]);
    return ERROR_SUCCESS;
  });
  return error == ERROR_SUCCESS ? ReportSuccess() : ReportError(error);
}

}  // namespace reg_tool
