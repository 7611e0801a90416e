// Value types and data as the command line spells them: REG_DWORD, 0x12c, 0102ff, a\0b.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base.h"

namespace reg_tool {

// "REG_DWORD" and the like; other types as their number, 0x12345678.
std::string TypeName(DWORD type);
// The types `add` can write, named in any case.
std::optional<DWORD> TypeFromName(std::string_view name);

// As `query` shows data: strings as they are, the parts of a REG_MULTI_SZ joined by \0, DWORDs
// and QWORDs in hex as 0x12c, anything else (and numbers of a wrong size) as hex digits 0102FF.
std::string DisplayData(DWORD type, const std::vector<BYTE>& data);

// The bytes `add /t TYPE /d DATA` stores: strings with their terminator (REG_MULTI_SZ split at
// `separator`), numbers in decimal or 0x hex, binary as an even number of hex digits. Nothing
// when the data does not fit the type.
std::optional<std::vector<BYTE>> ParseData(DWORD type, std::string_view data, std::string_view separator);

}  // namespace reg_tool
