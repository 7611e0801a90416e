// Arbitrary bytes as a .reg file: the parser accepts or names a line, and whatever it accepts is
// written back as a hive that reads back to the very same keys and values.
#include <algorithm>
#include <string_view>
#include <variant>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "registry/reg_file.h"

namespace registry = platform::registry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto parsed = registry::ParseRegFile(bytes);
  if (const auto* failure = std::get_if<registry::RegParseError>(&parsed)) {
    // The line named must be one of the file's own (a UTF-16 file has half as many bytes a line).
    const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    FUZZ_CHECK(failure->line >= 1 && failure->line <= lines);
    FUZZ_CHECK(!failure->message.empty());
    return 0;
  }
  const auto& document = std::get<registry::RegDocument>(parsed);
  for (const registry::Root root : registry::kRoots) {
    registry::Key tree;
    registry::ApplyRegDocument(document, root, tree);
    const std::string hive = registry::FormatRegFile(root, {}, tree);

    const auto reread = registry::ParseRegFile(hive);
    FUZZ_CHECK(std::holds_alternative<registry::RegDocument>(reread));
    registry::Key rereadTree;
    registry::ApplyRegDocument(std::get<registry::RegDocument>(reread), root, rereadTree);
    FUZZ_CHECK(registry::FormatRegFile(root, {}, rereadTree) == hive);
  }
  return 0;
}
