// A test with a desktop of its own: an X server, a device for the desktop run and one for the
// headless run it is compared with, and the X tools to drive the program's window.
#include "desktop_test.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "image_comparison.h"
#include "shell/image_decoder.h"

namespace desktop_tests {
namespace {

// A guard against a window that never shows the picture, not a measure of how fast it does.
constexpr auto PATIENCE = std::chrono::seconds(30);

// Nearest-pixel scaling by integer division: at zoom 2, columns 0 and 1 of the large picture both
// read column 0 of the screen, columns 2 and 3 read column 1. No colours are blended, so a window
// that draws its pixels as plain squares can be compared exactly.
platform::gdi::PixelBuffer Enlarged(const platform::gdi::PixelBuffer& screen, int zoom) {
  platform::gdi::PixelBuffer large(screen.width * zoom, screen.height * zoom);
  for (int y = 0; y < large.height; ++y)
    for (int x = 0; x < large.width; ++x) large.at(x, y) = screen.at(x / zoom, y / zoom);
  return large;
}

}  // namespace

std::filesystem::path ProbeProgram() { return testing_support::BuildFolder() / "tests" / "desktop_probe"; }
std::filesystem::path GameProgram() { return testing_support::BuildFolder() / "bin" / "trellin"; }

DesktopTest::DesktopTest() = default;

std::string DesktopTest::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                               const std::string& windowName) {
  std::vector<std::string> words{program.string(), "--device", device_.root().string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // Finish and the failure path below go through this pointer, which is null until Start has run.
  program_ = std::make_unique<RunningProgram>(words, display_.name(), device_.root());
  const auto window = desktop_.FindWindow(windowName, *program_);
  if (!window) {
    const std::string windows = RunProgram({"xwininfo", "-root", "-tree"}, display_.name(), device_.root()).output;
    const Ended ended = program_->Wait();
    // ADD_FAILURE marks the test as failed but does not leave it, so the empty name returned below
    // is the caller's sign to stop.
    ADD_FAILURE() << "no window \"" << windowName << "\" came; the program ended with " << ended.exitCode << ": "
                  << ended.errors << "\nThe display's windows:\n" << windows;
    return {};
  }
  return *window;
}

Ended DesktopTest::Finish() { return program_->Wait(); }

platform::gdi::PixelBuffer DesktopTest::HeadlessPicture(const std::filesystem::path& program, const std::string& script,
                                                        const std::vector<std::string>& arguments) {
  const auto snap = headlessDevice_.root() / "headless.png";
  const auto scriptPath = headlessDevice_.root() / "script.txt";
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // script before the program reads it. `script` must end with a line break, or the snap command
  // would run on from its last line.
  std::ofstream(scriptPath) << script << "snap " << snap.string() << "\n";
  std::vector<std::string> words{program.string(), "--headless", "--script", scriptPath.string(), "--device",
                                 headlessDevice_.root().string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const Ended run = RunProgram(words, display_.name(), headlessDevice_.root());
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot be
  // used in a function that returns a picture.
  EXPECT_EQ(run.exitCode, 3) << "the headless run should end with its script: " << run.errors;
  auto image = platform::shell::DecodeImageFile(snap);
  EXPECT_TRUE(image.has_value()) << "no headless snapshot";
  return image ? std::move(image->pixels) : platform::gdi::PixelBuffer();
}

::testing::AssertionResult DesktopTest::WindowShows(const std::string& window, const platform::gdi::PixelBuffer& screen,
                                                    int zoom) {
  const platform::gdi::PixelBuffer expected = Enlarged(screen, zoom);
  const auto giveUp = std::chrono::steady_clock::now() + PATIENCE;
  std::optional<platform::gdi::PixelBuffer> shown;
  // The window may still be drawing an earlier state, so a mismatch only means another try.
  // Testing the clock at the end guarantees at least one screenshot.
  do {
    shown = desktop_.Screenshot(window);
    // The sizes are compared as well as the pixels, since a 2 x 3 and a 3 x 2 picture can hold the
    // same run of pixels.
    if (shown && shown->width == expected.width && shown->height == expected.height && shown->pixels == expected.pixels)
      return ::testing::AssertionSuccess();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < giveUp);
  if (!shown) return ::testing::AssertionFailure() << "no screenshot of the window could be taken";
  return testing_support::ImagesMatch(*shown, expected);
}

platform::gdi::PixelBuffer DesktopTest::SettledPicture(const std::string& window) {
  const auto giveUp = std::chrono::steady_clock::now() + PATIENCE;
  std::optional<platform::gdi::PixelBuffer> last = desktop_.Screenshot(window);
  // A failed screenshot leaves `last` empty and ends the loop at once, without using up the rest
  // of the patience.
  while (last && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto shown = desktop_.Screenshot(window);
    // With equal widths and equal pixels the heights cannot differ, so they are not compared.
    if (shown && shown->width == last->width && shown->pixels == last->pixels) return std::move(*shown);
    last = std::move(shown);
  }
  ADD_FAILURE() << "the window's picture did not settle";
  return last ? std::move(*last) : platform::gdi::PixelBuffer();
}

::testing::AssertionResult DesktopTest::PictureShows(const platform::gdi::PixelBuffer& picture,
                                                     const platform::gdi::PixelBuffer& screen, int zoom) {
  return testing_support::ImagesMatch(picture, Enlarged(screen, zoom));
}

}  // namespace desktop_tests
