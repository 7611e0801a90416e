// reg export over what a name leads to: a file, a link to one, a second name of one, standard
// output. The file is replaced whole, keeping its mode (and owner), or left as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "file_contents.h"
#include "os/atomic_file.h"
#include "file_size_limit.h"
#include "reg_tool_fixture.h"
#include "temporary_folder.h"
#include "throwaway_user.h"

namespace {

using namespace reg_tool_testing;
using testing_support::FileContents;

constexpr const char* kGameKey = "HKCU\\Software\\orvex\\Glimmerfold\\Trellin";
constexpr const char* kGameKeyName = "HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin";
constexpr const char* kOlderExport = "the user's older export\n";
// The export holds a value of this many bytes: more than a small file size limit lets through.
constexpr int kLargeValueBytes = 3000;
constexpr mode_t kOwnMode = 0640;

std::string LargeValueData() {
  std::string hex;
  for (int i = 0; i < kLargeValueBytes; ++i) hex += "5a";
  return hex;
}

// What stands at the export's name.
enum class Name { PlainFile, SymbolicLink, LinkToALink, DanglingLink, HardLink };

struct NameCase {
  const char* name;
  Name kind;
};

void PrintTo(const NameCase& named, std::ostream* out) { *out << named.name; }

class ExportOverName : public RegToolTest, public testing::WithParamInterface<NameCase> {
 protected:
  void SetUp() override {
    MustSucceed({"add", kGameKey, "/v", "Red", "/t", "REG_DWORD", "/d", "300", "/f"});
    MustSucceed({"add", kGameKey, "/v", "Large", "/t", "REG_BINARY", "/d", LargeValueData(), "/f"});
    const Name kind = GetParam().kind;
    if (kind != Name::DanglingLink) {
      std::ofstream(document_) << kOlderExport;
      ASSERT_EQ(chmod(document_.c_str(), kOwnMode), 0);
    }
    switch (kind) {
      case Name::PlainFile:
        name_ = document_;
        break;
      case Name::SymbolicLink:
      case Name::DanglingLink:
        ASSERT_EQ(symlink("document.reg", name_.c_str()), 0) << std::strerror(errno);
        break;
      case Name::LinkToALink:
        ASSERT_EQ(symlink(document_.c_str(), File("middle.reg").c_str()), 0) << std::strerror(errno);
        ASSERT_EQ(symlink("middle.reg", name_.c_str()), 0) << std::strerror(errno);
        break;
      case Name::HardLink:
        ASSERT_EQ(link(document_.c_str(), name_.c_str()), 0) << std::strerror(errno);
        break;
    }
  }

  // The file the export replaces: the name itself, unless links lead on to the document.
  std::filesystem::path Replaced() const {
    const Name kind = GetParam().kind;
    return kind == Name::PlainFile || kind == Name::HardLink ? name_ : document_;
  }

  bool IsLink() const { return std::filesystem::is_symlink(name_); }

