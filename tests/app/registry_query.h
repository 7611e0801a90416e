// Reads a key of a device's registry the way a user would: with the reg tool's query.
#pragma once

#include <map>
#include <string>

namespace app_tests {

class GameDevice;

inline const std::string GAME_KEY = "HKCU\\Software\\orvex\\Glimmerfold\\Trellin";
inline const std::string FAMILY_KEY = "HKCU\\Software\\orvex\\Glimmerfold";

struct RegistryKey {
  bool exists = false;
  // Each value's name and what the tool shows of it, "REG_DWORD 0x1" for instance.
  std::map<std::string, std::string> values;
  // What the tool said when it could not read the key.
  std::string problem;
};

RegistryKey QueryKey(const GameDevice& device, const std::string& key);

}  // namespace app_tests
