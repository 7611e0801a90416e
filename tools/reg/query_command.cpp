// reg query KEY [/v NAME | /ve] [/s]: a key's values and subkeys, laid out as the familiar tool does.
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "os/utf.h"
#include "key_argument.h"
#include "messages.h"
#include "platform/errors.h"
#include "registry/hive_store.h"
#include "value_text.h"

namespace reg_tool {
namespace {

namespace registry = platform::registry;

// Looks up one key and prints a single value, the key with its direct subkeys, or the whole
// subtree. The helpers build text from the inside out: a value line, a block for one key, then a
// recursive walk. Everything is collected in one string during the read pass and printed only once
// that has succeeded, so a failed query writes no partial listing to standard output.
constexpr SwitchRule kRules[] = {{"v", true}, {"ve", false}, {"s", false}};

std::string ValueLine(const registry::Value& value) {
  std::string name = value.name.empty() ? "(Default)" : platform::os::ToUtf8(value.name);
  return "    " + name + "    " + TypeName(value.type) + "    " + DisplayData(value.type, value.data) + "\n";
}

// The empty line after the values separates blocks, and a key without values still gets its name
// and that line.
std::string KeyBlock(const std::string& name, const registry::Key& key) {
  std::string block = name + "\n";
  for (const registry::Value& value : key.values) block += ValueLine(value);
  return block + "\n";
}

// A parent comes before its subkeys, and each call passes the full name down, so the recursion
// goes as deep as the key tree.
void AppendTree(std::string& out, const std::string& name, const registry::Key& key) {
  out += KeyBlock(name, key);
  for (const registry::Key& subkey : key.subkeys) AppendTree(out, name + "\\" + platform::os::ToUtf8(subkey.name), subkey);
}

}  // namespace

int RunQuery(std::span<const std::string> words) {
  auto arguments = ParseArguments(words, kRules);
  if (!arguments || arguments->positional.size() != 1 || (arguments->Has("v") && arguments->Has("ve")))
    return ReportInvalidSyntax("query");
  auto key = ParseKeyArgument(arguments->positional[0]);
  if (!key) return ReportError("Invalid key name.");
  // No name means that the key is listed; an empty name means its default value. The two must stay
  // distinct.
  std::optional<std::u16string> valueName;
  if (const std::string* name = arguments->Value("v")) {
    valueName = WideArgument(*name);
    if (!valueName) return ReportError("Invalid value name.");
  }
  if (arguments->Has("ve")) valueName = u"";

  std::string output = "\n";
  LONG error = registry::ReadHive(key->root, [&](const registry::Key& tree) -> LONG {
    const registry::Key* found = registry::FindKey(tree, key->path);
    if (!found) return ERROR_FILE_NOT_FOUND;
    std::string name = FullKeyName(*key, tree);
    if (valueName) {
      const registry::Value* value = found->FindValue(*valueName);
      if (!value) return ERROR_FILE_NOT_FOUND;
      output += name + "\n" + ValueLine(*value) + "\n";
    } else if (arguments->Has("s")) {
      AppendTree(output, name, *found);
    } else {
      output += KeyBlock(name, *found);
      for (const registry::Key& subkey : found->subkeys) output += name + "\\" + platform::os::ToUtf8(subkey.name) + "\n";
    }
    return ERROR_SUCCESS;
  });
  if (error != ERROR_SUCCESS) return ReportError(error);
  std::cout << output;
  return kSuccess;
}

}  // namespace reg_tool
