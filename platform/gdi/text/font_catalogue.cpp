// Reads the family and style of each font file in a folder and picks the best for a request.
#include "gdi/text/font_catalogue.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "device/device.h"
#include "gdi/text/freetype_library.h"

namespace platform::gdi {
namespace {

// The phone's system face; what a program gets when the face it names is not on the phone.
constexpr const char* kSystemFace = "Tahoma";
// A face of the host, used when the device has no fonts at all.
constexpr const char* kHostFolder = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kHostFace = "DejaVu Sans";

struct FontFile {
  std::string family;
  bool bold;
  bool italic;
  std::filesystem::path file;
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsFontFile(const std::filesystem::path& path) {
  const std::string extension = Lower(path.extension().string());
  return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

std::vector<FontFile> FilesOfFamily(const std::filesystem::path& folder, const std::string& family) {
  std::vector<FontFile> found;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return found;
  FT_Library library = FreeTypeLibrary();
  if (library == nullptr) return found;
  const std::string wanted = Lower(family);
  std::lock_guard lock(FreeTypeMutex());
  for (const auto& entry : entries) {
    if (!entry.is_regular_file(error) || !IsFontFile(entry.path())) continue;
    FT_Face face = nullptr;
    if (FT_New_Face(library, entry.path().c_str(), 0, &face) != 0) continue;
    if (face->family_name != nullptr && Lower(face->family_name) == wanted) {
      found.push_back({face->family_name, (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                       (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0, entry.path()});
    }
    FT_Done_Face(face);
  }
  // Directory order is arbitrary; a fixed order makes the choice the same on every run.
  std::sort(found.begin(), found.end(), [](const FontFile& a, const FontFile& b) { return a.file < b.file; });
  return found;
}

// How much ink a few upright strokes of the file leave, at a fixed size and without hinting.
long StrokeInk(FT_Library library, const std::filesystem::path& file) {
  constexpr int kSampleSize = 64;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return 0;
  long ink = 0;
  if (FT_Set_Pixel_Sizes(face, 0, kSampleSize) == 0) {
    for (char character : {'H', 'l', 'o'}) {
      if (FT_Load_Char(face, static_cast<FT_ULong>(character), FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) continue;
      const FT_Bitmap& bitmap = face->glyph->bitmap;
      for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned column = 0; column < bitmap.width; ++column)
          ink += bitmap.buffer[static_cast<std::ptrdiff_t>(row) * bitmap.pitch + column];
    }
  }
  FT_Done_Face(face);
  return ink;
}

// A bold file that leaves under a tenth more ink than the regular one has regular strokes.
bool BoldInWidthsOnly(const std::vector<FontFile>& files, const FontFile& bold) {
  auto regular = std::find_if(files.begin(), files.end(),
                              [&](const FontFile& file) { return !file.bold && file.italic == bold.italic; });
  if (regular == files.end()) return false;
  FT_Library library = FreeTypeLibrary();
  std::lock_guard lock(FreeTypeMutex());
  return StrokeInk(library, bold.file) * 10 < StrokeInk(library, regular->file) * 11;
}

// The style nearest to the request: the right weight counts before the right slant, because a
// made-up slant looks closer to the real thing than a made-up weight.
std::optional<FaceChoice> BestOf(const std::vector<FontFile>& files, bool bold, bool italic) {
  const FontFile* best = nullptr;
  int bestScore = -1;
  for (const auto& file : files) {
    int score = (file.bold == bold ? 2 : 0) + (file.italic == italic ? 1 : 0);
    if (score > bestScore) {
      best = &file;
      bestScore = score;
    }
  }
  if (best == nullptr) return std::nullopt;
  FaceChoice choice{best->file, bold && !best->bold, false, italic && !best->italic};
  choice.thicken = bold && best->bold && BoldInWidthsOnly(files, *best);
  return choice;
}

}  // namespace

std::optional<FaceChoice> ChooseFace(const std::string& family, bool bold, bool italic) {
  const auto deviceFonts = device::SystemFolder() / "Fonts";
  if (!family.empty()) {
    if (auto choice = BestOf(FilesOfFamily(deviceFonts, family), bold, italic)) return choice;
  }
  if (auto choice = BestOf(FilesOfFamily(deviceFonts, kSystemFace), bold, italic)) return choice;
  return BestOf(FilesOfFamily(kHostFolder, kHostFace), bold, italic);
}

}  // namespace platform::gdi
