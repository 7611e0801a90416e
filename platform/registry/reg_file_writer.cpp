// Writes keys as .reg text that the reader reads back to the same keys and values.
#include <cstdio>

#include "os/utf.h"
#include "registry/reg_file.h"

namespace platform::registry {
namespace {

// Long hex lists are wrapped as the format's own tools wrap them, within 80 columns.
constexpr std::size_t kLineWidth = 78;

std::string Escaped(std::u16string_view text) {
  std::string out;
  for (char c : os::ToUtf8(text)) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

// A REG_SZ can be written as "text" only when reading that back gives the same bytes: one
// terminating null at the end and none before it, and nothing that cannot stand in a line.
bool IsPlainString(const std::vector<BYTE>& data, std::u16string& text) {
  if (data.size() < 2 || data.size() % 2 != 0) return false;
  for (std::size_t i = 0; i + 2 < data.size(); i += 2) {
    char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (c == 0) return false;
    text += c;
  }
  return data[data.size() - 2] == 0 && data.back() == 0 && IsStorableName(text);
}

void AppendHexList(std::string& out, std::size_t column, const std::vector<BYTE>& data) {
  char byte[4];
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::snprintf(byte, sizeof byte, i + 1 < data.size() ? "%02x," : "%02x", data[i]);
    std::size_t width = i + 1 < data.size() ? 3 : 2;
    if (column + width + 1 > kLineWidth) {
      out += "\\\n  ";
      column = 2;
    }
    out += byte;
    column += width;
  }
}

void AppendValue(std::string& out, const Value& value) {
  std::size_t lineStart = out.size();
  out += value.name.empty() ? "@" : "\"" + Escaped(value.name) + "\"";
  out += '=';
  std::u16string text;
  if (value.type == REG_SZ && IsPlainString(value.data, text)) {
    out += "\"" + Escaped(text) + "\"";
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    char number[16];
    DWORD dword = static_cast<DWORD>(value.data[0] | (value.data[1] << 8) | (value.data[2] << 16)) |
                  (static_cast<DWORD>(value.data[3]) << 24);
    std::snprintf(number, sizeof number, "dword:%08x", static_cast<unsigned>(dword));
    out += number;
  } else {
    char prefix[24];
    if (value.type == REG_BINARY)
      std::snprintf(prefix, sizeof prefix, "hex:");
    else
      std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
    out += prefix;
    AppendHexList(out, out.size() - lineStart, value.data);
  }
  out += '\n';
}

// Each key as a section, then its subkeys, depth first, with a stack of its own rather than the
// call stack, so that no tree is too deep to write.
void AppendKeys(std::string& out, std::u16string sectionName, const Key& top) {
  struct Pending {
    const Key* key;
    std::size_t nameLength;  // of the key's section name
  };
  std::vector<Pending> pending{{&top, sectionName.size()}};
  while (!pending.empty()) {
    const auto [key, nameLength] = pending.back();
    pending.pop_back();
    sectionName.resize(nameLength);
    if (key != &top) sectionName += u"\\" + key->name;
    out += "\n[" + os::ToUtf8(sectionName) + "]\n";
    for (const Value& value : key->values) AppendValue(out, value);
    for (auto subkey = key->subkeys.rbegin(); subkey != key->subkeys.rend(); ++subkey)
      pending.push_back({&*subkey, sectionName.size()});
  }
}

}  // namespace

std::string FormatRegFile(Root root, const KeyPath& path, const Key& key) {
  std::string out(kRegFileHeader);
  out += '\n';
  std::u16string sectionName(RootName(root));
  for (const std::u16string& name : path) sectionName += u"\\" + name;
  AppendKeys(out, std::move(sectionName), key);
  out += '\n';
  return out;
}

}  // namespace platform::registry
