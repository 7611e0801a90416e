// The hives of a device as files: written by hand as a user would, read back as the registry does.
#include "stored_hives.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <variant>

#include <gtest/gtest.h>

#include "os/utf.h"
#include "program_run.h"
#include "registry/reg_file.h"
#include "temporary_device.h"

namespace stress {

namespace registry = platform::registry;

namespace {

std::filesystem::path HiveFile(const std::filesystem::path& device, registry::Root root) {
  return device / "Registry" / (platform::os::ToUtf8(registry::RootName(root)) + ".reg");
}

// StoredHive and StoredValues both read through here, so both see the file as the registry's
// parser does. A missing file and a malformed one both give nothing, but only the malformed one
// fails the test.
std::optional<registry::Key> StoredTree(const std::filesystem::path& device, registry::Root root) {
  std::ifstream file(HiveFile(device, root), std::ios::binary);
  if (!file) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const auto parsed = registry::ParseRegFile(bytes);
  if (const auto* failure = std::get_if<registry::RegParseError>(&parsed)) {
    ADD_FAILURE() << HiveFile(device, root) << " does not parse, line " << failure->line << ": "
                  << failure->message << "\n" << bytes;
    return std::nullopt;
  }
  // The document is applied to an empty key, so the tree holds only what this file says.
  registry::Key tree;
  registry::ApplyRegDocument(std::get<registry::RegDocument>(parsed), root, tree);
  return tree;
}

// Type 4 with the bytes 01 00 00 00 becomes "type 4:01000000".
std::string ValueText(const registry::Value& value) {
  std::string text = "type " + std::to_string(value.type) + ":";
  // Two hex digits and the closing NUL need three of these bytes.
  char byte[4];
  for (const BYTE data : value.data) {
    std::snprintf(byte, sizeof byte, "%02x", data);
    text += byte;
  }
  return text;
}

}  // namespace

DeviceFolder::DeviceFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trellin-stress-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
  // path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

DeviceFolder::~DeviceFolder() {
  std::error_code ignored;
  // The objects the device's processes shared live apart from it, and go with it.
  testing_support::RemoveRuntimeFolder(path_);
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

void WriteHive(const std::filesystem::path& device, registry::Root root, const std::string& text) {
  std::filesystem::create_directories(device / "Registry");
  std::filesystem::permissions(device / "Registry", std::filesystem::perms::owner_all);
  std::ofstream(HiveFile(device, root), std::ios::binary) << text;
  // The stream above has closed by now; the mode becomes 0600 whatever the umask gave the new
  // file.
  chmod(HiveFile(device, root).c_str(), 0600);
}

std::optional<std::string> StoredHive(const std::filesystem::path& device, registry::Root root) {
  const auto tree = StoredTree(device, root);
  if (!tree) return std::nullopt;
  // Formatting the parsed tree, not returning the raw bytes, lets files that differ only in what
  // the parser drops compare equal.
  return registry::FormatRegFile(root, {}, *tree);
}

// The map is empty when the file is missing or malformed, when the path does not split, and when
// the key is absent or has no values. A test that expects no values cannot tell these cases apart.
std::map<std::u16string, std::string> StoredValues(const std::filesystem::path& device, registry::Root root,
                                                   const std::u16string& keyPath) {
  std::map<std::u16string, std::string> values;
  const auto tree = StoredTree(device, root);
  const auto path = registry::SplitKeyPath(keyPath);
  if (!tree || !path) return values;
  if (const registry::Key* key = registry::FindKey(*tree, *path))
    for (const registry::Value& value : key->values) values[value.name] = ValueText(value);
  return values;
}

std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // Without an error code, a folder that cannot be opened throws here, so it is not mistaken for
  // one with no temporary files.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) names.push_back(entry.path().filename());
  return names;
}

}  // namespace stress
