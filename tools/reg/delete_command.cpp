// reg delete KEY [/v NAME | /ve | /va] [/f]: deletes a key with all below it, a value, or all values.
#include "command_line.h"
#include "commands.h"
#include "confirm.h"
#include "key_argument.h"
#include "messages.h"
#include "platform/errors.h"
#include "registry/hive_store.h"

namespace reg_tool {
namespace {

namespace registry = platform::registry;

// Picks one of three targets from the switches, asks for consent unless /f is given, then removes
// the target. The question is built in a read pass, which also reports a missing key or value
// before the user is asked. The removal runs in a second pass over a tree handed to it anew, so it
// looks everything up again and can still end in not found.
constexpr SwitchRule kRules[] = {{"v", true}, {"ve", false}, {"va", false}, {"f", false}};

enum class Target { Key, OneValue, AllValues };

}  // namespace

int RunDelete(std::span<const std::string> words) {
  auto arguments = ParseArguments(words, kRules);
  // The bools add up as integers, so two or more of /v, /ve and /va fail.
  if (!arguments || arguments->positional.size() != 1 ||
      arguments->Has("v") + arguments->Has("ve") + arguments->Has("va") > 1)
    return ReportInvalidSyntax("delete");
  auto key = ParseKeyArgument(arguments->positional[0]);
  if (!key) return ReportError("Invalid key name.");
  Target target = arguments->Has("va") ? Target::AllValues
                  : arguments->Has("v") || arguments->Has("ve") ? Target::OneValue
                                                                : Target::Key;
  // The removal below takes the last element off the path to find the parent, so an empty path
  // must not get past this point.
  if (target == Target::Key && key->path.empty()) return ReportError("A root key cannot be deleted.");
  // With /va or no value switch the name is empty too, but target keeps it from being used.
  std::optional<std::u16string> valueName = arguments->Has("v") ? WideArgument(*arguments->Value("v")) : std::u16string();
  if (!valueName) return ReportError("Invalid value name.");

  if (!arguments->Has("f")) {
    std::string question;
    LONG error = registry::ReadHive(key->root, [&](const registry::Key& tree) -> LONG {
      const registry::Key* found = registry::FindKey(tree, key->path);
      if (!found || (target == Target::OneValue && !found->FindValue(*valueName))) return ERROR_FILE_NOT_FOUND;
      std::string name = FullKeyName(*key, tree);
      if (target == Target::Key) question = "Permanently delete the registry key " + name;
      if (target == Target::AllValues) question = "Delete all values under the registry key " + name;
      if (target == Target::OneValue)
        question = "Delete the registry value " + (valueName->empty() ? std::string("(Default)") : *arguments->Value("v"));
      return ERROR_SUCCESS;
    });
    if (error != ERROR_SUCCESS) return ReportError(error);
    if (!Confirm(question)) return ReportCancelled();
  }

  LONG error = registry::ChangeHive(key->root, [&](registry::Key& tree) -> LONG {
    if (target == Target::Key) {
      // A key is removed through its parent: for the path A\B\C the holder path is A\B, and for a
      // path of one part it is empty.
      registry::KeyPath holderPath(key->path.begin(), key->path.end() - 1);
      registry::Key* holder = registry::FindKey(tree, holderPath);
      return holder && holder->RemoveSubkey(key->path.back()) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    }
    registry::Key* found = registry::FindKey(tree, key->path);
    if (!found) return ERROR_FILE_NOT_FOUND;
    if (target == Target::AllValues) {
      found->RemoveAllValues();
      return ERROR_SUCCESS;
    }
    return found->RemoveValue(*valueName) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  return error == ERROR_SUCCESS ? ReportSuccess() : ReportError(error);
}

}  // namespace reg_tool
