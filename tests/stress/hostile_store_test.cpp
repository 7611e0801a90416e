// Hives written outside the program, holding what the program itself never writes: it keeps
// running, draws what it can, and keeps every stored value it did not mean to replace.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_script.h"
#include "image_comparison.h"
#include "program_run.h"
#include "screen_shots.h"
#include "stored_hives.h"

namespace stress {
namespace {

using namespace game_script;

using platform::registry::Root;

// Both strings go into the hive text as they stand, so each line in them needs its own line end.
// With an empty string the key is still there, without the case's values.
struct HostileStore {
  const char* name;
  std::string familyValues;  // lines of the family key
  std::string gameValues;    // lines of the game key
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of the
// struct's raw bytes.
void PrintTo(const HostileStore& value, std::ostream* out) { *out << value.name; }

std::string Characters(std::size_t count) { return std::string(count, 'a'); }

// The dwords are read as signed 32-bit numbers: fffffffd is -3, 80000000 the lowest and 7fffffff
// the highest. In the skin paths hex(1) is a string given as UTF-16 bytes, low byte first:
// 5c,00,61,00,62,00 is "\ab" with no closing zero, and 5c,00,61 stops halfway through a character.
// The first entry is also the readable part of every unreadable hive further down.
const HostileStore STORES[] = {
    {"cells_outside_the_range", "",
     "\"0\"=dword:00000003\n\"1\"=dword:fffffffd\n\"2\"=dword:80000000\n\"3\"=dword:7fffffff\n\"4\"=dword:00000005\n"},
    {"line_of_three_equal_odd_values", "", "\"0\"=dword:00000003\n\"1\"=dword:00000003\n\"2\"=dword:00000003\n"},
    {"line_of_three_previews", "", "\"0\"=dword:ffffffff\n\"4\"=dword:ffffffff\n\"8\"=dword:ffffffff\n"},
    {"huge_and_negative_scores", "", "\"Player1\"=dword:7fffffff\n\"Player2\"=dword:80000000\n"},
    {"cells_and_scores_of_other_types", "",
     "\"0\"=\"X\"\n\"1\"=hex:01,02\n\"2\"=hex(7):41,00,00,00,00,00\n\"Player1\"=hex(b):01,02,03,04,05,06,07,08\n"},
    {"colours_of_other_types", "", "\"Red\"=\"Red\"\n\"Green\"=hex:01\n\"Blue\"=hex(b):01,02,03,04,05,06,07,08\n"},
    {"skin_path_of_99_characters", "\"GlobalSkinFile\"=\"" + Characters(99) + "\"\n", ""},
    {"skin_path_of_100_characters", "\"GlobalSkinFile\"=\"" + Characters(100) + "\"\n", ""},
    {"skin_path_of_1000_characters", "\"GlobalSkinFile\"=\"" + Characters(1000) + "\"\n", ""},
    {"skin_path_without_a_terminator", "\"GlobalSkinFile\"=hex(1):5c,00,61,00,62,00\n", ""},
    {"skin_path_of_an_odd_length", "\"GlobalSkinFile\"=hex(1):5c,00,61\n", ""},
    {"skin_path_as_a_number", "\"GlobalSkinFile\"=dword:00000041\n", ""},
};

// Settings of other programs beside the game's, which nothing here may touch.
std::string HiveText(const HostileStore& store) {
  // The key named Other comes last, so text appended to the result, as the unreadable hives do,
  // lands in that key and not in the game's.
  return "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold]\n" +
         store.familyValues +
         "\n[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin]\n" + store.gameValues +
         "\"Other\"=\"kept\"\n"
         "\n[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Other]\n\"Setting\"=dword:00000007\n";
}

// Every screen, the stored board resumed and played on, a reload, a drag of the bar; no save.
std::string TourScript(const std::filesystem::path& snaps) {
  // On the screen behind tab 2 the upper button saves and the lower one reloads. The tour taps
  // only the lower one there, which is why the hive can be compared for equality afterwards.
  return Wait(30) + Snap((snaps / "home").string()) + Tap(UPPER_BUTTON) + Wait(30) +
         Snap((snaps / "board").string()) +
         Down(CellCentre(8)) + Move(CellCentre(0)) + Up(CellCentre(8)) + Tap(CellCentre(6)) + Wait(30) +
         Snap((snaps / "played").string()) + Tap(TabCentre(3)) + Wait(30) + Snap((snaps / "scores").string()) +
         Tap(TabCentre(1)) + Wait(30) + Tap(TabCentre(2)) + Tap(LOWER_BUTTON) + Tap(TabCentre(0)) + Wait(30) +
         Snap((snaps / "reloaded").string()) + Down({250, 600}) + Move({470, 600}) + Wait(30) +
         Snap((snaps / "dragging").string()) + Up({470, 600}) + Up(EXIT_STRIP_MIDDLE);
}

// "Load game" resumes the stored board, then "Save game?" on the SAVE screen writes it back.
const std::string SAVE_SCRIPT = Tap(UPPER_BUTTON) + Tap(TabCentre(2)) + Tap(UPPER_BUTTON) + Up(EXIT_STRIP_MIDDLE);

// The exit code alone is not enough: a memory error report in the error output fails the test even
// where the program ended with 0.
void ExpectCleanEnd(const Finished& run) {
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(HasMemoryErrorReport(run.errors)) << run.errors;
}

class HostileStoreTest : public ::testing::TestWithParam<HostileStore> {};

TEST_P(HostileStoreTest, PlaysEveryScreenAndLeavesTheStoreAsItWas) {
  // The baseline device gets no hive, so its pictures show the program without any of the case's
  // values. Separate work folders keep the two sets of equally named snaps apart.
  DeviceFolder device, work, baselineDevice, baselineWork;
  WriteHive(device.path(), Root::CurrentUser, HiveText(GetParam()));
  const auto before = StoredHive(device.path(), Root::CurrentUser);
  // Without this check, a hive that could not be read before or after the run would compare as two
  // empty optionals and pass.
  ASSERT_TRUE(before.has_value());

  ExpectCleanEnd(RunProgram(WriteTextFile(work.path() / "tour.txt", TourScript(work.path())), device.path()));
  EXPECT_EQ(StoredHive(device.path(), Root::CurrentUser), before);

  // The screen above the bar owes nothing to the stored values between games.
  ExpectCleanEnd(RunProgram(WriteTextFile(baselineWork.path() / "tour.txt", TourScript(baselineWork.path())),
                            baselineDevice.path()));
  // Only the rows above the bar are compared, because the family key's skin path may change how
  // the bar looks. The home snap is taken before the stored board is resumed.
  EXPECT_TRUE(testing_support::ImagesMatch(Rows(ReadSnap(work.path() / "home.png"), 0, CONTENT_BOTTOM),
                                           Rows(ReadSnap(baselineWork.path() / "home.png"), 0, CONTENT_BOTTOM),
                                           std::string("hostile-store-") + GetParam().name));
  // Whatever the bar skin path holds, the labels are drawn.
  for (const char* snap : {"home.png", "board.png", "played.png", "scores.png", "reloaded.png", "dragging.png"})
    EXPECT_TRUE(HasWhiteIn(ReadSnap(work.path() / snap), LABELS_TOP, SCREEN_BOTTOM)) << snap;
}

TEST_P(HostileStoreTest, SavingReplacesOnlyTheBoardAndTheScores) {
  DeviceFolder device, work;
  WriteHive(device.path(), Root::CurrentUser, HiveText(GetParam()));
  // The three keys are read separately because the save may change only the game key; the other
  // two must come back equal as a whole.
  const auto familyBefore = StoredValues(device.path(), Root::CurrentUser, FAMILY_KEY);
  const auto gameBefore = StoredValues(device.path(), Root::CurrentUser, GAME_KEY);
  const auto otherBefore = StoredValues(device.path(), Root::CurrentUser, FAMILY_KEY + u"\\Other");

  ExpectCleanEnd(RunProgram(WriteTextFile(work.path() / "save.txt", SAVE_SCRIPT), device.path()));

  EXPECT_EQ(StoredValues(device.path(), Root::CurrentUser, FAMILY_KEY), familyBefore);
  EXPECT_EQ(StoredValues(device.path(), Root::CurrentUser, FAMILY_KEY + u"\\Other"), otherBefore);
  const auto gameAfter = StoredValues(device.path(), Root::CurrentUser, GAME_KEY);
  // The nine cells and the two scores. Any other value of the game key, such as Red or Other,
  // falls to the second loop.
  const std::u16string saved[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"Player1", u"Player2"};
  for (const std::u16string& name : saved) {
    ASSERT_TRUE(gameAfter.contains(name));
    // Type 4 is the registry's 32-bit number: 7 characters of prefix and 8 hex digits. A cell
    // stored as the string "X" must therefore have become a number after the save.
    EXPECT_TRUE(gameAfter.at(name).starts_with("type 4:") && gameAfter.at(name).size() == 7 + 8)
        << gameAfter.at(name);
    // A stored 32-bit number comes back as it was: the board was resumed, not played.
    if (gameBefore.contains(name) && gameBefore.at(name).starts_with("type 4:")) {
      EXPECT_EQ(gameAfter.at(name), gameBefore.at(name));
    }
  }
  for (const auto& [name, value] : gameBefore) {
    // Saved names were checked above and may have changed type, so they are left out here.
    if (std::find(std::begin(saved), std::end(saved), name) != std::end(saved)) continue;
    // Looking before at() turns a lost value into a readable mismatch with "missing" instead of an
    // exception.
    EXPECT_EQ(gameAfter.contains(name) ? gameAfter.at(name) : "missing", value);
  }
}

// Makes one key line, not one per level: a depth of 3 gives [HKEY_CURRENT_USER\a\a\a].
std::string NestedKeys(int depth) {
  std::string path = "[HKEY_CURRENT_USER";
  for (int i = 0; i < depth; ++i) path += "\\a";
  return path + "]\n";
}

// Hives the program must not take: they do not parse, break the registry's limits, or were cut short.
struct UnreadableHive {
  const char* name;
  // The whole file, unlike the value lines of HostileStore.
  std::string text;
};

void PrintTo(const UnreadableHive& hive, std::ostream* out) { *out << hive.name; }

class UnreadableStore : public ::testing::TestWithParam<UnreadableHive> {};

// Its bytes are kept whole beside the fresh hive the save makes.
TEST_P(UnreadableStore, IsSetAsideWholeAndTheSaveStartsAFreshHive) {
  DeviceFolder device, work;
  const std::string& unreadable = GetParam().text;
  WriteHive(device.path(), Root::CurrentUser, unreadable);

  const Finished run = RunProgram(WriteTextFile(work.path() / "save.txt", SAVE_SCRIPT), device.path());
  ExpectCleanEnd(run);

  std::vector<std::string> setAside;
  // Only the start of the name is matched, since what follows the last hyphen is not fixed here.
  for (const auto& entry : std::filesystem::directory_iterator(device.path() / "Registry"))
    if (entry.path().filename().string().starts_with("HKEY_CURRENT_USER.reg.unreadable-")) {
      // Binary mode, so that the comparison below is byte for byte.
      std::ifstream file(entry.path(), std::ios::binary);
      setAside.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
  // Must stop the test on failure, because front() on an empty vector is undefined.
  ASSERT_EQ(setAside.size(), 1u) << run.errors;
  EXPECT_EQ(setAside.front(), unreadable);
  EXPECT_NE(run.errors.find("set aside"), std::string::npos) << run.errors;
  // The value exists only if the save reached a new, readable hive; at() throws and fails the test
  // otherwise.
  EXPECT_EQ(StoredValues(device.path(), Root::CurrentUser, GAME_KEY).at(u"Player1"), "type 4:00000000");
}

// Each text is a readable store with the bad part at its end, so good values come before the point
// where reading fails. The last case breaks off after four of a dword's eight digits, with no line
// end.
INSTANTIATE_TEST_SUITE_P(
    Hives, UnreadableStore,
    ::testing::Values(UnreadableHive{"broken_quote", HiveText(STORES[0]) + "\"broken\n"},
                      UnreadableHive{"one_key_nested_30000_deep", HiveText(STORES[0]) + NestedKeys(30000)},
                      UnreadableHive{"one_key_nested_513_deep", HiveText(STORES[0]) + NestedKeys(513)},
                      UnreadableHive{"cut_inside_a_value", HiveText(STORES[0]) + "\"Player1\"=dword:0000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both HostileStoreTest tests run for each of the 12 stores, 24 in all. The names become part of
// the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, HostileStoreTest, ::testing::ValuesIn(STORES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stress
