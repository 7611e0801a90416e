// The whole-file writer: what stands at the name afterwards is the old file or the whole new one,
// with the mode asked for; a link there is replaced, never written through; nothing of a failed
// or dropped attempt stays; and only a killed writer's own leftovers are cleared.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_contents.h"
#include "os/atomic_file.h"
#include "os/descriptor.h"
#include "os/folder_names.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::os::ReplacementFile;
using testing_support::FileContents;

// Drives the whole-file writer on a real temporary folder and checks contents, modes and the
// folder's full list of names, so that a stray temporary file shows up as an extra name.
// PlaceWholeFile writes and places in one call. ReplacementFile splits this into a constructor,
// which writes the new version beside the old file, and PutInPlace, which swaps it in, so a test
// can stop between the two. The fixture holds the folder both as a path and as an open handle.
class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_) << std::strerror(errno); }

  void Write(const std::string& name, const std::string& contents) { std::ofstream(folder_path() / name) << contents; }
  const fs::path& folder_path() const { return temporary_.path(); }
  std::vector<std::string> Names() const {
    auto names = platform::os::NamesInFolder(folder_.get());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Does not follow a link, so the mode told is that of the name itself.
  mode_t ModeOf(const std::string& name) const {
    struct stat status {};
    EXPECT_EQ(fstatat(folder_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW), 0) << name;
    return status.st_mode & 07777;
  }

  testing_support::TemporaryFolder temporary_{"whole-file"};
  // Declared after temporary_, whose path it opens; members are initialised in the order of their
  // declaration.
  platform::os::Descriptor folder_{open(temporary_.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
};

TEST_F(WholeFile, PutsTheNewBytesInPlaceWithTheModeAskedForWhateverTheUmask) {
  // With this umask a plain open would turn 0644 into 0600 and 0755 into 0700. The umask belongs
  // to the whole process, so it is put back after the loop.
  const mode_t before = umask(077);
  for (const mode_t mode : {0600u, 0644u, 0755u}) {
    Write("file", "old");
    // to_string gives the mode in decimal, so 0644 writes "new 420"; each round thus has contents
    // of its own.
    EXPECT_EQ(platform::os::PlaceWholeFile(folder_.get(), "file", "new " + std::to_string(mode), mode), 0);
    EXPECT_EQ(FileContents(folder_path() / "file"), "new " + std::to_string(mode));
    EXPECT_EQ(ModeOf("file"), mode);
  }
  umask(before);
  EXPECT_EQ(Names(), std::vector<std::string>{"file"});
}

TEST_F(WholeFile, ReplacesALinkAtTheNameAndLeavesWhatItNamedAlone) {
  Write("target", "the link's target");
  fs::create_symlink(folder_path() / "target", folder_path() / "file");
  EXPECT_EQ(platform::os::PlaceWholeFile(folder_.get(), "file", "new", 0600), 0);
  EXPECT_FALSE(fs::is_symlink(folder_path() / "file"));
  EXPECT_EQ(FileContents(folder_path() / "file"), "new");
  EXPECT_EQ(FileContents(folder_path() / "target"), "the link's target");
}

TEST_F(WholeFile, WithoutReplacingKeepsAFileThatStandsAndWritesAMissingOne) {
  Write("kept", "the user's own");
  // The result is 0 for a file that was kept as well, so it does not tell whether anything was
  // written.
  EXPECT_EQ(platform::os::PlaceWholeFile(folder_.get(), "kept", "new", 0600, false), 0);
  EXPECT_EQ(platform::os::PlaceWholeFile(folder_.get(), "made", "new", 0600, false), 0);
  EXPECT_EQ(FileContents(folder_path() / "kept"), "the user's own");
  EXPECT_EQ(FileContents(folder_path() / "made"), "new");
  EXPECT_EQ(Names(), (std::vector<std::string>{"kept", "made"}));
}

TEST_F(WholeFile, AFailedOrDroppedWriteLeavesTheOldFileAndNoTemporaryFile) {
  Write("file", "old");
  {
    // The callback writes the contents to fd and returns an errno value; this one stops halfway,
    // as on a full disk.
    ReplacementFile failed(folder_.get(), "file", 0600, [](int fd) {
      EXPECT_EQ(write(fd, "half", 4), 4);
      return ENOSPC;
    });
    EXPECT_EQ(failed.error(), ENOSPC);
    EXPECT_EQ(failed.PutInPlace(), ENOSPC);
  }
  {
    ReplacementFile dropped(folder_.get(), "file", "never put in place", 0600);
    EXPECT_EQ(dropped.error(), 0);
    // The two are the old file and the waiting version; a leftover of the failed attempt would
    // make three.
    EXPECT_EQ(Names().size(), 2u) << "the new version waits beside the old one";
  }
  EXPECT_EQ(FileContents(folder_path() / "file"), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"file"});
}

TEST_F(WholeFile, TellsTheIdentityOfTheFileItPutInPlace) {
  ReplacementFile replacement(folder_.get(), "file", "new", 0600);
  platform::os::FileIdentity written;
  // PutInPlace fills written; a stat of the path afterwards must find the same file.
  ASSERT_EQ(replacement.PutInPlace(true, &written), 0);
  struct stat status {};
  ASSERT_EQ(stat((folder_path() / "file").c_str(), &status), 0);
  EXPECT_EQ(written, platform::os::IdentityOf(status));
}

TEST_F(WholeFile, ReplacesAFileNamedByItsPath) {
  Write("document", "old");
  EXPECT_EQ(platform::os::ReplaceFile(folder_path() / "document", "new", 0640), 0);
  EXPECT_EQ(FileContents(folder_path() / "document"), "new");
  EXPECT_EQ(ModeOf("document"), 0640u);
  EXPECT_EQ(platform::os::ReplaceFile(folder_path() / "missing" / "document", "new", 0640), ENOENT);
}

TEST_F(WholeFile, ClearsOnlyTheLeftoversOfAKilledWriterOfTheName) {
  // After hive itself, each name misses the leftover's form by one thing: words for a suffix, 15
  // digits, capitals, another file's name, no leading dot.
  const std::vector<std::string> others = {"hive",
                                           ".hive.tmp-notes.txt",
                                           ".hive.tmp-0123456789abcde",
                                           ".hive.tmp-0123456789ABCDEF",
                                           ".other.tmp-0123456789abcdef",
                                           "hive.tmp-0123456789abcdef"};
  for (const auto& name : others) Write(name, "not a leftover of hive's writer");
  Write(".hive.tmp-0123456789abcdef", "half a hive");
  Write(".hive.tmp-fedcba9876543210", "half a hive");
  platform::os::RemoveUnfinishedFiles(folder_.get(), "hive");
  // Sorted as a copy, because others is const and Names() returns its list in order.
  auto expected = others;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

TEST(UnpredictableSuffix, IsOfItsOwnFormAndDiffersEachTime) {
  const std::string first = platform::os::UnpredictableSuffix();
  EXPECT_TRUE(platform::os::IsUnpredictableSuffix(first)) << first;
  EXPECT_NE(platform::os::UnpredictableSuffix(), first);
  // Refused in turn: nothing, 15 digits, 17 digits, capitals, and a g, which is no hexadecimal
  // digit.
  for (const char* other : {"", "0123456789abcde", "0123456789abcdef0", "0123456789ABCDEF", "0123456789abcdeg"})
    EXPECT_FALSE(platform::os::IsUnpredictableSuffix(other)) << other;
}

}  // namespace
