// The platform's layers as the architecture page ranks them, read from the page's table.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace house {

// Each library's folder ("platform/hosts/sdl") and its rank; a library includes only its own
// headers and those of a lower rank.
using LayerTable = std::map<std::string, int>;

// The rows "| 4 | `platform/gdi` | ... |" of the page; empty when it has none.
LayerTable ReadLayerTable(const std::filesystem::path& page);

// The library of the table that holds `path`, the innermost one where libraries nest
// (platform/hosts/sdl inside platform/hosts); empty when no row holds it.
std::string LibraryOf(const LayerTable& layers, const std::string& path);

}  // namespace house
