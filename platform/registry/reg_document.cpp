// What a .reg file says: sections that create or remove keys, and the values they set or remove.
#include "registry/reg_document.h"

namespace platform::registry {

void ApplyRegDocument(const RegDocument& document, Root root, Key& tree) {
  for (const Section& section : document.sections) {
    if (section.root != root) continue;
    if (section.remove) {
      KeyPath parentPath(section.path.begin(), section.path.end() - 1);
      if (Key* parent = FindKey(tree, parentPath)) parent->RemoveSubkey(section.path.back());
      continue;
    }
    Key& key = CreateKey(tree, section.path);
    for (const ValueLine& value : section.values) {
      if (value.remove)
        key.RemoveValue(value.name);
      else
        key.SetValue(value.name, value.type, value.data);
    }
  }
}

}  // namespace platform::registry
