// Reads and writes registry values the way a user or another program would, for store tests.
#include "registry_access.h"

#include <cstring>
#include <stdexcept>

namespace game_testing {

// Works on HKEY_CURRENT_USER directly, so a test can plant or inspect values without going through
// the store it is testing. Each function that opens a key also closes it, so no handle outlives a
// call. Writing throws when the registry refuses, while reading answers a key or value it cannot
// get with an empty optional.
bool KeyExists(LPCWSTR path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void WriteValue(LPCWSTR path, LPCWSTR name, DWORD type, const std::vector<BYTE>& data) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("the key could not be created");
  }
  // Kept rather than tested at once, so that the key is closed before the throw.
  const LONG result =
      RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) throw std::runtime_error("the value could not be written");
}

void WriteDword(LPCWSTR path, LPCWSTR name, DWORD value) {
  WriteValue(path, name, REG_DWORD, DwordBytes(value));
}

std::optional<StoredValue> ReadValue(LPCWSTR path, LPCWSTR name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  StoredValue value{};
  DWORD size = 0;
  std::optional<StoredValue> result;
  // With no buffer this call only reports the size; the second one fetches the bytes.
  if (RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.data.resize(size);
    if (RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size) ==
        ERROR_SUCCESS) {
      // The second call sets size to the bytes it delivered.
      value.data.resize(size);
      result = value;
    }
  }
  RegCloseKey(key);
  return result;
}

std::vector<BYTE> DwordBytes(DWORD value) {
  std::vector<BYTE> bytes(sizeof(value));
  std::memcpy(bytes.data(), &value, sizeof(value));
  return bytes;
}

std::vector<BYTE> WideBytes(const std::u16string& text, bool terminated) {
  const std::size_t characters = text.size() + (terminated ? 1 : 0);
  std::vector<BYTE> bytes(characters * sizeof(char16_t));
  // c_str() ends in a zero character, so one character past size() may be read: u"a" with its
  // terminator gives 4 bytes.
  std::memcpy(bytes.data(), text.c_str(), bytes.size());
  return bytes;
}

}  // namespace game_testing
