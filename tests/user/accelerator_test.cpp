// Accelerator tables: a matching key press becomes WM_COMMAND sent to the window and is not
// dispatched as a key; other keys pass through.
#include <gtest/gtest.h>

#include "recording_window.h"

namespace {

// Ctrl+A sends command 40002 and Ctrl+Q sends 40000. ACCEL_LAST_ENTRY belongs on the final entry
// alone, as it marks where the table ends.
const ACCELTABLEENTRY phoneTable[] = {
    {FVIRTKEY | FNOINVERT | FCONTROL, 0x41, 40002, 0},
    {FVIRTKEY | FNOINVERT | FCONTROL | ACCEL_LAST_ENTRY, 0x51, 40000, 0},
};
// The end mark is missing: such a table is refused rather than read past its end.
const ACCELTABLEENTRY unmarkedTable[] = {{FVIRTKEY | FCONTROL, 0x51, 1, 0}};
// Six bytes, fewer than a single ACCELTABLEENTRY takes.
const unsigned char truncatedTable[6] = {0x89, 0, 0x51, 0, 1, 0};
// Type 9 is RT_ACCELERATOR; the ids 2, 3 and 4 are the ones the tests load by.
const RESOURCE_ENTRY entries[] = {
    {9, nullptr, 2, nullptr, 0x0409, phoneTable, sizeof phoneTable},
    {9, nullptr, 3, nullptr, 0x0409, unmarkedTable, sizeof unmarkedTable},
    {9, nullptr, 4, nullptr, 0x0409, truncatedTable, sizeof truncatedTable},
};

}  // namespace

// A const at namespace scope is private to its file unless declared extern, and the program's
// resources have to be found from outside. The count has to follow the number of entries.
extern const RESOURCE_TABLE programResourceTable = {entries, 3};

namespace user_tests {
namespace {

struct KeyCase {
  const char* name;
  std::vector<WORD> held;  // pressed in order, released in reverse
  std::vector<WPARAM> expectedCommands;
  std::vector<WPARAM> expectedKeysDispatched;
};

void PrintTo(const KeyCase& keyCase, std::ostream* out) { *out << keyCase.name; }

class AcceleratorTest : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AcceleratorTest, TranslatesOnlyTheKeysOfTheTable) {
  HWND window = MakeWindow(u"keys");
  // These calls only queue steps; they run later, whenever the message loop below has nothing left
  // to handle.
  for (WORD key : GetParam().held) host().KeyDown(key);
  for (auto key = GetParam().held.rbegin(); key != GetParam().held.rend(); ++key) host().KeyUp(*key);
  host().Quit();
  HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(2));
  ASSERT_NE(table, nullptr);
  // Drops what the window received while it was made, so that the log holds the loop's messages
  // alone.
  ClearLog();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) != 0) {
    // A translated key skips the dispatch, which is why Ctrl+Q leaves only VK_CONTROL among the
    // keys.
    if (TranslateAcceleratorW(message.hwnd, table, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  std::vector<WPARAM> commands, keys;
  // The low word holds the command id; the high word tells that an accelerator sent it.
  for (const Received& entry : Only({WM_COMMAND})) commands.push_back(LOWORD(entry.wParam));
  for (const Received& entry : Only({WM_KEYDOWN})) keys.push_back(entry.wParam);
  EXPECT_EQ(commands, GetParam().expectedCommands);
  EXPECT_EQ(keys, GetParam().expectedKeysDispatched);
  EXPECT_TRUE(IsWindow(window)) << "an accelerator key did more than send its command";
}

// Modifiers have to match exactly, so Ctrl+Shift+Q is no command and all three keys pass through.
// With Alt held, keys arrive as WM_SYSKEYDOWN, so that case expects neither a command nor a
// WM_KEYDOWN.
INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorTest,
    ::testing::Values(KeyCase{"CtrlQ", {VK_CONTROL, 'Q'}, {40000}, {VK_CONTROL}},
                      KeyCase{"CtrlA", {VK_CONTROL, 'A'}, {40002}, {VK_CONTROL}},
                      KeyCase{"QAlone", {'Q'}, {}, {'Q'}},
                      KeyCase{"CtrlShiftQ", {VK_CONTROL, VK_SHIFT, 'Q'}, {}, {VK_CONTROL, VK_SHIFT, 'Q'}},
                      KeyCase{"AltQ", {VK_MENU, 'Q'}, {}, {}},
                      KeyCase{"CtrlB", {VK_CONTROL, 'B'}, {}, {VK_CONTROL, 'B'}}),
    [](const auto& info) { return info.param.name; });

// Id 7 is not in the resources, 3 lacks its end mark and 4 is cut short. Loading 2 shows that the
// refusals come from the tables and not from the lookup.
TEST(AcceleratorTableTest, TablesThatAreMissingOrMalformedAreNotLoaded) {
  const HINSTANCE module = GetModuleHandleW(nullptr);
  EXPECT_EQ(LoadAcceleratorsW(module, MAKEINTRESOURCEW(7)), nullptr);
  EXPECT_EQ(LoadAcceleratorsW(module, MAKEINTRESOURCEW(3)), nullptr);
  EXPECT_EQ(LoadAcceleratorsW(module, MAKEINTRESOURCEW(4)), nullptr);
  EXPECT_NE(LoadAcceleratorsW(module, MAKEINTRESOURCEW(2)), nullptr);
}

TEST(AcceleratorTableTest, WithoutATableNothingIsTranslated) {
  MSG keyDown{reinterpret_cast<HWND>(2), WM_KEYDOWN, 'Q', 0, 0, {}};
  EXPECT_EQ(TranslateAcceleratorW(keyDown.hwnd, nullptr, &keyDown), 0);
}

}  // namespace
}  // namespace user_tests
