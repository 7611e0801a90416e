// reg add KEY [/v NAME | /ve] [/t TYPE] [/s SEPARATOR] [/d DATA] [/f]: makes a key, sets a value.
#include "command_line.h"
#include "commands.h"
#include "confirm.h"
#include "key_argument.h"
#include "messages.h"
#include "platform/errors.h"
#include "platform/registry.h"
#include "registry/hive_store.h"
#include "value_text.h"

namespace reg_tool {
namespace {

namespace registry = platform::registry;

// Turns the words of an add command into either a bare key creation or one value written under a
// key, which is created on the way. Name, type and data are all checked before the hive is opened
// for change, so bad input leaves no new key behind. Without /f, a read pass looks for the value
// first and an existing one is put to the user; the write is a separate pass that finds its key
// again.
constexpr SwitchRule kRules[] = {{"v", true}, {"ve", false}, {"t", true}, {"s", true}, {"d", true}, {"f", false}};

}  // namespace

int RunAdd(std::span<const std::string> words) {
  auto arguments = ParseArguments(words, kRules);
  if (!arguments || arguments->positional.size() != 1 || (arguments->Has("v") && arguments->Has("ve")))
    return ReportInvalidSyntax("add");
  bool namesValue = arguments->Has("v") || arguments->Has("ve");
  // Type, data and separator describe a value, so they need /v or /ve; /f alone is accepted, and a
  // bare key is created without a question.
  if (!namesValue && (arguments->Has("t") || arguments->Has("d") || arguments->Has("s")))
    return ReportInvalidSyntax("add");
  auto key = ParseKeyArgument(arguments->positional[0]);
  if (!key) return ReportError("Invalid key name.");

  if (!namesValue) {
    LONG error = registry::ChangeHive(key->root, [&](registry::Key& tree) -> LONG {
      registry::CreateKey(tree, key->path);
      return ERROR_SUCCESS;
    });
    return error == ERROR_SUCCESS ? ReportSuccess() : ReportError(error);
  }

  std::optional<std::u16string> name = arguments->Has("ve") ? std::u16string() : WideArgument(*arguments->Value("v"));
  if (!name || name->size() > registry::kMaxValueNameLength || !registry::IsStorableName(*name))
    return ReportError("Invalid value name.");
  std::string shownName = name->empty() ? "(Default)" : *arguments->Value("v");
  const std::string* typeName = arguments->Value("t");
  auto type = TypeFromName(typeName ? *typeName : "REG_SZ");
  // REG_SZ is in the type table, so this line fails only for a typed name, and typeName is not
  // null when it is dereferenced.
  if (!type) return ReportError("Invalid type " + *typeName + ".");
  const std::string* separator = arguments->Value("s");
  const std::string* dataText = arguments->Value("d");
  // The default separator is two characters, a backslash and a zero, not a null character.
  auto data = ParseData(*type, dataText ? *dataText : "", separator ? *separator : "\\0");
  if (!data) return ReportError("Invalid data for " + TypeName(*type) + ": " + (dataText ? *dataText : "") + ".");

  if (!arguments->Has("f")) {
    bool exists = false;
    LONG error = registry::ReadHive(key->root, [&](const registry::Key& tree) -> LONG {
      const registry::Key* found = registry::FindKey(tree, key->path);
      exists = found && found->FindValue(*name);
      return ERROR_SUCCESS;
    });
    if (error != ERROR_SUCCESS) return ReportError(error);
    if (exists && !Confirm("Value " + shownName + " exists, overwrite")) return ReportCancelled();
  }
  LONG error = registry::ChangeHive(key->root, [&](registry::Key& tree) -> LONG {
    registry::CreateKey(tree, key->path).SetValue(*name, *type, *data);
    return ERROR_SUCCESS;
  });
  return error == ERROR_SUCCESS ? ReportSuccess() : ReportError(error);
}

}  // namespace reg_tool
