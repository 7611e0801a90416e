// The #include lines of a source tree, each resolved to the file it names where the tree has one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace house {

struct Include {
  std::string file;       // the including file, relative to the tree's root ("src/app/x.cpp")
  int line = 0;
  std::string written;    // as written between the quotes or brackets
  bool angled = false;    // <...> rather than "..."
  std::optional<std::string> target;  // the tree's file it names, relative to the root
};

struct SourceFile {
  std::string path;  // relative to the root
  std::string text;
  std::vector<Include> includes;
};

// Every C and C++ source and header below the root's program, platform, modules, tools, tests,
// benchmarks, art and resources folders. Quoted includes are looked for beside the including file,
// then in the folders the build adds to the include path.
std::vector<SourceFile> ReadSourceTree(const std::filesystem::path& root);

// Whether `path` (relative to the root) lies in `folder` ("platform/hosts/sdl").
bool InFolder(const std::string& path, const std::string& folder);

}  // namespace house
