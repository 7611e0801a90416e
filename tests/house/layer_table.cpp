// Reads the rank table of the architecture page, the one the build gives each library's headers by.
#include "layer_table.h"

#include <fstream>
#include <regex>

#include "source_includes.h"

namespace house {

LayerTable ReadLayerTable(const std::filesystem::path& page) {
  static const std::regex row(R"(^\| ([0-9]+) \| `(platform/[a-z_/]+)` \|)");
  LayerTable layers;
  std::ifstream stream(page);
  std::string line;
  while (std::getline(stream, line)) {
    std::smatch match;
    if (std::regex_search(line, match, row)) layers[match[2].str()] = std::stoi(match[1].str());
  }
  return layers;
}

std::string LibraryOf(const LayerTable& layers, const std::string& path) {
  std::string library;
  for (const auto& [folder, rank] : layers)
    if (InFolder(path, folder) && folder.size() > library.size()) library = folder;
  return library;
}

}  // namespace house
