// Reads and writes registry values the way a user or another program would, for store tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform.h"

namespace game_testing {

inline const WCHAR GAME_KEY_PATH[] = u"Software\\orvex\\Glimmerfold\\Trellin";
inline const WCHAR FAMILY_KEY_PATH[] = u"Software\\orvex\\Glimmerfold";

struct StoredValue {
  DWORD type;
  std::vector<BYTE> data;
};

bool KeyExists(LPCWSTR path);
// Creates the key when it is missing.
void WriteValue(LPCWSTR path, LPCWSTR name, DWORD type, const std::vector<BYTE>& data);
void WriteDword(LPCWSTR path, LPCWSTR name, DWORD value);
std::optional<StoredValue> ReadValue(LPCWSTR path, LPCWSTR name);

std::vector<BYTE> DwordBytes(DWORD value);
// The UTF-16 characters of `text`, with the terminator when asked for.
std::vector<BYTE> WideBytes(const std::u16string& text, bool terminated);

}  // namespace game_testing
