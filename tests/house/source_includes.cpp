// Reads the include lines of a source tree and resolves them the way the build's include path does.
#include "source_includes.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace house {
namespace {

// Reads the sources below a fixed set of top folders and records their include lines. Each file is
// read whole, scanned line by line, and its quoted includes are resolved against the disk. Paths
// are stored relative to the root with forward slashes, the form the folder test at the end relies
// on.
const char* const kSourceFolders[] = {"src", "platform", "modules", "tools", "tests", "bench", "art", "resources"};

// The folders the build puts on the include path, in the order it searches them.
const char* const kIncludeRoots[] = {"platform",     "platform/include", "platform/module_table", "src",
                                     "modules",      "tests/support",    "art"};

bool IsSource(const fs::path& file) {
  const auto extension = file.extension();
  return extension == ".cpp" || extension == ".h" || extension == ".c" || extension == ".hpp";
}

std::string Relative(const fs::path& root, const fs::path& file) {
  return file.lexically_relative(root).generic_string();
}

// The first existing file wins, so the order of the roots matters: "os/utf.h" from src is found as
// platform/os/utf.h. Normalising removes any "..", which would otherwise defeat prefix tests on
// the result.
std::optional<std::string> Resolve(const fs::path& root, const fs::path& includer, const std::string& written) {
  const fs::path beside = (includer.parent_path() / written).lexically_normal();
  if (fs::is_regular_file(beside)) return Relative(root, beside);
  for (const char* folder : kIncludeRoots) {
    const fs::path candidate = (root / folder / written).lexically_normal();
    if (fs::is_regular_file(candidate)) return Relative(root, candidate);
  }
  return std::nullopt;
}

SourceFile Read(const fs::path& root, const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::stringstream text;
  text << stream.rdbuf();
  SourceFile source{Relative(root, file), text.str(), {}};
  // Only blanks may precede the #, so an include behind // is not counted. Conditional blocks are
  // not evaluated, and an include in an inactive branch counts too.
  static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::istringstream lines(source.text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::smatch match;
    if (!std::regex_search(line, match, includeLine)) continue;
    Include include{source.path, number, match[2].str(), match[1].str() == "<", std::nullopt};
    // Angled includes keep an empty target, even if the tree has a file of that name.
    if (!include.angled) include.target = Resolve(root, file, include.written);
    source.includes.push_back(std::move(include));
  }
  return source;
}

}  // namespace

std::vector<SourceFile> ReadSourceTree(const fs::path& root) {
  std::vector<SourceFile> files;
  for (const char* folder : kSourceFolders) {
    // A tree need not have all the folders.
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(Read(root, entry.path()));
  }
  return files;
}

// The slash check stops platform/hosts/sdl from claiming platform/hosts/sdl2/x.h. The folder's own
// path is not inside it.
bool InFolder(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace house
