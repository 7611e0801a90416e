// The device directory: chosen folders, private permissions for what it makes, existing folders
// left as they are, folders others can write refused, phone paths.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <stdexcept>

#include "device/device.h"
#include "file_contents.h"
#include "temporary_device.h"

namespace {

// Sets a device root under a temporary folder, asks the device for its folders, and compares what
// then stands on disk with the expected modes, names and contents. TemporaryDevice's root serves
// as the current one until a test calls SetRoot. Three parameterised suites take their cases from
// tables: bad records of the run-time folder, modes to be kept, and modes to be refused. Folders
// are made on first use, so a test must call the accessor before it looks at the disk.
mode_t PermissionsOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

TEST(Device, MakesItsFoldersPrivateOnFirstUse) {
  testing_support::TemporaryDevice device;
  auto root = device.root() / "fresh";
  platform::device::SetRoot(root);
  EXPECT_EQ(platform::device::SystemFolder(), root / "Windows");
  EXPECT_EQ(platform::device::RegistryFolder(), root / "Registry");
  // RuntimeFolder() runs while the list is built, so its folder exists before the loop reads the
  // modes.
  for (const auto& folder : {root, root / "Windows", root / "Registry", platform::device::RuntimeFolder()})
    EXPECT_EQ(PermissionsOf(folder), 0700u) << folder;
  testing_support::RemoveRuntimeFolder(root);
}

TEST(Device, GivesEachDeviceItsOwnRuntimeFolder) {
  testing_support::TemporaryDevice first;
  auto firstRuntime = platform::device::RuntimeFolder();
  testing_support::TemporaryDevice second;
  EXPECT_NE(platform::device::RuntimeFolder(), firstRuntime);
}

// Without XDG_RUNTIME_DIR for the life of the object: the run-time folder is the device's
// recorded one in the temporary folder.
class NoSessionFolder {
 public:
  NoSessionFolder() {
    // Copied before unsetenv, which may end the life of getenv's pointer. A variable set to
    // nothing is kept as an empty string, so the destructor can tell it from one that was not set.
    if (const char* before = std::getenv("XDG_RUNTIME_DIR")) before_ = before;
    unsetenv("XDG_RUNTIME_DIR");
  }
  ~NoSessionFolder() {
    if (before_) setenv("XDG_RUNTIME_DIR", before_->c_str(), 1);
  }

