// The registry calls that list a key's subkeys and values and describe the key.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/errors.h"
#include "platform/registry.h"
#include "registry/call_guard.h"
#include "registry/hive_store.h"
#include "registry/key_handles.h"
#include "registry/pending_changes.h"
#include "registry/value_data.h"

namespace registry = platform::registry;
using registry::Guarded;

namespace {

// FILETIME counts steps of 100 nanoseconds from 1601, so Unix seconds are shifted by this distance
// before they are scaled: the start of 1970 comes out as 116444736000000000.
constexpr std::uint64_t kSecondsFrom1601To1970 = 11644473600u;
constexpr std::uint64_t kFileTimeStepsPerSecond = 10000000u;
constexpr std::uint64_t kNanosecondsPerFileTimeStep = 100u;

// A hive keeps no time for each of its keys, so every key gives the time its hive file was last
// written; a hive never written gives 0.
FILETIME LastWriteTime(registry::Root root) {
  struct stat status {};
  // Any failure of stat gives 0, not just a missing file, so the calls below still succeed when
  // the time cannot be had.
  if (stat(registry::HivePath(root).c_str(), &status) != 0) return FILETIME{0, 0};
  std::uint64_t steps =
      (static_cast<std::uint64_t>(status.st_mtim.tv_sec) + kSecondsFrom1601To1970) * kFileTimeStepsPerSecond +
      static_cast<std::uint64_t>(status.st_mtim.tv_nsec) / kNanosecondsPerFileTimeStep;
  // The low half goes first; the cast to DWORD drops the upper 32 bits.
  return FILETIME{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
}

// Runs `read` on the handle's key as this process sees it, once the handle is known to allow `rights`.
template <typename Read>
LONG ReadKey(HKEY key, REGSAM rights, Read read) {
  auto open = registry::ResolveKey(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if (!registry::Allows(*open, rights)) return ERROR_ACCESS_DENIED;
  return registry::ReadHiveWithPendingChanges(open->root, [&](const registry::Key& tree) -> LONG {
    // A handle leads to a root and a path, not to a key in memory, so the path is looked up again
    // on each call. That is how a key removed after it was opened comes to answer
    // ERROR_KEY_DELETED.
    const registry::Key* found = registry::FindKey(tree, open->path);
    return found ? read(*found, open->root) : ERROR_KEY_DELETED;
  });
}

// Whether a buffer of `room` characters holds the name and its terminator.
bool Fits(std::u16string_view name, DWORD room) { return name.size() < room; }

// Writes name.size() + 1 characters without checking the room, so callers must have asked Fits
// first. The length going in counts the terminator and the one coming out does not: "Fonts" needs
// a room of 6 and reports 5.
void CopyName(std::u16string_view name, LPWSTR buffer, LPDWORD length) {
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = u'\0';
  *length = static_cast<DWORD>(name.size());
}

// Keys have no class: a buffer for it receives the empty name, a length alone is 0.
void GiveEmptyClass(LPWSTR keyClass, LPDWORD classLength) {
  // A buffer given without a length would be written through a null pointer in CopyName; callers
  // refuse that pair beforehand.
  if (keyClass)
    CopyName(u"", keyClass, classLength);
  else if (classLength)
    *classLength = 0;
}

// Starts from 0, so a key without subkeys or values reports 0.
template <typename Items, typename Measure>
DWORD Largest(const Items& items, Measure measure) {
  std::size_t largest = 0;
  for (const auto& item : items) largest = std::max(largest, measure(item));
  return static_cast<DWORD>(largest);
}

}  // namespace

// Callers walk the subkeys by raising `index` until ERROR_NO_MORE_ITEMS. Each index is applied to
// the list as it stands at that call, so adding or deleting subkeys during the walk can shift what
// an index means.
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPWSTR keyClass,
                   LPDWORD classLength, PFILETIME lastWriteTime) {
  return Guarded([&]() -> LONG {
    if (!name || !nameLength || reserved || (keyClass && !classLength)) return ERROR_INVALID_PARAMETER;
    return ReadKey(key, KEY_ENUMERATE_SUB_KEYS, [&](const registry::Key& found, registry::Root root) -> LONG {
      if (index >= found.subkeys.size()) return ERROR_NO_MORE_ITEMS;
      const std::u16string& subkeyName = found.subkeys[index].name;
      // Both buffers are measured before either is written, so ERROR_MORE_DATA leaves all outputs
      // untouched, and nameLength does not tell the size needed. Even the empty class needs room
      // for its terminator, so a class length of 0 fails.
      if (!Fits(subkeyName, *nameLength) || (keyClass && !Fits(u"", *classLength))) return ERROR_MORE_DATA;
      CopyName(subkeyName, name, nameLength);
      GiveEmptyClass(keyClass, classLength);
      if (lastWriteTime) *lastWriteTime = LastWriteTime(root);
      return ERROR_SUCCESS;
    });
  });
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameLength, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD dataSize) {
  return Guarded([&]() -> LONG {
    // Data may be null with or without a size, but a data buffer without one is refused, since its
    // room would be unknown.
    if (!valueName || !valueNameLength || reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    return ReadKey(key, KEY_QUERY_VALUE, [&](const registry::Key& found, registry::Root) -> LONG {
      if (index >= found.values.size()) return ERROR_NO_MORE_ITEMS;
      const registry::Value& value = found.values[index];
      if (!Fits(value.name, *valueNameLength)) return ERROR_MORE_DATA;
      // This overwrites the caller's room with the name's length, so a caller that loops must set
      // valueNameLength again before each call.
      CopyName(value.name, valueName, valueNameLength);
      if (type) *type = value.type;
      // By now the name and type are filled in, and they stay so even when copying the data fails
      // and its error becomes the answer.
      return registry::CopyValueData(value, data, dataSize);
    });
  });
}

// Each output is optional and is filled only when its pointer is given. Unlike listing subkeys,
// this asks for KEY_QUERY_VALUE even though it counts them too.
LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classLength, LPDWORD reserved, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                      LPDWORD maxValueLength, LPDWORD securityDescriptorSize, PFILETIME lastWriteTime) {
  return Guarded([&]() -> LONG {
    if (reserved || (keyClass && !classLength)) return ERROR_INVALID_PARAMETER;
    return ReadKey(key, KEY_QUERY_VALUE, [&](const registry::Key& found, registry::Root root) -> LONG {
      if (keyClass && !Fits(u"", *classLength)) return ERROR_MORE_DATA;
      GiveEmptyClass(keyClass, classLength);
      if (subKeys) *subKeys = static_cast<DWORD>(found.subkeys.size());
      // Counted in UTF-16 units without the terminator, so a buffer for RegEnumKeyExW needs one
      // more: subkeys "A" and "Fonts" give 5, and the buffer must hold 6.
      if (maxSubKeyLength)
        *maxSubKeyLength = Largest(found.subkeys, [](const registry::Key& subkey) { return subkey.name.size(); });
      if (maxClassLength) *maxClassLength = 0;
      if (values) *values = static_cast<DWORD>(found.values.size());
      if (maxValueNameLength)
        *maxValueNameLength = Largest(found.values, [](const registry::Value& value) { return value.name.size(); });
      if (maxValueLength)
        *maxValueLength = Largest(found.values, [](const registry::Value& value) { return value.data.size(); });
      // Keys carry no security descriptor here.
      if (securityDescriptorSize) *securityDescriptorSize = 0;
      if (lastWriteTime) *lastWriteTime = LastWriteTime(root);
      return ERROR_SUCCESS;
    });
  });
}
