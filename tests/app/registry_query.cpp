// Reads a key of a device's registry with the reg tool's query and takes its listing apart.
#include "registry_query.h"

#include <sstream>

#include "game_device.h"
#include "program_run.h"

namespace app_tests {
namespace {

// A value line is indented: "    NAME    TYPE    DATA", the three fields four spaces apart.
constexpr std::string_view INDENT = "    ";

}  // namespace

RegistryKey QueryKey(const GameDevice& device, const std::string& key) {
  const Ended query =
      RunToEnd({BuiltProgram("reg").string(), "--device", device.Root().string(), "query", key}, device.SnapFolder());
  RegistryKey read;
  if (query.exitCode != 0) {
    read.problem =
        "reg query " + key + " ended with " + std::to_string(query.exitCode) + ": " + query.output + query.errors;
    return read;
  }
  read.exists = true;
  std::istringstream listing(query.output);
  for (std::string line; std::getline(listing, line);) {
    if (line.rfind(INDENT, 0) != 0) continue;
    const std::string fields = line.substr(INDENT.size());
    const auto afterName = fields.find(INDENT);
    if (afterName == std::string::npos) continue;
    const auto afterType = fields.find(INDENT, afterName + INDENT.size());
    const std::string name = fields.substr(0, afterName);
    const std::string type = fields.substr(afterName + INDENT.size(), afterType - afterName - INDENT.size());
    const std::string data = afterType == std::string::npos ? "" : fields.substr(afterType + INDENT.size());
    read.values[name] = type + " " + data;
  }
  return read;
}

}  // namespace app_tests