 private:
  std::optional<std::string> before_;
};

TEST(Device, ACopyOfADeviceGetsARuntimeFolderOfItsOwn) {
  // Declared before the device so that it is destroyed after it: the variable comes back once the
  // device has cleaned up.
  const NoSessionFolder noSession;
  testing_support::TemporaryDevice device;
  const auto original = device.root() / "original";
  const auto copy = device.root() / "copy";
  platform::device::SetRoot(original);
  testing::internal::CaptureStderr();
  const auto originalRuntime = platform::device::RuntimeFolder();
  // The copy must follow the first RuntimeFolder call: by then the original holds a record of its
  // run-time folder, and the copy carries the same record.
  std::filesystem::copy(original, copy, std::filesystem::copy_options::recursive);
  platform::device::SetRoot(copy);
  const auto copyRuntime = platform::device::RuntimeFolder();
  EXPECT_NE(copyRuntime, originalRuntime);
  EXPECT_EQ(platform::device::RuntimeFolder(), copyRuntime) << "the copy keeps the folder it made";
  platform::device::SetRoot(original);
  EXPECT_EQ(platform::device::RuntimeFolder(), originalRuntime) << "the original keeps its own";
  testing::internal::GetCapturedStderr();
  std::filesystem::remove_all(copyRuntime);
  testing_support::RemoveRuntimeFolder(original);
}

struct RecordedFolder {
  // Also the last part of the test's name, so it must be unique in the table and hold just
  // letters, digits and underscores.
  const char* name;
  // Makes what the device's record names in place of its run-time folder, given the folder's
  // name and a folder of the user's holding one file; returns the path to record.
  std::function<std::filesystem::path(const std::filesystem::path& runtime, const std::filesystem::path& victim)> make;
};

void PrintTo(const RecordedFolder& value, std::ostream* out) { *out << value.name; }

class RecordedFolderNotMade : public ::testing::TestWithParam<RecordedFolder> {};

// Lists direct entries only, in no set order; the callers here expect a single name, so they need
// no sort.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

TEST_P(RecordedFolderNotMade, IsLeftAsItIsAndAFolderOfItsOwnMade) {
  const NoSessionFolder noSession;
  testing_support::TemporaryDevice device;
  testing::internal::CaptureStderr();
  const auto runtime = platform::device::RuntimeFolder();
  // Frees the path while the record still names it, so that make can put something else there.
  std::filesystem::remove_all(runtime);
  const auto victim = device.root() / "victim";
  std::filesystem::create_directory(victim);
  std::ofstream(victim / "notes.txt") << "the user's own\n";
  const std::filesystem::path named = GetParam().make(runtime, victim);
  std::ofstream(device.root() / ".runtime-folder") << named.string() << "\n";
  const auto made = platform::device::RuntimeFolder();
  testing::internal::GetCapturedStderr();
  EXPECT_NE(made, named);
  EXPECT_EQ(testing_support::FileContents(device.root() / ".runtime-folder"), made.string() + "\n");
  EXPECT_EQ(NamesIn(victim), std::vector<std::string>{"notes.txt"});
  // A link leads to the victim, already checked above; a real folder must still hold its one file.
  if (!std::filesystem::is_symlink(named)) {
    EXPECT_EQ(NamesIn(named), std::vector<std::string>{"notes.txt"});
  }
  std::filesystem::remove_all(made);
  // Removes a link without touching its target, and does nothing when the path is missing, as in
  // the case of another name.
  std::filesystem::remove_all(runtime);
}

const RecordedFolder RECORDED_FOLDERS[] = {
    {"a_link_at_the_recorded_name",
     [](const std::filesystem::path& runtime, const std::filesystem::path& victim) {
       std::filesystem::create_directory_symlink(victim, runtime);
       return runtime;
     }},
    {"a_folder_of_another_name", [](const std::filesystem::path&, const std::filesystem::path& victim) { return victim; }},
    {"a_folder_the_runtime_did_not_mark",
     [](const std::filesystem::path& runtime, const std::filesystem::path&) {
       // The path matches the record, so a matching name alone must not be enough for the folder
       // to be taken.
       std::filesystem::create_directory(runtime);
       std::ofstream(runtime / "notes.txt") << "the user's own\n";
       return runtime;
     }},
};

INSTANTIATE_TEST_SUITE_P(Records, RecordedFolderNotMade, ::testing::ValuesIn(RECORDED_FOLDERS),
                         [](const auto& info) { return std::string(info.param.name); });

void MakeFolder(const std::filesystem::path& folder, mode_t mode) {
  std::filesystem::create_directories(folder);
  // create_directories is subject to the umask, so the exact mode is set here. A failed ASSERT
  // leaves this helper but not the test that called it.
  ASSERT_EQ(chmod(folder.c_str(), mode), 0);
}

class ExistingDeviceFolder : public ::testing::TestWithParam<mode_t> {};

TEST_P(ExistingDeviceFolder, KeepsItsModeAndItsFiles) {
  testing_support::TemporaryDevice device;
  const auto root = device.root() / "mine";
  MakeFolder(root / "Windows", 0755);
  // Comes second because the call above makes the root too, with a mode that depends on the umask.
  MakeFolder(root, GetParam());
  std::ofstream(root / "notes.txt") << "the user's own\n";
  platform::device::SetRoot(root);
  platform::device::SystemFolder();
  platform::device::RegistryFolder();
  std::filesystem::remove_all(platform::device::RuntimeFolder());
  EXPECT_EQ(PermissionsOf(root), GetParam());
  EXPECT_EQ(PermissionsOf(root / "Windows"), 0755u);
  EXPECT_EQ(PermissionsOf(root / "Registry"), 0700u);
  EXPECT_EQ(testing_support::FileContents(root / "notes.txt"), "the user's own\n");
}

// None of these lets group or others write. 01755 adds the sticky bit, which the mask in
// PermissionsOf keeps.
INSTANTIATE_TEST_SUITE_P(Modes, ExistingDeviceFolder, ::testing::Values(0755, 0750, 0711, 0700, 01755));

struct OpenFolder {
  const char* name;
  const char* folder;  // relative to the device; the one others can write
  std::function<void()> use;
};

void PrintTo(const OpenFolder& value, std::ostream* out) { *out << value.name; }

class FolderOthersCanWrite : public ::testing::TestWithParam<std::tuple<OpenFolder, mode_t>> {};

TEST_P(FolderOthersCanWrite, IsRefusedWithItsNameAndLeftAsItIs) {
  const auto& [open, mode] = GetParam();
  testing_support::TemporaryDevice device;
  const auto folder = device.root() / open.folder;
  MakeFolder(folder, mode);
  try {
    open.use();
    ADD_FAILURE() << folder << " was taken";
  } catch (const std::runtime_error& error) {
    // canonical resolves the dot of the device case and links on the way, as the message must name
    // the resolved path.
    EXPECT_EQ(std::string(error.what()), "refusing the folder " + std::filesystem::canonical(folder).string() +
                                             ": other users can write it");
  }
  EXPECT_EQ(PermissionsOf(folder), mode);
}

const OpenFolder OPEN_FOLDERS[] = {
    {"device", ".", [] { platform::device::Root(); }},
    {"system_folder", "Windows", [] { platform::device::SystemFolder(); }},
    {"registry_folder", "Registry", [] { platform::device::RegistryFolder(); }},
};

// Three folders by four modes give twelve tests. 0770 opens the folder to its group, 0702 to
// others, and 01777 shows that the sticky bit does not excuse it.
INSTANTIATE_TEST_SUITE_P(Folders, FolderOthersCanWrite,
                         ::testing::Combine(::testing::ValuesIn(OPEN_FOLDERS), ::testing::Values(0777, 0770, 0702, 01777)),
                         [](const auto& info) {
                           // to_string writes the mode in decimal: 0777 on the device gives
                           // device_511, and 0702 gives device_450.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(Device, MapsPhonePathsToHostPaths) {
  EXPECT_EQ(platform::device::HostPath(u"\\home\\ana\\skins\\bar.png"), "/home/ana/skins/bar.png");
  EXPECT_EQ(platform::device::HostPath(u"/already/host.png"), "/already/host.png");
  EXPECT_EQ(platform::device::PhonePath("/home/ana/bar.png"), u"\\home\\ana\\bar.png");
}

}  // namespace
