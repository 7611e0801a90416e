// The house's boundaries hold in this tree, and each rule catches the breach it is there for.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>

#include "house_rules.h"

namespace {

namespace fs = std::filesystem;

// Checks the boundary rules first on the real source tree, which must have no breach, and then on
// small trees written to a temporary folder, each sound until one file is added or replaced.
// CheckTree serves both, taking the sources and the rank table from the same root, and Describe
// turns its breaches into text so that a failed check shows where each one lies. A separate test
// asks ctest for the names of the build's tests and holds them to a length.
std::string Describe(const std::vector<house::Breach>& breaches) {
  std::string text;
  for (const auto& breach : breaches) text += breach.where + ": " + breach.what + " (" + breach.rule + ")\n";
  return text;
}

// The ranks come from the page inside the given root, so a sample tree must bring its own
// docs/ARCHITECTURE.md; without rows there the table is empty and no library has a rank.
std::vector<house::Breach> CheckTree(const fs::path& root) {
  return house::CheckHouseRules(house::ReadSourceTree(root), house::ReadLayerTable(root / "docs/ARCHITECTURE.md"));
}

TEST(House, TheTreeKeepsEveryBoundary) {
  // A wrong root could give no files and so no breaches, and the check below would pass on
  // nothing; the count rules that out.
  ASSERT_GT(house::ReadSourceTree(TRELLIN_SOURCE_DIR).size(), 100u) << "the source tree was not found at " << TRELLIN_SOURCE_DIR;
  const auto breaches = CheckTree(TRELLIN_SOURCE_DIR);
  EXPECT_TRUE(breaches.empty()) << Describe(breaches);
}

// Every full test name, as `ctest -N` lists them for the build this suite belongs to.
std::vector<std::string> ListedTestNames() {
  // The single quotes keep a path with spaces in one piece in the shell that popen starts. With -N
  // ctest only lists the tests, so this test does not start itself again.
  const std::string command = std::string("'") + TRELLIN_CTEST + "' --test-dir '" + TRELLIN_BUILD_DIR + "' -N";
  std::vector<std::string> names;
  FILE* listing = popen(command.c_str(), "r");
  // The empty list is not mistaken for success, since the caller asserts on the number of names.
  if (listing == nullptr) return names;
  // The padding before the number varies in width, hence the repeated space; from "Test  #7:
  // House.Name" the group takes "House.Name", up to the next white space.
  static const std::regex testLine(R"(Test +#[0-9]+: (\S+))");
  char line[4096];
  while (std::fgets(line, sizeof line, listing) != nullptr) {
    std::cmatch match;
    if (std::regex_search(line, match, testLine)) names.push_back(match[1].str());
  }
  pclose(listing);
  return names;
}

// A terminal shows a test's name on one line, so a failure or a listing reads at a glance.
TEST(House, EveryTestNameFitsATerminalLine) {
  constexpr std::size_t kLongest = 120;
  const auto names = ListedTestNames();
  ASSERT_GT(names.size(), 100u) << "ctest listed no tests of " << TRELLIN_BUILD_DIR;
  // Gathers the offenders rather than stopping at the first, so one run names them all, each with
  // its length in front.
  std::string tooLong;
  for (const auto& name : names)
    if (name.size() > kLongest) tooLong += std::to_string(name.size()) + " " + name + "\n";
  EXPECT_EQ(tooLong, "") << "names longer than " << kLongest << " characters";
}

// A tree that keeps the rules, which each case below breaks in one place.
const std::map<std::string, std::string> kSoundTree = {
    {"docs/ARCHITECTURE.md", "| rank | library |\n|---|---|\n| 1 | `platform/os` | |\n| 1 | `platform/module_table` | |\n"
                             "| 3 | `platform/kernel` | |\n| 4 | `platform/registry` | |\n| 4 | `platform/gdi` | |\n| 5 | `platform/hosts` | |\n"
                             "| 6 | `platform/hosts/sdl` | |\n| 6 | `platform/user` | |\n"},
    {"src/app/win_main.cpp", "#include <vector>\n#include \"platform.h\"\n#include \"app/main_window.h\"\n"
                             "#include \"game/rules.h\"\n"
                             "const WCHAR* key = u\"Software\\\\acme\\\\Noughts\";\n"
                             "const WCHAR* text = u\"Play again?\";\n"},
    {"src/app/main_window.h", "#pragma once\n"},
    {"src/game/rules.h", "#pragma once\n"},
    {"platform/include/platform.h", "#pragma once\n"},
    {"platform/module_table/module_services.h", "#pragma once\n"},
    {"platform/os/utf.h", "#pragma once\n"},
    {"platform/kernel/event_calls.cpp", "#include \"os/utf.h\"\n#include \"platform.h\"\n"},
    {"platform/registry/names.h", "#pragma once\n#include \"kernel/event_calls.h\"\n"},
    {"platform/kernel/event_calls.h", "#pragma once\n"},
    {"platform/hosts/host.h", "#pragma once\n"},
    {"platform/hosts/sdl/window.cpp", "#include <SDL.h>\n#include \"hosts/host.h\"\n"},
    {"platform/user/window_table.h", "#pragma once\n#include \"hosts/host.h\"\n#include \"registry/names.h\"\n"},
    {"modules/sensor/sensor.cpp", "#include \"module_services.h\"\n#include \"platform.h\"\n"
                                  "const WCHAR* phone = u\"Software\\\\Phone\\\\Sensor\";\n"},
    {"tools/reg/main.cpp", "#include \"os/utf.h\"\n"},
};

// One file to put into the sound tree: `text` is its whole content, and `rule` is a fragment
// looked for in the reported rule, not the full sentence.
struct BreachCase {
  const char* name;
  const char* file;
  const char* text;
  const char* rule;
};

// Each text has to break one rule and no other, as the test expects a single breach. In
// room_includes_one_above, platform/gdi/raster has no row of its own and takes rank 4 from
// platform/gdi, below platform/user at 6. In program_folders_in_a_circle, the sound tree already
// has app including game, so game including app closes the circle.
const BreachCase kBreaches[] = {
    {"program_includes_the_runtime", "src/game/rules.cpp", "#include \"os/utf.h\"\n", "the program includes only"},
    {"program_includes_a_host_header", "src/game/rules.cpp", "#include <unistd.h>\n", "the program includes only"},
    {"program_includes_a_missing_file", "src/game/rules.cpp", "#include \"nowhere.h\"\n", "the program includes only"},
    {"platform_includes_the_program", "platform/gdi/blit.cpp", "#include \"app/main_window.h\"\n", "never includes the program"},
    {"platform_names_the_game", "platform/registry/names.h", "// as in \"Software\\acme\"\n", "nothing of the game"},
    {"platform_writes_a_game_text", "platform/user/box.cpp", "auto t = \"Play again?\";\n", "nothing of the game"},
    {"sdl_outside_its_host", "platform/user/screen.cpp", "#include <SDL2/SDL.h>\n", "only the desktop host"},
    {"tool_includes_the_program", "tools/reg/query.cpp", "#include \"app/main_window.h\"\n", "the tools never include"},
    {"module_includes_the_runtime", "modules/sensor/report.cpp", "#include \"os/utf.h\"\n", "phone code sees only"},
    {"module_includes_a_host_header", "modules/sensor/report.cpp", "#include <unistd.h>\n", "phone code sees only"},
    {"library_includes_one_above", "platform/registry/keys.cpp", "#include \"user/window_table.h\"\n", "ranked below"},
    {"host_includes_the_window_layer", "platform/hosts/sdl/view.cpp", "#include \"user/window_table.h\"\n", "ranked below"},
    {"library_includes_one_beside", "platform/gdi/blit.cpp", "#include \"registry/names.h\"\n", "ranked below"},
    {"room_includes_one_above", "platform/gdi/raster/blit.cpp", "#include \"user/window_table.h\"\n", "ranked below"},
    {"upward_include_closing_a_circle", "platform/os/lock.cpp", "#include \"kernel/event_calls.h\"\n", "ranked below"},
    {"library_without_a_rank", "platform/widgets/button.cpp", "#include \"os/utf.h\"\n", "has a rank"},
    {"program_folders_in_a_circle", "src/game/rules.cpp", "#include \"app/main_window.h\"\n", "no circle"},
};

// A tree of its own for each case, removed with the case.
class HouseRuleTest : public testing::TestWithParam<BreachCase> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "house-XXXXXX").string();
    // mkdtemp creates the folder and writes its name over the X's in place, so the buffer must be
    // writable and tree_ can be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    tree_ = pattern;
  }
  // Runs even when the test body has stopped at a failed ASSERT, so a failing case leaves no tree
  // behind.
  void TearDown() override { fs::remove_all(tree_); }

  // Opening the stream empties an existing file, which lets a case replace a sound file as well as
  // add one. The stream is a temporary that closes at the end of its statement, so the text is
  // written out before the tree is read.
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((tree_ / path).parent_path());
    std::ofstream(tree_ / path) << text;
  }

  fs::path tree_;
};

TEST_P(HouseRuleTest, CatchesItsBreachAndNothingElse) {
  const BreachCase& breach = GetParam();
  for (const auto& [path, text] : kSoundTree) Write(path, text);
  // The tree must be sound before the breach goes in, or the one found later might not be the one
  // just written.
  ASSERT_EQ(Describe(CheckTree(tree_)), "");

  Write(breach.file, breach.text);
  const auto breaches = CheckTree(tree_);
  // Stops here on any other count, because the lines below index the first breach.
  ASSERT_EQ(breaches.size(), 1u) << Describe(breaches);
  EXPECT_NE(breaches[0].rule.find(breach.rule), std::string::npos) << Describe(breaches);
  // Searching backwards from position 0 can match only at the start, so this asks whether
  // "file:line" begins with the case's file.
  EXPECT_EQ(breaches[0].where.rfind(breach.file, 0), 0u) << Describe(breaches);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, HouseRuleTest, testing::ValuesIn(kBreaches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
