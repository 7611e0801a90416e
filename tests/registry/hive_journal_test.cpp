// A change of both hives cut short at each point where a kill or a power cut can leave it: the
// next use of the registry completes a decided change and drops an undecided one, so the hives are
// never seen one new and one old.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "device/device.h"
#include "registry/hive_store.h"
#include "registry_test_helpers.h"
#include "temporary_device.h"

namespace {

using namespace registry_testing;
namespace registry = platform::registry;
using registry::Root;

constexpr const char16_t* kMarkedKey = u"Software\\Bulk";

// A whole hive holding only the mark, as the writer would write it.
std::string HiveText(Root root, const std::string& mark) {
  const std::string name = root == Root::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
  return "Windows Registry Editor Version 5.00\n\n[" + name + "\\Software\\Bulk]\n\"Mark\"=\"" + mark + "\"\n";
}

// The mark as the registry calls read it, or "none".
std::string MarkOf(HKEY root) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, kMarkedKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "none";
  char16_t text[16] = {};
  DWORD size = sizeof text - sizeof text[0];
  const LONG result = RegQueryValueExW(key, u"Mark", nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return "none";
  std::string mark;
  for (const char16_t* c = text; *c != 0; ++c) mark += static_cast<char>(*c);
  return mark;
}

std::filesystem::path Registry() { return platform::device::RegistryFolder(); }

// Where the new version of a hive stands when the change is cut short.
enum class NewHive { NotWritten, InTheFolder, InPlace };

struct CutShortChange {
  const char* name;
  const char* folder;  // the change's folder beside the hives
  NewHive user;
  NewHive machine;
  const char* marksAfter;  // what both hives hold at the next use
};

void PrintTo(const CutShortChange& change, std::ostream* out) { *out << change.name; }

class CutShortHiveChange : public testing::TestWithParam<CutShortChange> {
 protected:
  void SetUp() override {
    const CutShortChange& change = GetParam();
    const auto folder = Registry() / change.folder;
    std::filesystem::create_directory(folder);
    for (const auto& [root, where] : {std::pair{Root::CurrentUser, change.user}, std::pair{Root::LocalMachine, change.machine}}) {
      WriteFileBytes(registry::HivePath(root), HiveText(root, where == NewHive::InPlace ? "new" : "old"));
      if (where == NewHive::InTheFolder) WriteFileBytes(folder / registry::HiveFileName(root), HiveText(root, "new"));
    }
  }

  testing_support::TemporaryDevice device_;
};

TEST_P(CutShortHiveChange, IsCompletedOrDroppedByTheNextRead) {
  const CutShortChange& change = GetParam();
  // The machine's hive first: a half-done change would show it old.
  EXPECT_EQ(MarkOf(HKEY_LOCAL_MACHINE), change.marksAfter);
  EXPECT_EQ(MarkOf(HKEY_CURRENT_USER), change.marksAfter);
  EXPECT_FALSE(std::filesystem::exists(Registry() / "decided-change"));
}

TEST_P(CutShortHiveChange, IsCompletedOrDroppedBeforeAChangeOfOneHiveLands) {
  const CutShortChange& change = GetParam();
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kMarkedKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(SetValue(key, u"Added", REG_DWORD, DwordData(1)), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  const std::string machineHive = ReadFileBytes(registry::HivePath(Root::LocalMachine));
  EXPECT_NE(machineHive.find("\"Mark\"=\"" + std::string(change.marksAfter) + "\""), std::string::npos) << machineHive;
  EXPECT_NE(machineHive.find("\"Added\"=dword:00000001"), std::string::npos) << machineHive;
  EXPECT_EQ(MarkOf(HKEY_CURRENT_USER), change.marksAfter);
  for (const std::string& name : RegistryFolderFiles()) EXPECT_EQ(name.find("change"), std::string::npos) << name;
}

TEST_P(CutShortHiveChange, LeavesNoFolderOnceBothHivesChangeAgain) {
  ASSERT_EQ(registry::ChangeHives(registry::kRoots, [](std::span<registry::Key* const> trees) -> LONG {
              for (registry::Key* tree : trees)
                registry::CreateKey(*tree, {u"Software", u"Bulk"}).SetValue(u"Mark", REG_SZ, StringData(u"again"));
              return ERROR_SUCCESS;
            }),
            ERROR_SUCCESS);
  EXPECT_EQ(MarkOf(HKEY_CURRENT_USER), "again");
  EXPECT_EQ(MarkOf(HKEY_LOCAL_MACHINE), "again");
  EXPECT_EQ(RegistryFolderFiles(), (std::vector<std::string>{"HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock",
                                                             "HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock"}));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CutShortHiveChange,
    testing::Values(
        CutShortChange{"WhileTheNewHivesWereWritten", "undecided-change-Qx81bZ", NewHive::InTheFolder,
                       NewHive::NotWritten, "old"},
        CutShortChange{"WithBothNewHivesWritten", "undecided-change-7hTr2a", NewHive::InTheFolder,
                       NewHive::InTheFolder, "old"},
        CutShortChange{"RightAfterTheDecision", "decided-change", NewHive::InTheFolder, NewHive::InTheFolder, "new"},
        CutShortChange{"AfterTheFirstHiveMoved", "decided-change", NewHive::InPlace, NewHive::InTheFolder, "new"},
        CutShortChange{"AfterBothHivesMoved", "decided-change", NewHive::InPlace, NewHive::InPlace, "new"}),
    [](const testing::TestParamInfo<CutShortChange>& info) { return std::string(info.param.name); });

}  // namespace
