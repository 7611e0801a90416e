// A hive in memory: keys that hold values and subkeys, found by name without regard to case.
#include "registry/key_tree.h"

#include <algorithm>

namespace platform::registry {
namespace {

// Subkeys stay sorted by folded name, so a lookup is a binary search and a file lists them in order.
template <typename Subkeys>
auto LowerBound(Subkeys& subkeys, const std::u16string& folded) {
  // Each comparison folds the stored name again, because keys keep their names as spelt; `folded`
  // must already be folded by the caller.
  return std::lower_bound(subkeys.begin(), subkeys.end(), folded,
                          [](const Key& key, const std::u16string& name) { return FoldCase(key.name) < name; });
}

template <typename Subkeys>
auto Find(Subkeys& subkeys, std::u16string_view name) {
  std::u16string folded = FoldCase(name);
  auto found = LowerBound(subkeys, folded);
  // The lower bound is only the first name not less than the one sought. Among A and C, looking
  // for b lands on C, so the names must be compared before it counts as found.
  if (found != subkeys.end() && FoldCase(found->name) != folded) found = subkeys.end();
  return found;
}

}  // namespace

Key* Key::FindSubkey(std::u16string_view subkeyName) {
  auto found = Find(subkeys, subkeyName);
  // Points into the `subkeys` vector, so adding or removing a sibling can leave it dangling.
  return found == subkeys.end() ? nullptr : &*found;
}

const Key* Key::FindSubkey(std::u16string_view subkeyName) const {
  auto found = Find(subkeys, subkeyName);
  return found == subkeys.end() ? nullptr : &*found;
}

Key& Key::AddSubkey(std::u16string_view subkeyName) {
  std::u16string folded = FoldCase(subkeyName);
  auto place = LowerBound(subkeys, folded);
  if (place != subkeys.end() && FoldCase(place->name) == folded) return *place;
  Key added;
  added.name = subkeyName;
  // Inserting at the lower bound keeps the sort order that every lookup relies on. The reference
  // returned holds only until `subkeys` changes again.
  return *subkeys.insert(place, std::move(added));
}

bool Key::RemoveSubkey(std::u16string_view subkeyName) {
  auto found = Find(subkeys, subkeyName);
  if (found == subkeys.end()) return false;
  subkeys.erase(found);
  return true;
}

// A list changed other than through these calls is still searched right, only slower.
const Value* Key::FindValue(std::u16string_view valueName) const {
  auto place = valuePlaces.find(FoldCase(valueName));
  // The indexed place is a hint, checked for range and name before it is used.
  if (place != valuePlaces.end() && place->second < values.size() && SameName(values[place->second].name, valueName))
    return &values[place->second];
  // As many places as values is taken to mean the index covers the list, so a miss is final. When
  // the counts differ, the scan below decides.
  if (valuePlaces.size() == values.size()) return nullptr;
  for (const Value& value : values)
    if (SameName(value.name, valueName)) return &value;
  return nullptr;
}

void Key::SetValue(std::u16string_view valueName, DWORD type, std::vector<BYTE> data) {
  if (Value* value = const_cast<Value*>(FindValue(valueName))) {
    value->type = type;
    value->data = std::move(data);
    return;
  }
  // The place is the size before the push, which is the index the new value gets.
  valuePlaces[FoldCase(valueName)] = values.size();
  values.push_back(Value{std::u16string(valueName), type, std::move(data)});
}

bool Key::RemoveValue(std::u16string_view valueName) {
  const Value* found = FindValue(valueName);
  if (found == nullptr) return false;
  // Worked out before the erase, which invalidates `found`.
  const std::size_t place = static_cast<std::size_t>(found - values.data());
  values.erase(values.begin() + static_cast<std::ptrdiff_t>(place));
  valuePlaces.erase(FoldCase(valueName));
  // The values behind the removed one have moved up by one. Removing the first of three turns
  // places 1 and 2 into 0 and 1.
  for (auto& [folded, later] : valuePlaces)
    if (later > place) --later;
  return true;
}

void Key::RemoveAllValues() {
  values.clear();
  valuePlaces.clear();
}

const Key* FindKey(const Key& root, const KeyPath& path) {
  const Key* key = &root;
  // An empty path runs no step and gives the root itself.
  for (const std::u16string& name : path)
    if ((key = key->FindSubkey(name)) == nullptr) return nullptr;
  return key;
}

Key* FindKey(Key& root, const KeyPath& path) {
  return const_cast<Key*>(FindKey(static_cast<const Key&>(root), path));
}

Key& CreateKey(Key& root, const KeyPath& path, bool* created) {
  if (created) *created = false;
  Key* key = &root;
  for (const std::u16string& name : path) {
    Key* existing = key->FindSubkey(name);
    if (existing == nullptr && created) *created = true;
    // Adding a subkey moves only the children of `key`, never `key` or its ancestors, so the walk
    // can go on from the result.
    key = existing ? existing : &key->AddSubkey(name);
  }
  return *key;
}

}  // namespace platform::registry
