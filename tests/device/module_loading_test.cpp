// LoadLibraryW finds modules only in the device's Windows/ folder; GetProcAddressW finds only a
// module's own entry points; FreeLibrary undoes one load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "phone_device.h"
#include "platform.h"

namespace {

using device_testing::PhoneDevice;

// Checks how phone libraries are loaded, searched for entry points and freed. The fixture installs
// the built HTCAPI.dll before each test; a test then adds, spoils or removes files and compares
// the returned handle and the last error. Two parameterised fixtures extend it, one for names that
// must be refused and one for files that must not be loaded.
class ModuleLoading : public ::testing::Test {
 protected:
  void SetUp() override { device_.InstallBuilt("HTCAPI.dll"); }
  PhoneDevice device_;
};

struct RefusedName {
  const char* label;
  const char16_t* name;
};

void PrintTo(const RefusedName& value, std::ostream* out) { *out << value.label; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from ModuleLoading.
class RefusedNames : public ModuleLoading, public ::testing::WithParamInterface<RefusedName> {};

// Each of these would reach a real copy of the library if the name were taken as a path.
TEST_P(RefusedNames, AreNotLookedUpAnywhere) {
  // These copies make the relative names real: seen from Windows/, both sub/HTCAPI.dll and
  // ../HTCAPI.dll exist, so a null handle for them cannot come from a missing file.
  std::filesystem::create_directories(device_.SystemFolder() / "sub");
  device_.Install(device_testing::BuiltPhoneFiles() / "HTCAPI.dll", "sub/HTCAPI.dll");
  std::filesystem::copy_file(device_testing::BuiltPhoneFiles() / "HTCAPI.dll", device_.Root() / "HTCAPI.dll");
  // Cleared so that an error left by an earlier call cannot satisfy the check below.
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(GetParam().name), nullptr);
  // ERROR_INVALID_NAME, where a failed search gives ERROR_MOD_NOT_FOUND, shows that the name
  // itself was refused.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

// The last argument turns each label into part of the test's name, so labels must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedNames,
    ::testing::Values(RefusedName{"Parent", u"../HTCAPI.dll"}, RefusedName{"ParentPhoneStyle", u"..\\HTCAPI.dll"},
                      RefusedName{"Subfolder", u"sub/HTCAPI.dll"}, RefusedName{"PhonePath", u"\\Windows\\HTCAPI.dll"},
                      RefusedName{"HostPath", u"/tmp/HTCAPI.dll"}, RefusedName{"Drive", u"C:HTCAPI.dll"},
                      RefusedName{"DotDot", u".."}, RefusedName{"Dot", u"."}, RefusedName{"Empty", u""}),
    [](const auto& info) { return std::string(info.param.label); });

struct UntrustedModule {
  const char* label;
  std::function<void(const std::filesystem::path& system, const std::filesystem::path& library)> make;
};

void PrintTo(const UntrustedModule& value, std::ostream* out) { *out << value.label; }

class UntrustedModules : public ModuleLoading, public ::testing::WithParamInterface<UntrustedModule> {};

// A file that another user could change, or that a link could point elsewhere after the check,
// is not what the device's Windows/ folder holds.
TEST_P(UntrustedModules, AreNotLoaded) {
  const auto library = device_.SystemFolder() / "HTCAPI.dll";
  GetParam().make(device_.SystemFolder(), library);
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(u"HTCAPI.dll"), nullptr);
  // The refusal reports the same error as an absent file, not the ERROR_BAD_FORMAT of a file that
  // is no library.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UntrustedModules,
    ::testing::Values(
        UntrustedModule{"LinkToALibrary",
                        [](const std::filesystem::path&, const std::filesystem::path& library) {
                          // The file must go first, since create_symlink fails on a path that
                          // exists. The link leads to a good library, so being a link is the only
                          // reason to refuse it.
                          std::filesystem::remove(library);
                          std::filesystem::create_symlink(device_testing::BuiltPhoneFiles() / "HTCAPI.dll", library);
                        }},
        UntrustedModule{"WritableByOthers",
                        [](const std::filesystem::path&, const std::filesystem::path& library) {
                          // With add, the other permission bits stay. Replacing them would take
                          // away the owner's read access, and the load could then fail for that
                          // reason instead.
                          std::filesystem::permissions(library, std::filesystem::perms::others_write,
                                                       std::filesystem::perm_options::add);
                        }},
        UntrustedModule{"WritableByItsGroup",
                        [](const std::filesystem::path&, const std::filesystem::path& library) {
                          std::filesystem::permissions(library, std::filesystem::perms::group_write,
                                                       std::filesystem::perm_options::add);
                        }},
        UntrustedModule{"InAFolderOthersCanWrite",
                        [](const std::filesystem::path& system, const std::filesystem::path&) {
                          // Without an option this replaces the folder's mode, giving write access
                          // to everyone; the library's own permissions stay as they were.
                          std::filesystem::permissions(system, std::filesystem::perms::all);
                        }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ModuleLoading, RefusesNoName) {
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

TEST_F(ModuleLoading, NeverLooksInTheCurrentFolder) {
  // With the installed file gone, the copy in the current folder is the only one that a wrong
  // search could find.
  std::filesystem::remove(device_.SystemFolder() / "HTCAPI.dll");
  const auto here = std::filesystem::current_path();
  std::filesystem::copy_file(device_testing::BuiltPhoneFiles() / "HTCAPI.dll", device_.Root() / "HTCAPI.dll");
  std::filesystem::current_path(device_.Root());
  HMODULE module = LoadLibraryW(u"HTCAPI.dll");
  // Read before the folder is changed back, because later calls may overwrite it. The current
  // folder belongs to the whole process, so it is restored before the checks.
  const DWORD error = GetLastError();
  std::filesystem::current_path(here);
  EXPECT_EQ(module, nullptr);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(ModuleLoading, MatchesNamesWithoutRegardToCaseAndUnderstandsDll) {
  HMODULE module = LoadLibraryW(u"HTCAPI.dll");
  ASSERT_NE(module, nullptr);
  // The last name has no extension and must still reach HTCAPI.dll. Equal handles show that the
  // spellings share one module.
  for (const char16_t* name : {u"htcapi.dll", u"HtcApi.DLL", u"HTCAPI"}) EXPECT_EQ(LoadLibraryW(name), module);
}

TEST_F(ModuleLoading, TellsAFileThatIsNoLibraryFromAMissingOne) {
  std::ofstream(device_.SystemFolder() / "Broken.dll") << "not a library\n";
  EXPECT_EQ(LoadLibraryW(u"Broken.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FORMAT));
  EXPECT_EQ(LoadLibraryW(u"Missing.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(ModuleLoading, FindsOnlyTheModulesOwnEntryPoints) {
  HMODULE module = LoadLibraryW(u"HTCAPI.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddressW(module, u"HTCNavOpen"), nullptr);
  // malloc is there through the C library the module uses, but is not the module's.
  for (const char16_t* name : {u"malloc", u"HTCSensorOpen", u"htcnavopen", u""}) {
    // Cleared on each pass; otherwise the error from the previous name would make the check pass.
    SetLastError(0);
    EXPECT_EQ(GetProcAddressW(module, name), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  }
  // MAKEINTRESOURCEW(1) is a number in the form of a pointer, so the lookup must refuse it without
  // reading it as text.
  EXPECT_EQ(GetProcAddressW(module, MAKEINTRESOURCEW(1)), nullptr);
  EXPECT_EQ(GetProcAddressW(nullptr, u"HTCNavOpen"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(ModuleLoading, KeepsAModuleUntilEachLoadIsFreed) {
  HMODULE first = LoadLibraryW(u"HTCAPI.dll");
  HMODULE second = LoadLibraryW(u"HTCAPI.dll");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // Two loads are outstanding: this call leaves one, and the entry point is still found. The next
  // leaves none, and from then on the same handle is refused.
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_NE(GetProcAddressW(first, u"HTCNavOpen"), nullptr);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetProcAddressW(first, u"HTCNavOpen"), nullptr);
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(ModuleLoading, OffersTheBuiltInShellOnlyWhileItsFileStandsInWindows) {
  // SetUp installs only HTCAPI.dll, so the shell's file is not there yet.
  EXPECT_EQ(LoadLibraryW(u"aygshell.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  device_.InstallBuilt("aygshell.dll");
  HMODULE shell = LoadLibraryW(u"aygshell.dll");
  ASSERT_NE(shell, nullptr);
  EXPECT_NE(GetProcAddressW(shell, u"RegistryNotifyWindow"), nullptr);
  EXPECT_NE(GetProcAddressW(shell, u"RegistryCloseNotification"), nullptr);
  // HTCNavOpen belongs to HTCAPI.dll, which stands in the same folder; the shell's handle must
  // still not offer it.
  EXPECT_EQ(GetProcAddressW(shell, u"HTCNavOpen"), nullptr);
}

}  // namespace
