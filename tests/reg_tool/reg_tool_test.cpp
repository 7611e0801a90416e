// The reg tool's verbs against a temporary device: add, query, delete, export and their errors.
#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "platform/registry.h"
#include "reg_tool_fixture.h"
#include "stopped_lock_holder.h"

namespace {

using namespace reg_tool_testing;

// Runs the real reg tool as a child process for each command and checks its exit code, its two
// output streams and what it leaves on the device. A test prepares keys with MustSucceed, runs the
// command in question with Reg, then looks at the outcome in up to three ways: through another
// query, through the registry calls made in this process, or in the hive file's bytes. Value
// types, refused commands and yes/no questions are tables of cases, each with one test body, so a
// new case is usually a new row.
constexpr const char* kGameKey = "HKCU\\Software\\orvex\\Glimmerfold\\Trellin";
// Commands may abbreviate the root as HKCU, but the tool prints and exports its full name, so
// expected output is built from this spelling.
constexpr const char* kGameKeyName = "HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin";

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string rather than a failure.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The steps depend on their order: the export is taken while both values and the subkey still
// exist, then they are deleted, and the import has to bring all of it back.
TEST_F(RegToolTest, AddsQueriesExportsDeletesAndImportsBack) {
  MustSucceed({"add", kGameKey, "/v", "Player1", "/t", "REG_DWORD", "/d", "3", "/f"});
  MustSucceed({"add", kGameKey, "/v", "Name", "/t", "REG_SZ", "/d", "O wins \"again\"", "/f"});
  MustSucceed({"add", std::string(kGameKey) + "\\Sub"});

  // Values come in the order they were added, so Player1 stands before Name. A blank line then
  // separates them from the direct subkey, which is given by its full name with no blank line
  // after it.
  const std::string listing = std::string("\n") + kGameKeyName + "\n" +
                              "    Player1    REG_DWORD    0x3\n"
                              "    Name    REG_SZ    O wins \"again\"\n"
                              "\n" +
                              kGameKeyName + "\\Sub\n";
  RegRun query = Reg({"query", kGameKey});
  EXPECT_EQ(query.exitCode, 0) << query.errors;
  EXPECT_EQ(query.output, listing);

  // Key and value names are matched without regard to case, but the output shows them as they were
  // first written.
  RegRun one = Reg({"query", "hkey_current_user\\SOFTWARE\\Orvex\\glimmerfold\\trellin", "/v", "player1"});
  EXPECT_EQ(one.exitCode, 0) << one.errors;
  EXPECT_EQ(one.output, std::string("\n") + kGameKeyName + "\n    Player1    REG_DWORD    0x3\n\n");

  // Exports from the parent key, so the file also covers the keys below it. No /y is needed, as
  // saved.reg does not exist yet.
  MustSucceed({"export", "HKCU\\Software\\orvex", File("saved.reg").string()});
  std::string exported = ReadFile(File("saved.reg"));
  EXPECT_TRUE(exported.starts_with("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\orvex]\n"))
      << exported;
  // Inside the file's quoted text, a quote in the data is written as a backslash and a quote.
  EXPECT_NE(exported.find("\"Name\"=\"O wins \\\"again\\\"\"\n"), std::string::npos) << exported;

  MustSucceed({"delete", kGameKey, "/v", "Player1", "/f"});
  RegRun gone = Reg({"query", kGameKey, "/v", "Player1"});
  EXPECT_EQ(gone.exitCode, 1);
  EXPECT_EQ(gone.errors, kNotFoundLine);
  EXPECT_EQ(gone.output, "");

  // Deleting the parent takes the whole tree with it, so the game's key is no longer found either.
  MustSucceed({"delete", "HKCU\\Software\\orvex", "/f"});
  EXPECT_EQ(Reg({"query", kGameKey}).errors, kNotFoundLine);

  // The same listing as at the start must come back, including the value order, the deleted
  // Player1 and the subkey that holds no values.
  MustSucceed({"import", File("saved.reg").string()});
  EXPECT_EQ(Reg({"query", kGameKey}).output, listing);
}

// The child process writes and this process reads, so the test passes only if the tool and the
// registry calls agree on the device, the key names and the stored bytes.
TEST_F(RegToolTest, SetsWhatTheProgramReadsThroughTheRegistryCalls) {
  MustSucceed({"add", kGameKey, "/v", "Red", "/t", "REG_DWORD", "/d", "300", "/f"});
  MustSucceed({"add", "HKCU\\Software\\orvex\\Glimmerfold", "/v", "GlobalSkinFile", "/t", "REG_SZ", "/d",
               "\\home\\ana\\bar.png", "/f"});

  HKEY game = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\orvex\\Glimmerfold\\Trellin", 0, KEY_READ, &game), ERROR_SUCCESS);
  std::int32_t red = 0;
  // The size goes in as the buffer's capacity in bytes and comes out as the bytes of data, so it
  // is set again before the next query.
  DWORD size = sizeof red;
  EXPECT_EQ(RegQueryValueExW(game, u"Red", nullptr, nullptr, reinterpret_cast<LPBYTE>(&red), &size), ERROR_SUCCESS);
  EXPECT_EQ(red, 300);
  RegCloseKey(game);

  HKEY family = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\orvex\\Glimmerfold", 0, KEY_READ, &family), ERROR_SUCCESS);
  WCHAR skinPath[100] = {};
  size = sizeof skinPath;
  EXPECT_EQ(RegQueryValueExW(family, u"GlobalSkinFile", nullptr, nullptr, reinterpret_cast<LPBYTE>(skinPath), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(skinPath), u"\\home\\ana\\bar.png");
  // The size is in bytes and counts the terminator: 17 characters and a zero, at two bytes each,
  // make 36.
  EXPECT_EQ(size, sizeof(u"\\home\\ana\\bar.png"));
  RegCloseKey(family);
}

// One value as given after /d, as query prints it, and as the registry calls return it. Numbers
// are stored low byte first, text as UTF-16 with its terminating zero.
struct TypedData {
  const char* name;
  const char* type;
  const char* data;
  const char* shown;  // what query shows
  std::vector<BYTE> stored;
};

// GoogleTest finds this overload by its name and argument, and prints the case's name in messages
// instead of the struct's raw bytes.
void PrintTo(const TypedData& typed, std::ostream* out) { *out << typed.name; }

class TypedValue : public RegToolTest, public testing::WithParamInterface<TypedData> {};

TEST_P(TypedValue, IsStoredAndShownAsItsType) {
  const TypedData& typed = GetParam();
  MustSucceed({"add", "HKLM\\Software\\Test", "/v", "Value", "/t", typed.type, "/d", typed.data, "/f"});
  RegRun query = Reg({"query", "HKLM\\Software\\Test", "/v", "Value"});
  EXPECT_EQ(query.exitCode, 0) << query.errors;
  EXPECT_EQ(query.output, std::string("\nHKEY_LOCAL_MACHINE\\Software\\Test\n    Value    ") + typed.type + "    " +
                           typed.shown + "\n\n");

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Test", 0, KEY_READ, &key), ERROR_SUCCESS);
  // Must hold the longest row, which is ExpandText at 14 bytes; data beyond 64 bytes would make
  // the query below fail.
  BYTE data[64] = {};
  DWORD size = sizeof data;
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueExW(key, u"Value", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::vector<BYTE>(data, data + size), typed.stored);
  RegCloseKey(key);
}

// Query normalises what was typed: 300 is shown as 0x12c and stored as 2c 01 00 00, and hex digits
// of binary data become capitals. In MultiText the typed data holds a backslash and a zero digit
// as the separator, so it is stored as a, zero, b, c and two closing zeros, 12 bytes.
INSTANTIATE_TEST_SUITE_P(
    Types, TypedValue,
    testing::Values(TypedData{"DecimalDword", "REG_DWORD", "300", "0x12c", {0x2c, 0x01, 0, 0}},
                    TypedData{"HexDword", "REG_DWORD", "0xFFFFFFFE", "0xfffffffe", {0xfe, 0xff, 0xff, 0xff}},
                    TypedData{"Qword", "REG_QWORD", "0x100000000", "0x100000000", {0, 0, 0, 0, 1, 0, 0, 0}},
                    TypedData{"Binary", "REG_BINARY", "0102ff", "0102FF", {1, 2, 0xff}},
                    TypedData{"Text", "REG_SZ", "Größe", "Größe", {'G', 0, 'r', 0, 0xf6, 0, 0xdf, 0, 'e', 0, 0, 0}},
                    TypedData{"EmptyText", "REG_SZ", "", "", {0, 0}},
                    TypedData{"ExpandText", "REG_EXPAND_SZ", "%HOME%", "%HOME%",
                              {'%', 0, 'H', 0, 'O', 0, 'M', 0, 'E', 0, '%', 0, 0, 0}},
                    TypedData{"MultiText", "REG_MULTI_SZ", "a\\0bc", "a\\0bc", {'a', 0, 0, 0, 'b', 0, 'c', 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<TypedData>& info) { return std::string(info.param.name); });

struct BadCommand {
  const char* name;
  std::vector<std::string> arguments;
  const char* saying;  // the first line on standard error
};

void PrintTo(const BadCommand& bad, std::ostream* out) { *out << bad.name; }

class BadCommandLine : public RegToolTest, public testing::WithParamInterface<BadCommand> {};

TEST_P(BadCommandLine, IsRefusedWithAnErrorAndChangesNothing) {
  MustSucceed({"add", kGameKey, "/v", "Player1", "/t", "REG_DWORD", "/d", "3", "/f"});
  // The value added above ensures there is a hive to compare, and gives the rows that name this
  // key something they could have altered.
  std::string hiveBefore = ReadFile(Hive());
  RegRun run = Reg(GetParam().arguments);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "");
  // Only the first line is compared, as more text may follow it. Without any line break, find
  // gives npos, adding 1 wraps to 0, and the empty result fails the comparison.
  EXPECT_EQ(run.errors.substr(0, run.errors.find('\n') + 1), std::string(GetParam().saying) + "\n") << run.errors;
  EXPECT_EQ(ReadFile(Hive()), hiveBefore);
}

// The rows that would change something carry /f, so a refusal is not mistaken for a question.
// 4294967296 is one more than 32 bits hold, and 012 leaves half a byte over.
INSTANTIATE_TEST_SUITE_P(
    Commands, BadCommandLine,
    testing::Values(
        BadCommand{"NoVerb", {}, "ERROR: Invalid syntax."},
        BadCommand{"UnknownVerb", {"copy", kGameKey}, "ERROR: Invalid syntax."},
        BadCommand{"QueryWithoutKey", {"query"}, "ERROR: Invalid syntax."},
        BadCommand{"QueryTwoKeys", {"query", kGameKey, kGameKey}, "ERROR: Invalid syntax."},
        BadCommand{"ValueAndDefault", {"add", kGameKey, "/v", "a", "/ve", "/f"}, "ERROR: Invalid syntax."},
        BadCommand{"SwitchWithoutValue", {"add", kGameKey, "/v"}, "ERROR: Invalid syntax."},
        BadCommand{"SwitchTwice", {"add", kGameKey, "/v", "a", "/v", "b", "/f"}, "ERROR: Invalid syntax."},
        BadCommand{"DataWithoutValueName", {"add", kGameKey, "/d", "1", "/f"}, "ERROR: Invalid syntax."},
        BadCommand{"OtherRoot", {"add", "HKCR\\Software", "/f"}, "ERROR: Invalid key name."},
        BadCommand{"EmptyKeyName", {"add", "HKCU\\Software\\\\orvex", "/f"}, "ERROR: Invalid key name."},
        BadCommand{"UnknownType", {"add", kGameKey, "/v", "a", "/t", "REG_FOO", "/d", "1", "/f"},
                   "ERROR: Invalid type REG_FOO."},
        BadCommand{"DwordNotANumber", {"add", kGameKey, "/v", "a", "/t", "REG_DWORD", "/d", "12x", "/f"},
                   "ERROR: Invalid data for REG_DWORD: 12x."},
        BadCommand{"DwordTooLarge", {"add", kGameKey, "/v", "a", "/t", "REG_DWORD", "/d", "4294967296", "/f"},
                   "ERROR: Invalid data for REG_DWORD: 4294967296."},
        BadCommand{"NegativeDword", {"add", kGameKey, "/v", "a", "/t", "REG_DWORD", "/d", "-1", "/f"},
                   "ERROR: Invalid data for REG_DWORD: -1."},
        BadCommand{"OddBinary", {"add", kGameKey, "/v", "a", "/t", "REG_BINARY", "/d", "012", "/f"},
                   "ERROR: Invalid data for REG_BINARY: 012."},
        BadCommand{"ValueNameWithLineBreak", {"add", kGameKey, "/v", "a\nb", "/d", "x", "/f"}, "ERROR: Invalid value name."},
        BadCommand{"DeleteARoot", {"delete", "HKLM", "/f"}, "ERROR: A root key cannot be deleted."},
        BadCommand{"DeleteMissingValue", {"delete", kGameKey, "/v", "Player9", "/f"}, kNotFound},
        BadCommand{"DeleteMissingKey", {"delete", "HKCU\\Software\\Nowhere", "/f"}, kNotFound},
        BadCommand{"ExportWithoutFile", {"export", kGameKey}, "ERROR: Invalid syntax."},
        BadCommand{"ExportMissingKey", {"export", "HKCU\\Nowhere", "/tmp/never-written.reg"}, kNotFound},
        BadCommand{"ImportMissingFile", {"import", "/nonexistent/file.reg"},
                   "ERROR: Cannot read /nonexistent/file.reg: No such file or directory."}),
    [](const testing::TestParamInfo<BadCommand>& info) { return std::string(info.param.name); });

// Without /f (or /y) the tool asks first, and only a yes changes anything.
struct Question {
  const char* name;
  // An argument that is exactly FILE stands for the existing export, whose path is known only once
  // the test has its device.
  std::vector<std::string> arguments;
  // The question without its closing " (Yes/No)? ", which the test adds; FILE may stand anywhere
  // in it.
  std::string asks;
  // All of the tool's standard input; when empty, the input ends without an answer, which counts
  // as a no.
  std::string answer;
  // Also decides the expected exit code, 0 or 1, and the last line of output.
  bool changes;
};

void PrintTo(const Question& question, std::ostream* out) { *out << question.name; }

class Confirmation : public RegToolTest, public testing::WithParamInterface<Question> {};

TEST_P(Confirmation, ChangesOnlyOnYes) {
  MustSucceed({"add", kGameKey, "/v", "Player1", "/t", "REG_DWORD", "/d", "3", "/f"});
  // Gives the export question a file to ask about. This first export asks nothing, as the file is
  // new.
  MustSucceed({"export", kGameKey, File("existing.reg").string()});
  std::string hiveBefore = ReadFile(Hive());
  std::string fileBefore = ReadFile(File("existing.reg"));

  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& argument : arguments)
    if (argument == "FILE") argument = File("existing.reg").string();
  RegRun run = Reg(arguments, GetParam().answer);
  std::string asks = GetParam().asks;
  if (asks.find("FILE") != std::string::npos) asks.replace(asks.find("FILE"), 4, File("existing.reg").string());
  EXPECT_TRUE(run.output.starts_with(asks + " (Yes/No)? ")) << run.output;
  // A command may touch the hive or the exported file, so a change in either one counts, and a no
  // must leave both as they were.
  bool changed = ReadFile(Hive()) != hiveBefore || ReadFile(File("existing.reg")) != fileBefore;
  EXPECT_EQ(changed, GetParam().changes);
  EXPECT_EQ(run.exitCode, GetParam().changes ? 0 : 1) << run.errors;
  EXPECT_TRUE(run.output.ends_with(GetParam().changes ? kSuccessLine : "The operation was cancelled by the user.\n"))
      << run.output;
}

// Overwriting uses 4 where 3 is stored, so that a yes shows in the hive's bytes. The single
// letters Y and n are answers too.
INSTANTIATE_TEST_SUITE_P(
    Questions, Confirmation,
    testing::Values(
        Question{"OverwriteYes", {"add", kGameKey, "/v", "Player1", "/t", "REG_DWORD", "/d", "4"},
                 "Value Player1 exists, overwrite", "yes\n", true},
        Question{"OverwriteNo", {"add", kGameKey, "/v", "Player1", "/t", "REG_DWORD", "/d", "4"},
                 "Value Player1 exists, overwrite", "no\n", false},
        Question{"OverwriteNoAnswer", {"add", kGameKey, "/v", "Player1", "/t", "REG_DWORD", "/d", "4"},
                 "Value Player1 exists, overwrite", "", false},
        Question{"DeleteValueYes", {"delete", kGameKey, "/v", "Player1"}, "Delete the registry value Player1", "Y\n", true},
        Question{"DeleteKeyNo", {"delete", kGameKey}, std::string("Permanently delete the registry key ") + kGameKeyName,
                 "n\n", false},
        Question{"DeleteAllValuesYes", {"delete", kGameKey, "/va"},
                 std::string("Delete all values under the registry key ") + kGameKeyName, "yes\n", true},
        Question{"ExportOverFileNo", {"export", kGameKey, "FILE"}, "File FILE already exists. Overwrite", "no\n", false}),
    [](const testing::TestParamInfo<Question>& info) { return std::string(info.param.name); });

// Standard input is empty here, so a question would end in a cancelled command; output of the
// success line alone shows that none was asked.
TEST_F(RegToolTest, AddingAnExistingValueWithoutForceWhenNewAsksNothing) {
  RegRun run = Reg({"add", kGameKey, "/v", "Player1", "/t", "REG_DWORD", "/d", "1"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output, kSuccessLine);
}

// Calls RunReg directly, because Reg would always add --device. The second run gets both the
// option and the variable, naming different devices, and the option has to win.
TEST_F(RegToolTest, FindsItsDeviceByOptionThenEnvironment) {
  testing_support::TemporaryDevice other;
  std::string environment = "TRELLIN_DEVICE=" + other.root().string();
  RegRun byEnvironment = RunReg({"add", kGameKey, "/v", "Where", "/d", "environment", "/f"}, "", {environment});
  EXPECT_EQ(byEnvironment.exitCode, 0) << byEnvironment.errors;
  RegRun byOption = RunReg({"--device", device_.root().string(), "add", kGameKey, "/v", "Where", "/d", "option", "/f"},
                           "", {environment});
  EXPECT_EQ(byOption.exitCode, 0) << byOption.errors;

  // Still finding the first run's text here shows that the second run did not write to the device
  // named by the environment.
  EXPECT_NE(ReadFile(other.root() / "Registry" / "HKEY_CURRENT_USER.reg").find("\"Where\"=\"environment\""),
            std::string::npos);
  EXPECT_NE(ReadFile(Hive()).find("\"Where\"=\"option\""), std::string::npos);
}

// Adding GSensor also creates HTCSensor above it, which is listed although it has no values. With
// /s every key's block ends in a blank line, and the value set by /ve is shown as (Default).
TEST_F(RegToolTest, QueriesAWholeTreeWithS) {
  MustSucceed({"add", "HKLM\\Software\\HTC\\HTCSensor\\GSensor", "/v", "EventChanged", "/t", "REG_DWORD", "/d", "1", "/f"});
  MustSucceed({"add", "HKLM\\Software\\HTC", "/ve", "/d", "phone", "/f"});
  RegRun run = Reg({"query", "HKLM\\Software\\HTC", "/s"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output,
            "\n"
            "HKEY_LOCAL_MACHINE\\Software\\HTC\n"
            "    (Default)    REG_SZ    phone\n\n"
            "HKEY_LOCAL_MACHINE\\Software\\HTC\\HTCSensor\n\n"
            "HKEY_LOCAL_MACHINE\\Software\\HTC\\HTCSensor\\GSensor\n"
            "    EventChanged    REG_DWORD    0x1\n\n");
}

// Takes at least the five seconds that the tool waits for the lock before it gives up.
TEST_F(RegToolTest, GivesUpOnAHiveLockedByAStoppedProcessAndChangesNothing) {
  MustSucceed({"add", kGameKey, "/v", "Red", "/t", "REG_DWORD", "/d", "1", "/f"});
  const std::string before = ReadFile(Hive());
  RegRun run;
  {
    // The lock is on a file beside the hive, not on the hive itself. The block ends the holder's
    // life before the checks, while run is declared outside so that its result remains.
    testing_support::StoppedLockHolder holder(Hive().string() + ".lock");
    // Without a stopped holder the add could simply succeed, so the test ends here rather than
    // report misleading failures.
    ASSERT_TRUE(holder.stopped());
    run = Reg({"add", kGameKey, "/v", "Red", "/t", "REG_DWORD", "/d", "2", "/f"});
  }
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "reg: the registry hive " + Hive().string() +
                            " has stayed locked by another process for 5 seconds; it is neither read nor changed this time\n"
                            "ERROR: The registry hive stayed locked by another process, so nothing was changed.\n");
  EXPECT_EQ(ReadFile(Hive()), before);
}

}  // namespace
