// A hive in memory: keys that hold values and subkeys, found by name without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base.h"
#include "registry/names.h"

namespace platform::registry {

struct Value {
  std::u16string name;  // empty for the key's default value
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct Key {
  std::u16string name;        // spelt as it was first created
  std::vector<Value> values;  // in the order they were first set; changed through the calls below
  std::vector<Key> subkeys;   // in the order of their folded names
  // Each value's place in `values` by folded name, so that finding one is no search of the list.
  std::unordered_map<std::u16string, std::size_t> valuePlaces;

  Key* FindSubkey(std::u16string_view subkeyName);
  const Key* FindSubkey(std::u16string_view subkeyName) const;
  // Finds the subkey, or adds it spelt this way.
  Key& AddSubkey(std::u16string_view subkeyName);
  bool RemoveSubkey(std::u16string_view subkeyName);

  const Value* FindValue(std::u16string_view valueName) const;
  // A value set again keeps its first spelling and its place.
  void SetValue(std::u16string_view valueName, DWORD type, std::vector<BYTE> data);
  bool RemoveValue(std::u16string_view valueName);
  void RemoveAllValues();
};

const Key* FindKey(const Key& root, const KeyPath& path);
Key* FindKey(Key& root, const KeyPath& path);
// Finds the key, adding each missing key on the way; `created` says whether one was added.
Key& CreateKey(Key& root, const KeyPath& path, bool* created = nullptr);

}  // namespace platform::registry
