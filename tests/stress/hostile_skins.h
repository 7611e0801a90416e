// Image files a skin author or a damaged disk could leave where the program looks for a skin.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace stress {

struct HostileSkin {
  std::string name;
  std::string bytes;
};

inline void PrintTo(const HostileSkin& value, std::ostream* out) { *out << value.name; }

// Empty, truncated, 1 x 1, 64 x 32, 100000 x 100000 in the header, and a JPEG named .png.
std::vector<HostileSkin> HostileSkins();

// A white PNG of the given size.
std::string PngOf(int width, int height);

// The program's built-in bar skin as a PNG file, from the committed artwork.
std::string BuiltInBarSkinFile();

}  // namespace stress
