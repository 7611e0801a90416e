// Finds the font file for a requested face, weight and slant, and the default face when none fits.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::gdi {

// A file to render from, and what must be made up because the family lacks that style.
struct FaceChoice {
  std::filesystem::path file;
  // No bold file: strokes are thickened and glyphs widened by as much.
  bool embolden = false;
  // A bold file whose strokes are no heavier than the regular ones (it is bold in its widths
  // only): strokes are thickened, the file's own widths kept.
  bool thicken = false;
  bool slant = false;
};

// Looks for `family` (case does not matter) among the device's fonts in Windows/Fonts; when it
// is not there, or empty, takes the phone's system face, Tahoma, and then the host's DejaVu Sans.
std::optional<FaceChoice> ChooseFace(const std::string& family, bool bold, bool italic);

}  // namespace platform::gdi
