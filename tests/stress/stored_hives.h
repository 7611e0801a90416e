// The hives of a device as files: written by hand as a user would, read back as the registry does.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "registry/roots.h"

namespace stress {

// A fresh private device folder under the system's temporary folder, removed with the object
// together with the run-time folder its processes shared.
class DeviceFolder {
 public:
  DeviceFolder();
  ~DeviceFolder();
  DeviceFolder(const DeviceFolder&) = delete;
  DeviceFolder& operator=(const DeviceFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes the hive file of `root` with `text` (a whole .reg file).
void WriteHive(const std::filesystem::path& device, platform::registry::Root root, const std::string& text);

// The hive as the registry reads it, written out in its one canonical form; nothing when there
// is no file. A file that does not parse fails the running test and gives nothing.
std::optional<std::string> StoredHive(const std::filesystem::path& device, platform::registry::Root root);

// The values of one key of a stored hive, by name, each as "type N:" and its bytes in hex.
std::map<std::u16string, std::string> StoredValues(const std::filesystem::path& device,
                                                   platform::registry::Root root, const std::u16string& keyPath);

// The names of the temporary files that writers left in `folder`.
std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder);

// The game key and family key, as the program names them.
inline const std::u16string GAME_KEY = u"Software\\orvex\\Glimmerfold\\Trellin";
inline const std::u16string FAMILY_KEY = u"Software\\orvex\\Glimmerfold";

}  // namespace stress