  void ExpectNoTemporaryFiles() const {
    for (const auto& entry : std::filesystem::directory_iterator(device_.root()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }

  std::filesystem::path document_ = File("document.reg");
  std::filesystem::path name_ = File("name.reg");
};

mode_t ModeOf(const std::filesystem::path& file) {
  struct stat status {};
  EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
  return status.st_mode & 07777;
}

TEST_P(ExportOverName, ReplacesTheFileItLeadsToWholeKeepingItsMode) {
  const bool wasLink = IsLink();
  MustSucceed({"export", kGameKey, name_.string(), "/y"});

  const std::string exported = FileContents(Replaced());
  EXPECT_TRUE(exported.starts_with("Windows Registry Editor Version 5.00\n\n[" + std::string(kGameKeyName) + "]\n"))
      << exported;
  EXPECT_NE(exported.find("\"Red\"=dword:0000012c\n"), std::string::npos) << exported;
  EXPECT_EQ(IsLink(), wasLink);
  if (GetParam().kind == Name::DanglingLink) {
    EXPECT_EQ(ModeOf(Replaced()), platform::os::DocumentMode());
  } else {
    EXPECT_EQ(ModeOf(Replaced()), kOwnMode);
  }
  // A second name of the old file is a file of its own, which keeps what it held.
  if (GetParam().kind == Name::HardLink) {
    EXPECT_EQ(FileContents(document_), kOlderExport);
  }
  ExpectNoTemporaryFiles();
}

TEST_P(ExportOverName, ThatDoesNotFitLeavesTheFileItLeadsToAsItWas) {
  const bool wasLink = IsLink();
  RegRun run;
  {
    testing_support::FileSizeLimit limit(4096);
    run = Reg({"export", kGameKey, name_.string(), "/y"});
  }
  EXPECT_EQ(run.exitCode, 1);
  const bool existed = GetParam().kind != Name::DanglingLink;
  EXPECT_EQ(run.errors, "ERROR: Cannot write " + Replaced().string() + ": File too large" +
                            (existed ? "; it keeps what it held.\n" : ".\n"));
  EXPECT_EQ(IsLink(), wasLink);
  if (existed) {
    EXPECT_EQ(FileContents(Replaced()), kOlderExport);
    EXPECT_EQ(ModeOf(Replaced()), kOwnMode);
  } else {
    EXPECT_FALSE(std::filesystem::exists(Replaced()));
  }
  ExpectNoTemporaryFiles();
}

INSTANTIATE_TEST_SUITE_P(Names, ExportOverName,
                         testing::Values(NameCase{"PlainFile", Name::PlainFile},
                                         NameCase{"SymbolicLink", Name::SymbolicLink},
                                         NameCase{"LinkToALink", Name::LinkToALink},
                                         NameCase{"DanglingLink", Name::DanglingLink},
                                         NameCase{"HardLink", Name::HardLink}),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(RegToolTest, ExportsToStandardOutputThroughDevStdout) {
  MustSucceed({"add", kGameKey, "/v", "Red", "/t", "REG_DWORD", "/d", "300", "/f"});
  RegRun run = Reg({"export", kGameKey, "/dev/stdout"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.output.starts_with("Windows Registry Editor Version 5.00\n\n[" + std::string(kGameKeyName) + "]\n"))
      << run.output;
  EXPECT_TRUE(run.output.ends_with("\"Red\"=dword:0000012c\n\n" + std::string(kSuccessLine))) << run.output;
}

// Another user's file in a folder the caller may write (root's export over it): the new file is
// that user's again, with its mode; another user's link in a shared sticky folder is not followed.
class ExportBesideAnotherUser : public RegToolTest {
 protected:
  void SetUp() override {
    if (const std::string why = testing_support::ThrowawayUser::WhyNot(); !why.empty()) GTEST_SKIP() << why;
    other_.emplace("export");
    ASSERT_EQ(chmod(shared_.path().c_str(), 01777), 0);
    MustSucceed({"add", kGameKey, "/v", "Red", "/t", "REG_DWORD", "/d", "300", "/f"});
  }

  testing_support::TemporaryFolder shared_{"shared"};
  std::optional<testing_support::ThrowawayUser> other_;
};

TEST_F(ExportBesideAnotherUser, GivesTheReplacedFileItsOwnerAndMode) {
  const auto file = shared_.path() / "theirs.reg";
  other_->MakeFile(file, kOlderExport, 0604);
  MustSucceed({"export", kGameKey, file.string(), "/y"});
  struct stat status {};
  ASSERT_EQ(lstat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, other_->uid());
  EXPECT_EQ(status.st_gid, other_->gid());
  EXPECT_EQ(status.st_mode & 07777, 0604u);
  EXPECT_NE(FileContents(file).find("\"Red\"=dword:0000012c\n"), std::string::npos);
}

// To a file of the caller's or to a device, written through or replaced: neither is reached.
TEST_F(ExportBesideAnotherUser, DoesNotFollowTheirLinkInASharedFolder) {
  const auto mine = File("mine.reg");
  std::ofstream(mine) << kOlderExport;
  for (const std::filesystem::path& target : {mine, std::filesystem::path("/dev/null")}) {
    const auto planted = shared_.path() / "planted.reg";
    std::filesystem::remove(planted);
    ASSERT_EQ(symlink(target.c_str(), planted.c_str()), 0) << std::strerror(errno);
    ASSERT_EQ(lchown(planted.c_str(), other_->uid(), other_->gid()), 0) << std::strerror(errno);

    RegRun run = Reg({"export", kGameKey, planted.string(), "/y"});
    EXPECT_EQ(run.exitCode, 1) << target;
    EXPECT_EQ(run.errors, "ERROR: Cannot write " + planted.string() +
                              ": it is another user's link in a shared folder, which is not followed.\n");
    EXPECT_TRUE(std::filesystem::is_symlink(planted)) << target;
  }
  EXPECT_EQ(FileContents(mine), kOlderExport);
}

}  // namespace
