// The house's boundaries hold in this tree, and each rule catches the breach it is there for.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <map>

#include "house_rules.h"

namespace {

namespace fs = std::filesystem;

// Runs the house rules over the real source tree and over small trees written to a temporary
// folder. The real tree must yield no breach. Each parameterised case first writes a tree that
// keeps the rules and checks that it passes, then adds one offending file and expects exactly one
// breach. The cases live in a table, and the breaches are turned into text so that a failure shows
// what was found.
std::string Describe(const std::vector<house::Breach>& breaches) {
  std::string text;
  for (const auto& breach : breaches) text += breach.where + ": " + breach.what + " (" + breach.rule + ")\n";
  return text;
}

TEST(House, TheTreeKeepsEveryBoundary) {
  const auto files = house::ReadSourceTree(TRELLIN_SOURCE_DIR);
  // Folders that do not exist are skipped when reading, so a wrong root would give no files and no
  // breaches, and the test would pass without having checked anything.
  ASSERT_GT(files.size(), 100u) << "the source tree was not found at " << TRELLIN_SOURCE_DIR;
  const auto breaches = house::CheckHouseRules(files);
  EXPECT_TRUE(breaches.empty()) << Describe(breaches);
}

// A tree that keeps the rules, which each case below breaks in one place.
const std::map<std::string, std::string> kSoundTree = {
    {"src/app/win_main.cpp", "#include <vector>\n#include \"platform.h\"\n#include \"app/main_window.h\"\n"
                             "const WCHAR* key = u\"Software\\\\acme\\\\Noughts\";\n"
                             "const WCHAR* text = u\"Play again?\";\n"},
    {"src/app/main_window.h", "#pragma once\n"},
    {"platform/include/platform.h", "#pragma once\n"},
    {"platform/module_table/module_services.h", "#pragma once\n"},
    {"platform/os/utf.h", "#pragma once\n"},
    {"platform/kernel/event_calls.cpp", "#include \"os/utf.h\"\n#include \"platform.h\"\n"},
    {"platform/hosts/sdl/window.cpp", "#include <SDL.h>\n"},
    {"modules/sensor/sensor.cpp", "#include \"module_services.h\"\n#include \"platform.h\"\n"
                                  "const WCHAR* phone = u\"Software\\\\Phone\\\\Sensor\";\n"},
    {"tools/reg/main.cpp", "#include \"os/utf.h\"\n"},
};

// One file to add to the sound tree and the breach it must cause. `file` must be the start of the
// reported place, and `rule` is a fragment of the rule's sentence.
struct BreachCase {
  const char* name;
  const char* file;
  const char* text;
  const char* rule;
};

// Each file is new to the sound tree, so nothing there is overwritten. The last case closes a
// circle because the sound tree's kernel already includes os/utf.h.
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
    {"two_libraries_include_each_other", "platform/os/lock.cpp", "#include \"kernel/event_calls.cpp\"\n", "no circle"},
};

// A tree of its own for each case, removed with the case.
class HouseRuleTest : public testing::TestWithParam<BreachCase> {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer; afterwards
    // `pattern` holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "house-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    tree_ = pattern;
  }
  void TearDown() override { fs::remove_all(tree_); }

  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((tree_ / path).parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the tree can be
    // read right after.
    std::ofstream(tree_ / path) << text;
  }

  fs::path tree_;
};

TEST_P(HouseRuleTest, CatchesItsBreachAndNothingElse) {
  const BreachCase& breach = GetParam();
  for (const auto& [path, text] : kSoundTree) Write(path, text);
  // Shows that the tree is sound beforehand, so the breach found later can only come from the
  // added file.
  ASSERT_EQ(Describe(house::CheckHouseRules(house::ReadSourceTree(tree_))), "");

  Write(breach.file, breach.text);
  const auto breaches = house::CheckHouseRules(house::ReadSourceTree(tree_));
  // Exactly one: a case must not trip a second rule. This must hold before breaches[0] is used
  // below.
  ASSERT_EQ(breaches.size(), 1u) << Describe(breaches);
  EXPECT_NE(breaches[0].rule.find(breach.rule), std::string::npos) << Describe(breaches);
  // A prefix test, which leaves the line number after the file name open.
  EXPECT_EQ(breaches[0].where.rfind(breach.file, 0), 0u) << Describe(breaches);
}

INSTANTIATE_TEST_SUITE_P(Rules, HouseRuleTest, testing::ValuesIn(kBreaches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
