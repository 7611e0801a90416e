// The game as a desktop application: the menu entry and AppStream metadata are valid, and
// `cmake --install` puts the program, its skin and the phone's files where the installed program
// finds them (it plays as the built one does) and the entry, icons and metadata where a desktop
// looks for them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "image_comparison.h"
#include "program_run.h"
#include "shell/image_decoder.h"
#include "temporary_device.h"

namespace desktop_tests {
namespace {

const std::filesystem::path SOURCES = TRELLIN_SOURCE_DIR;
const std::string APP_ID = TRELLIN_APP_ID;
const std::filesystem::path DESKTOP_FILES = SOURCES / "desktop";

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The value of `key` in the desktop entry's main group.
std::string EntryValue(const std::string& entry, const std::string& key) {
  std::istringstream lines(entry);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

Ended RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  return RunProgram(arguments, "", folder);
}

class DesktopFilesTest : public ::testing::Test {
 protected:
  testing_support::TemporaryDevice scratch_;
};

TEST_F(DesktopFilesTest, TheMenuEntryIsValidWithoutAWarning) {
  const Ended check = RunTool({"desktop-file-validate", (DESKTOP_FILES / (APP_ID + ".desktop")).string()}, scratch_.root());
  EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
  EXPECT_EQ(check.output + check.errors, "");
}

TEST_F(DesktopFilesTest, TheAppStreamMetadataIsValid) {
  const Ended check =
      RunTool({"appstreamcli", "validate", "--no-net", (DESKTOP_FILES / (APP_ID + ".metainfo.xml")).string()}, scratch_.root());
  EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
}

TEST_F(DesktopFilesTest, TheMenuEntryIsAGameThatTheMetadataLaunches) {
  const std::string entry = ReadWhole(DESKTOP_FILES / (APP_ID + ".desktop"));
  EXPECT_EQ(EntryValue(entry, "Categories"), "Game;BoardGame;");
  EXPECT_EQ(EntryValue(entry, "Icon"), APP_ID);
  EXPECT_EQ(EntryValue(entry, "Exec"), "trellin");
  const std::string metainfo = ReadWhole(DESKTOP_FILES / (APP_ID + ".metainfo.xml"));
  EXPECT_NE(metainfo.find("<id>" + APP_ID + "</id>"), std::string::npos);
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + APP_ID + ".desktop</launchable>"), std::string::npos);
}

// One installation for every test of the suite, into a prefix of its own.
class InstalledGameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new testing_support::TemporaryDevice();
    const Ended install = RunTool({TRELLIN_CMAKE, "--install", testing_support::BuildFolder().string(), "--prefix",
                               Prefix().string()},
                              root_->root());
    ASSERT_EQ(install.exitCode, 0) << install.output << install.errors;
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }

  static std::filesystem::path Prefix() { return root_->root() / "usr"; }

  // The screen a headless run of `program` snaps after `script`, on a new device of its own.
  platform::gdi::PixelBuffer HeadlessPicture(const std::filesystem::path& program, const std::string& name,
                                             const std::string& script) {
    const auto folder = root_->root() / name;
    std::filesystem::create_directories(folder);
    const auto snap = folder / "snap.png";
    std::ofstream(folder / "script.txt") << script << "snap " << snap.string() << "\n";
    const Ended run = RunTool({program.string(), "--headless", "--script", (folder / "script.txt").string(), "--device",
                           (folder / "device").string()},
                          folder);
    testing_support::RemoveRuntimeFolder(folder / "device");
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    EXPECT_EQ(run.errors.find("cannot install"), std::string::npos) << run.errors;
    auto image = platform::shell::DecodeImageFile(snap);
    EXPECT_TRUE(image.has_value()) << program << " made no snapshot: " << run.errors;
    return image ? std::move(image->pixels) : platform::gdi::PixelBuffer();
  }

  static testing_support::TemporaryDevice* root_;
};

testing_support::TemporaryDevice* InstalledGameTest::root_ = nullptr;

TEST_F(InstalledGameTest, PutsEachFileWhereADesktopLooksForIt) {
  for (const std::string& file : std::vector<std::string>{"bin/trellin", "bin/skin.png", "share/applications/" + APP_ID + ".desktop",
                                 "share/metainfo/" + APP_ID + ".metainfo.xml",
                                 "share/icons/hicolor/48x48/apps/" + APP_ID + ".png",
                                 "share/icons/hicolor/scalable/apps/" + APP_ID + ".svg"})
    EXPECT_TRUE(std::filesystem::is_regular_file(Prefix() / file)) << file;
  EXPECT_EQ(access((Prefix() / "bin" / "trellin").c_str(), X_OK), 0);

  const auto icon = platform::shell::DecodeImageFile(Prefix() / "share/icons/hicolor/48x48/apps" / (APP_ID + ".png"));
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->pixels.width, 48);
  EXPECT_EQ(icon->pixels.height, 48);
  EXPECT_EQ(ReadWhole(Prefix() / "share/icons/hicolor/scalable/apps" / (APP_ID + ".svg")),
            ReadWhole(SOURCES / "art/sources/icon.svg"));

  // The metadata finds its menu entry in the installed tree.
  const Ended tree = RunTool({"appstreamcli", "validate-tree", "--no-net", root_->root().string()}, root_->root());
  EXPECT_EQ(tree.exitCode, 0) << tree.output << tree.errors;
}

TEST_F(InstalledGameTest, TheInstalledGamePlaysAsTheBuiltOneWithItsSkinAndThePhonesFiles) {
  // "New game", then a mark in two cells.
  const std::string script = "down 240 290\nup 240 290\ndown 80 100\nup 80 100\ndown 400 420\nup 400 420\n";
  const auto built = HeadlessPicture(testing_support::BuildFolder() / "bin" / "trellin", "built", script);
  const auto installed = HeadlessPicture(Prefix() / "bin" / "trellin", "installed", script);
  EXPECT_TRUE(testing_support::ImagesMatch(installed, built));
}

}  // namespace
}  // namespace desktop_tests
