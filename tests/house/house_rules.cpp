// The house's boundary rules over the include graph: the layers of the platform, the circles of the program.
#include "house_rules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace house {
namespace {

// Checks source files that are already read, with their includes resolved to targets where
// possible, and returns a list of breaches. CheckHouseRules first gathers the game's names from
// all files, then tests each include and each platform file's text on its own. The rules that need
// the whole graph, library ranks and circles between program folders, run after that. All checks
// append to one shared list, and a breach does not stop the later checks.
const std::set<std::string>& StandardHeaders() {
  static const std::set<std::string> headers = {
      "algorithm", "any", "array", "atomic", "bit", "bitset", "cassert", "cctype", "cerrno", "cfloat",
      "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "compare", "complex", "concepts",
      "condition_variable", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime",
      "cuchar", "cwchar", "cwctype", "deque", "exception", "filesystem", "fstream", "functional", "future",
      "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator", "limits", "list",
      "locale", "map", "memory", "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue",
      "random", "ranges", "ratio", "regex", "set", "shared_mutex", "source_location", "span", "sstream",
      "stack", "stdexcept", "string", "string_view", "system_error", "thread", "tuple", "type_traits",
      "typeinfo", "unordered_map", "unordered_set", "utility", "variant", "vector", "version"};
  return headers;
}

std::string Where(const Include& include) { return include.file + ":" + std::to_string(include.line); }

std::string Written(const Include& include) {
  return include.angled ? "<" + include.written + ">" : "\"" + include.written + "\"";
}

// An include without a target lies in no folder, so the rules that demand an allowed folder count
// it as a breach.
bool TargetIn(const Include& include, std::initializer_list<const char*> folders) {
  return include.target &&
         std::any_of(folders.begin(), folders.end(), [&](const char* folder) { return InFolder(*include.target, folder); });
}

// The angle brackets matter: "vector" in quotes is not taken for the standard header.
bool IsStandard(const Include& include) { return include.angled && StandardHeaders().count(include.written) != 0; }

// Goes by the name as written, in quotes or brackets, so it needs no resolved target.
bool NamesSdl(const Include& include) {
  return include.written.rfind("SDL", 0) == 0 || include.written.rfind("SDL2/", 0) == 0;
}

std::vector<std::string> WideLiterals(const std::string& text) {
  // Group 1 is the text between the quotes with its escapes left as in the source; an escaped
  // quote does not end it. The backslash before the last quote keeps the bracket and quote from
  // closing the raw string early.
  static const std::regex literal(R"(u"((?:[^"\\]|\\.)*)\")");
  std::vector<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) found.push_back((*it)[1]);
  return found;
}

// What names the game: the parts of its own registry keys below Software, and its sentences (texts
// of two or more words), as the program writes them. The phone's names, which the phone's own
// modules also write, are not the game's.
struct GameNames {
  std::set<std::string> words;
  std::set<std::string> sentences;
};

GameNames FindGameNames(const std::vector<SourceFile>& files) {
  // The phone's texts must be complete before the program's files are read, because a text found
  // in both is left out whatever the order of the files.
  std::set<std::string> phoneTexts;
  for (const auto& file : files)
    if (InFolder(file.path, "modules"))
      for (auto& text : WideLiterals(file.text)) phoneTexts.insert(text);
  GameNames names;
  // Two runs of at least two letters with something else between them: "Game over" fits, "x 10"
  // does not.
  static const std::regex sentence(R"([A-Za-z]{2,}[^A-Za-z]+[A-Za-z]{2,})");
  for (const auto& file : files) {
    if (!InFolder(file.path, "src")) continue;
    for (const auto& text : WideLiterals(file.text)) {
      if (phoneTexts.count(text) != 0) continue;
      // Literals keep their source spelling, so one separator is two backslashes here and the
      // prefix is 10 characters long. A key written "Software\\Foo\\Bar" adds the words Foo and
      // Bar.
      if (text.rfind("Software\\\\", 0) == 0) {
        static const std::regex part(R"([^\\]+)");
        for (std::sregex_iterator it(text.begin() + 10, text.end(), part), end; it != end; ++it) names.words.insert(it->str());
      } else if (text.find(' ') != std::string::npos && std::regex_search(text, sentence)) {
        names.sentences.insert(text);
      }
    }
  }
  return names;
}

void CheckNaming(const SourceFile& file, const GameNames& names, std::vector<Breach>& breaches) {
  const std::string rule = "the platform knows nothing of the game";
  for (const auto& word : names.words) {
    // Word boundaries keep a name from matching inside a longer identifier: Foo is not found in
    // Foobar. Only the first place in a file is reported for each name.
    const std::regex whole("\\b" + word + "\\b");
    std::smatch match;
    if (std::regex_search(file.text, match, whole)) {
      const auto line = 1 + std::count(file.text.begin(), file.text.begin() + match.position(0), '\n');
      breaches.push_back({rule, file.path + ":" + std::to_string(line), word});
    }
  }
  for (const auto& text : names.sentences) {
    // Both sides are source text with escapes unresolved, so a sentence with an escape in it still
    // matches as written.
    const auto at = file.text.find(text);
    if (at == std::string::npos) continue;
    const auto line = 1 + std::count(file.text.begin(), file.text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    breaches.push_back({rule, file.path + ":" + std::to_string(line), text});
  }
}

// The rules are independent, so one include can give several breaches: <SDL.h> without a target,
// included from src, breaks both the program's rule and the SDL rule.
void CheckInclude(const Include& include, std::vector<Breach>& breaches) {
  const std::string& file = include.file;
  if (InFolder(file, "src") && !IsStandard(include) && !TargetIn(include, {"src", "platform/include"}))
    breaches.push_back({"the program includes only the platform's API and the standard library", Where(include), Written(include)});
  if (InFolder(file, "platform") && TargetIn(include, {"src"}))
    breaches.push_back({"the platform never includes the program", Where(include), Written(include)});
  if (NamesSdl(include) && !InFolder(file, "platform/hosts/sdl") && !InFolder(file, "tests/desktop"))
    breaches.push_back({"only the desktop host and its tests use SDL", Where(include), Written(include)});
  if (InFolder(file, "tools") && TargetIn(include, {"src"}))
    breaches.push_back({"the tools never include the program", Where(include), Written(include)});
  if (InFolder(file, "modules") && !IsStandard(include) &&
      !TargetIn(include, {"modules", "platform/include", "platform/module_table"}))
    breaches.push_back({"phone code sees only the platform's API and the module table", Where(include), Written(include)});
}

// A library includes its own headers and those of the libraries ranked below it; each folder of
// the platform but the API is a library of the table.
void CheckLayers(const std::vector<SourceFile>& files, const LayerTable& layers, std::vector<Breach>& breaches) {
  // Remembers folders already reported, so a library missing from the table gives one breach and
  // not one for each of its files.
  std::set<std::string> unranked;
  for (const auto& file : files) {
    if (!InFolder(file.path, "platform") || InFolder(file.path, "platform/include")) continue;
    const std::string from = LibraryOf(layers, file.path);
    if (from.empty()) {
      // The sizeof counts the closing null, so it is 9, the index just after "platform/". For
      // "platform/audio/mixer.cpp" the search finds the slash at 14 and leaves "platform/audio"; a
      // file directly in platform gives its whole path.
      const std::string folder = file.path.substr(0, file.path.find('/', sizeof "platform"));
      if (unranked.insert(folder).second)
        breaches.push_back({"every platform library has a rank in the architecture's layer table", file.path + ":1", folder});
      continue;
    }
    for (const auto& include : file.includes) {
      const std::string to = include.target ? LibraryOf(layers, *include.target) : std::string();
      // Targets outside the table are passed over. The comparison is strict, so two different
      // libraries of equal rank may not include each other.
      if (to.empty() || to == from || layers.at(to) < layers.at(from)) continue;
      breaches.push_back({"a platform library includes only its own headers and those ranked below it", Where(include),
                          Written(include) + ": " + from + " (" + std::to_string(layers.at(from)) + ") uses " + to +
                              " (" + std::to_string(layers.at(to)) + ")"});
    }
  }
}

// The folder of src/ a path lies in ("src/game"), empty outside the program.
std::string ProgramFolder(const std::string& path) {
  if (!InFolder(path, "src")) return {};
  // Here sizeof is 4, just past "src/", so "src/game/x.cpp" gives "src/game". A file directly in
  // src gives an empty name and takes no part in the circles.
  const auto slash = path.find('/', sizeof "src");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Circles between the program's folders, each reported once, through the include that closes it.
void CheckProgramCircles(const std::vector<SourceFile>& files, std::vector<Breach>& breaches) {
  std::map<std::string, std::map<std::string, const Include*>> uses;  // folder -> folder -> an include
  for (const auto& file : files) {
    const std::string from = ProgramFolder(file.path);
    if (from.empty()) continue;
    for (const auto& include : file.includes) {
      const std::string to = include.target ? ProgramFolder(*include.target) : std::string();
      // The first include found for a pair of folders is kept as its example. The pointer refers
      // into the caller's files, which outlive this map.
      if (!to.empty() && to != from) uses[from].emplace(to, &include);
    }
  }
  std::set<std::set<std::string>> reported;
  std::map<std::string, int> state;  // 1 on the current path, 2 done
  std::vector<std::string> path;
  // A depth-first walk; path holds the folders from the start to the current one. It is a
  // std::function so that it can call itself.
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    // Looking up a folder that uses no other adds an empty entry, even while the loop below walks
    // the same map. That works because std::map keeps iterators and references valid on insertion.
    for (const auto& [next, include] : uses[folder]) {
      if (state[next] == 1) {
        // A folder still on the path closes a circle that starts where it stands there. With path
        // a, b and an include from b to a, the text becomes "a -> b -> a".
        const std::vector<std::string> circle(std::find(path.begin(), path.end(), next), path.end());
        std::string text;
        for (const auto& part : circle) text += part + " -> ";
        // The key is the set of folders, so the same folders met in another order are not reported
        // again.
        if (reported.insert({circle.begin(), circle.end()}).second)
          breaches.push_back({"no circle between the program's folders", Where(*include), text + next});
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    // Leaving the path and marking the folder done belong together: a finished folder still marked
    // 1 would look like a circle to later visits.
    path.pop_back();
    state[folder] = 2;
  };
  // Parts of the graph may be unconnected, so the walk starts anew at each folder not yet reached.
  for (const auto& [folder, unused] : uses)
    if (state[folder] == 0) visit(folder);
}

}  // namespace

std::vector<Breach> CheckHouseRules(const std::vector<SourceFile>& files, const LayerTable& layers) {
  std::vector<Breach> breaches;
  // A missing table is one breach of its own; CheckLayers is then skipped, as it would report each
  // platform library as unranked.
  if (layers.empty())
    breaches.push_back({"the architecture page ranks the platform's libraries", "docs/ARCHITECTURE.md", "no layer table"});
  const GameNames names = FindGameNames(files);
  for (const auto& file : files) {
    for (const auto& include : file.includes) CheckInclude(include, breaches);
    if (InFolder(file.path, "platform")) CheckNaming(file, names, breaches);
  }
  if (!layers.empty()) CheckLayers(files, layers, breaches);
  CheckProgramCircles(files, breaches);
  return breaches;
}

}  // namespace house
