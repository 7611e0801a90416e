// Another user of the same machine, as a hostile neighbour: folders made on the way to a device,
// a device folder others can write, a link to someone else's folder, a run-time folder made
// first. The program refuses a device another user could write or swap with one line, leaves an
// existing folder as it was, and cannot be locked out of its run-time folder.
#include <stdlib.h>
#include <sys/stat.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "file_contents.h"
#include "game_script.h"
#include "hostile_neighbour_programs.h"
#include "program_run.h"
#include "stored_hives.h"
#include "throwaway_user.h"

namespace stress {
namespace {

using testing_support::ThrowawayUser;
namespace fs = std::filesystem;

const char* const kNoService = "did not start";
const char* const kRuntimeLine = "uses the run-time folder ";

struct FileOwner {
  uid_t uid = 0;
  mode_t mode = 0;
};

FileOwner OwnerOf(const fs::path& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return {static_cast<uid_t>(-1), 0};
  return {status.st_uid, static_cast<mode_t>(status.st_mode & 07777)};
}

// The run-time folder that standard error names, or empty.
std::string NamedRuntimeFolder(const std::string& errors) {
  const auto at = errors.find(kRuntimeLine);
  if (at == std::string::npos) return "";
  const auto start = at + std::string(kRuntimeLine).size();
  return errors.substr(start, errors.find('\n', start) - start);
}

// A root-owned sticky folder open to everyone, as /tmp is, with a player and another user.
class Neighbours : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = ThrowawayUser::WhyNot(); !why.empty()) GTEST_SKIP() << why;
    game_ = std::make_unique<ReachableGame>();
    std::string pattern = (fs::temp_directory_path() / "trellin-neighbours-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    shared_ = pattern;
    ASSERT_EQ(chmod(shared_.c_str(), 01777), 0);
    player_ = std::make_unique<ThrowawayUser>("player", shared_ / "player-home");
    other_ = std::make_unique<ThrowawayUser>("other");
    script_ = WriteTextFile(work_.path() / "script.txt", game_script::Up(game_script::EXIT_STRIP_MIDDLE));
    ASSERT_EQ(chmod(work_.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(script_.c_str(), 0644), 0);
  }

  void TearDown() override {
    player_.reset();
    other_.reset();
    std::error_code ignored;
    if (!shared_.empty()) fs::remove_all(shared_, ignored);
  }

  // The program run headless by the player, without a session's run-time folder; with no device
  // given, it finds its own. `environment` holds env(1) options, `settings` its assignments,
  // which win over the run's own.
  Finished RunAsPlayer(const fs::path& device, std::vector<std::string> environment = {},
                       const std::vector<std::string>& settings = {}) {
    environment.insert(environment.end(), {"-u", "XDG_RUNTIME_DIR", "TMPDIR=" + shared_.string()});
    environment.insert(environment.end(), settings.begin(), settings.end());
    std::vector<std::string> arguments = {game_->Program().string(), "--headless", "--script", script_.string()};
    if (!device.empty()) arguments.insert(arguments.end(), {"--device", device.string()});
    testing_support::ChildOptions options;
    options.runner = player_->Runner(environment);
    options.input = testing_support::ChildOptions::Input::Nothing;
    options.timeLimit = PROGRAM_TIME_LIMIT;
    Finished finished = testing_support::ChildProcess(arguments, options).Wait();
    if (!device.empty()) AwaitServiceEnd(device);
    return finished;
  }

  DeviceFolder work_;
  std::unique_ptr<ReachableGame> game_;
  fs::path shared_;
  fs::path script_;
  std::unique_ptr<ThrowawayUser> player_;
  std::unique_ptr<ThrowawayUser> other_;
};

struct Placement {
  const char* name;
  // Makes what the case is about below the shared folder and returns the device to name.
  std::function<fs::path(const fs::path& shared, const ThrowawayUser& player, const ThrowawayUser& other)> make;
  const char* refusedFolder;  // relative to the shared folder; null where the device is fine
  const char* why;
};

void PrintTo(const Placement& value, std::ostream* out) { *out << value.name; }

const Placement PLACEMENTS[] = {
    {"under_another_users_folder",
     [](const fs::path& shared, const ThrowawayUser&, const ThrowawayUser& other) {
       other.MakeFolder(shared / ".local", 0777);
       return shared / ".local" / "share" / "trellin" / "device";
     },
     ".local", "it belongs to another user"},
    {"a_link_to_another_users_folder",
     [](const fs::path& shared, const ThrowawayUser&, const ThrowawayUser& other) {
       other.MakeFolder(shared / "theirs", 0777);
       fs::create_directory_symlink(shared / "theirs", shared / "device");
       return shared / "device";
     },
     "theirs", "it belongs to another user"},
    {"a_link_another_user_made",
     [](const fs::path& shared, const ThrowawayUser& player, const ThrowawayUser& other) {
       player.MakeFolder(shared / "mine", 0700);
       other.MakeLink(shared / "mine", shared / "phone");
       return shared / "phone";
     },
     "phone", "it is a link another user made"},
    {"a_link_in_another_users_folder",
     [](const fs::path& shared, const ThrowawayUser& player, const ThrowawayUser& other) {
       player.MakeFolder(shared / "mine", 0700);
       other.MakeFolder(shared / "theirs", 0755);
       other.MakeLink(shared / "mine", shared / "theirs" / "phone");
       return shared / "theirs" / "phone";
     },
     "theirs", "it belongs to another user"},
    {"a_link_the_player_made",
     [](const fs::path& shared, const ThrowawayUser& player, const ThrowawayUser&) {
       player.MakeFolder(shared / "mine", 0700);
       player.MakeLink(shared / "mine", shared / "phone");
       return shared / "phone" / "device";
     },
     nullptr, nullptr},
    {"a_folder_others_can_write",
     [](const fs::path& shared, const ThrowawayUser& player, const ThrowawayUser&) {
       player.MakeFolder(shared / "mine", 0755);
       player.MakeFolder(shared / "mine" / "device", 0777);
       return shared / "mine" / "device";
     },
     "mine/device", "other users can write it"},
    {"under_a_group_writable_folder",
     [](const fs::path& shared, const ThrowawayUser& player, const ThrowawayUser&) {
       player.MakeFolder(shared / "mine", 0775);
       return shared / "mine" / "device";
     },
     "mine", "other users can write it"},
    {"a_new_device_of_the_player",
     [](const fs::path& shared, const ThrowawayUser& player, const ThrowawayUser&) {
       player.MakeFolder(shared / "mine", 0700);
       return shared / "mine" / "device";
     },
     nullptr, nullptr},
    {"a_device_others_may_read",
     [](const fs::path& shared, const ThrowawayUser& player, const ThrowawayUser&) {
       player.MakeFolder(shared / "mine", 0755);
       player.MakeFolder(shared / "mine" / "device", 0755);
       player.MakeFile(shared / "mine" / "device" / "notes.txt", "the player's own\n", 0644);
       return shared / "mine" / "device";
     },
     nullptr, nullptr},
};

class DevicePlacement : public Neighbours, public ::testing::WithParamInterface<Placement> {};

TEST_P(DevicePlacement, IsRefusedWhereOthersCouldWriteOrSwapIt) {
  const Placement& placement = GetParam();
  const fs::path device = placement.make(shared_, *player_, *other_);
  const FileOwner before = OwnerOf(device);
  const std::string notesBefore = testing_support::FileContents(device / "notes.txt");

  const Finished run = RunAsPlayer(device);
  if (placement.refusedFolder) {
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_EQ(run.errors, "trellin: cannot prepare the device: refusing the folder " +
                              (shared_ / placement.refusedFolder).string() + ": " + placement.why + "\n");
    EXPECT_FALSE(fs::exists(device / "Windows"));
  } else {
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find(kNoService), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::exists(device / "Windows" / "HTCSensorSDK.dll"));
    EXPECT_EQ(OwnerOf(device / "Windows").uid, player_->uid());
    EXPECT_EQ(OwnerOf(device / "Windows").mode, 0700u);
  }
  // A folder that stood before keeps its mode, and its files, refused or not.
  if (before.mode != 0) {
    EXPECT_EQ(OwnerOf(device).mode, before.mode);
    EXPECT_EQ(OwnerOf(device).uid, before.uid);
    EXPECT_EQ(testing_support::FileContents(device / "notes.txt"), notesBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Neighbours, DevicePlacement, ::testing::ValuesIn(PLACEMENTS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Neighbours, WithoutHomeTheDeviceIsInTheHomeFolderOfThePasswordDatabase) {
  // Where the device went when HOME was not set: a folder any user could make first.
  other_->MakeFolder(shared_ / ".local", 0777);
  const Finished run = RunAsPlayer({}, {"-u", "HOME", "-u", "XDG_DATA_HOME", "-u", "TRELLIN_DEVICE"});
  const fs::path device = shared_ / "player-home" / ".local" / "share" / "trellin" / "device";
  AwaitServiceEnd(device);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors.find(kNoService), std::string::npos) << run.errors;
  EXPECT_EQ(OwnerOf(device / "Windows" / "HTCAPI.dll").uid, player_->uid());
  EXPECT_TRUE(fs::is_empty(shared_ / ".local"));
}

TEST_F(Neighbours, ARuntimeFolderMadeFirstByAnotherUserLocksNoOneOut) {
  player_->MakeFolder(shared_ / "mine", 0700);
  const fs::path device = shared_ / "mine" / "device";
  // The name the run-time folder once had, and the name it has once the program told it.
  other_->MakeFolder(shared_ / ("trellin-" + std::to_string(player_->uid())), 0700);

  const Finished first = RunAsPlayer(device);
  EXPECT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_EQ(first.errors.find(kNoService), std::string::npos) << first.errors;
  const fs::path runtime = NamedRuntimeFolder(first.errors);
  ASSERT_FALSE(runtime.empty()) << first.errors;
  EXPECT_EQ(runtime.parent_path(), shared_);
  EXPECT_EQ(OwnerOf(runtime).uid, player_->uid());
  EXPECT_EQ(OwnerOf(runtime).mode, 0700u);

  // The next start uses the same folder without a word.
  const Finished again = RunAsPlayer(device);
  EXPECT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_EQ(again.errors, "");

  // The temporary folder emptied (as at start-up) and the recorded name taken by the other user.
  fs::remove_all(runtime);
  other_->MakeFolder(runtime, 0777);
  const Finished squatted = RunAsPlayer(device);
  EXPECT_EQ(squatted.exitCode, 0) << squatted.errors;
  EXPECT_EQ(squatted.errors.find(kNoService), std::string::npos) << squatted.errors;
  const fs::path replacement = NamedRuntimeFolder(squatted.errors);
  ASSERT_FALSE(replacement.empty()) << squatted.errors;
  EXPECT_NE(replacement, runtime);
  EXPECT_EQ(OwnerOf(replacement).uid, player_->uid());
  EXPECT_TRUE(fs::is_empty(runtime));
}

TEST_F(Neighbours, ALinkAnotherUserLeftAtTheRecordedRunTimeFolderIsNotFollowed) {
  player_->MakeFolder(shared_ / "mine", 0700);
  const fs::path device = shared_ / "mine" / "device";
  const fs::path runtime = NamedRuntimeFolder(RunAsPlayer(device).errors);
  ASSERT_FALSE(runtime.empty());
  // The temporary folder emptied, and a link left at the recorded name to a folder of the player.
  fs::remove_all(runtime);
  const fs::path victim = shared_ / "victim";
  player_->MakeFolder(victim, 0700);
  other_->MakeLink(victim, runtime);

  const Finished linked = RunAsPlayer(device);
  EXPECT_EQ(linked.exitCode, 0) << linked.errors;
  const fs::path replacement = NamedRuntimeFolder(linked.errors);
  EXPECT_FALSE(replacement.empty()) << linked.errors;
  EXPECT_NE(replacement, runtime);
  EXPECT_TRUE(fs::is_empty(victim));
}

TEST_F(Neighbours, TheFoldersPrunedAreOnlyThoseTheRuntimeMadeAndMarked) {
  player_->MakeFolder(shared_ / "mine", 0700);
  // A folder of the player's that looks like the run-time folder of a removed device: the start-up
  // lock a start would write through a link planted at a run-time folder's name.
  const fs::path victim = shared_ / "victim";
  player_->MakeFolder(victim, 0700);
  player_->MakeFile(victim / "notes.txt", "the player's own\n", 0600);
  player_->MakeFile(victim / "start-up.lock", (shared_ / "gone" / "device").string(), 0600);

  const Finished run = RunAsPlayer(shared_ / "mine" / "device");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(testing_support::FileContents(victim / "notes.txt"), "the player's own\n");
}

TEST_F(Neighbours, ALinkSwappedByAnotherUserNeverMakesTheRegistryToolReadTheirHive) {
  player_->MakeFolder(shared_ / "mine", 0700);
  player_->MakeFolder(shared_ / "mine" / "device", 0700);
  other_->MakeFolder(shared_ / "theirs", 0755);
  other_->MakeFolder(shared_ / "theirs" / "device", 0755);
  other_->MakeFolder(shared_ / "theirs" / "device" / "Registry", 0755);
  other_->MakeFile(shared_ / "theirs" / "device" / "Registry" / "HKEY_CURRENT_USER.reg",
                   "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Swapped]\n\"Planted\"=\"by the other user\"\n\n", 0644);
  const fs::path link = shared_ / "theirs" / "phone";
  other_->MakeLink(shared_ / "mine" / "device", link);
  testing_support::ChildOptions swapping;
  swapping.runner = other_->Runner();
  swapping.input = testing_support::ChildOptions::Input::Nothing;
  swapping.timeLimit = PROGRAM_TIME_LIMIT;
  const std::string swaps = "while :; do ln -sfn " + (shared_ / "theirs" / "device").string() + " " + link.string() +
                            "; ln -sfn " + (shared_ / "mine" / "device").string() + " " + link.string() + "; done";
  testing_support::ChildProcess swapper({"/bin/sh", "-c", swaps}, swapping);

  testing_support::ChildOptions querying;
  querying.runner = player_->Runner({"-u", "XDG_RUNTIME_DIR", "TMPDIR=" + shared_.string()});
  querying.input = testing_support::ChildOptions::Input::Nothing;
  querying.timeLimit = PROGRAM_TIME_LIMIT;
  for (int run = 0; run < 40; ++run) {
    const Finished query = testing_support::ChildProcess({game_->RegistryTool().string(), "--device",
                                                          link.string(), "query", "HKCU\\Software\\Swapped"},
                                                         querying)
                               .Wait();
    EXPECT_NE(query.exitCode, 0) << query.output;
    EXPECT_EQ(query.output.find("by the other user"), std::string::npos) << "run " << run << ": " << query.output;
    EXPECT_NE(query.errors.find("refusing the folder " + (shared_ / "theirs").string() + ": it belongs to another user"),
              std::string::npos) << query.errors;
  }
  swapper.Kill();
}

struct UnmadeRuntimeFolder {
  const char* name;
  const char* setting;  // the variable pointed at the folder the case makes, as the player's
  mode_t mode;
  const char* folderNamed;  // the start of the folder the line names, below the case's folder
  const char* why;
};

void PrintTo(const UnmadeRuntimeFolder& value, std::ostream* out) { *out << value.name; }

class RuntimeFolderThatCannotBeMade : public Neighbours, public ::testing::WithParamInterface<UnmadeRuntimeFolder> {};

TEST_P(RuntimeFolderThatCannotBeMade, SaysWhyAndLeavesNoRecord) {
  const UnmadeRuntimeFolder& unmade = GetParam();
  player_->MakeFolder(shared_ / "mine", 0700);
  const fs::path device = shared_ / "mine" / "device";
  const fs::path folder = shared_ / "given";
  player_->MakeFolder(folder, unmade.mode);

  const Finished run = RunAsPlayer(device, {}, {std::string(unmade.setting) + "=" + folder.string()});
  const std::string line = "trellin: cannot make the run-time folder " + (folder / unmade.folderNamed).string();
  const auto at = run.errors.find(line);
  ASSERT_NE(at, std::string::npos) << run.errors;
  const std::string said = run.errors.substr(at, run.errors.find('\n', at) - at);
  EXPECT_TRUE(said.ends_with(unmade.why)) << said;
  EXPECT_FALSE(fs::exists(device / ".runtime-folder"));
  EXPECT_TRUE(fs::is_empty(folder));
  chmod(folder.c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(
    Neighbours, RuntimeFolderThatCannotBeMade,
    ::testing::Values(UnmadeRuntimeFolder{"an_unwritable_temporary_folder", "TMPDIR", 0500, "trellin-",
                                          ": Permission denied"},
                      UnmadeRuntimeFolder{"a_session_folder_all_can_write", "XDG_RUNTIME_DIR", 0777, "trellin/",
                                          ": other users can write it"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stress
