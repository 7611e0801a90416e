// What a .reg file says: sections that create or remove keys, and the values they set or remove.
#pragma once

#include <string>
#include <vector>

#include "platform/base.h"
#include "registry/key_tree.h"
#include "registry/roots.h"

namespace platform::registry {

struct ValueLine {
  std::u16string name;  // empty for the default value, written @
  bool remove = false;  // "name"=-
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct Section {
  Root root = Root::CurrentUser;
  KeyPath path;
  bool remove = false;  // [-KEY], never of the root key itself
  std::vector<ValueLine> values;
  int line = 0;  // where the section starts in its file
};

struct RegDocument {
  std::vector<Section> sections;
};

// Applies the sections of `root`, in file order, to that root's tree.
void ApplyRegDocument(const RegDocument& document, Root root, Key& tree);

}  // namespace platform::registry
