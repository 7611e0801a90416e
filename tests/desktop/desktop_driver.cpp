// What a person does at a test's desktop, through Debian's X tools.
#include "desktop_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "shell/image_decoder.h"
#include "temporary_device.h"

namespace desktop_tests {
namespace {

// A guard against a program that never shows its window, not a measure of how fast it does.
constexpr auto PATIENCE = std::chrono::seconds(60);

// Reads one NAME=number line of xdotool's shell output: from "WIDTH=480" it takes 480, as stoi
// stops at the line's end. A name that is not there gives -1.
int GeometryValue(const std::string& shell, const std::string& name) {
  const auto at = shell.find(name + "=");
  return at == std::string::npos ? -1 : std::stoi(shell.substr(at + name.size() + 1));
}

}  // namespace

DesktopDriver::DesktopDriver(std::string display, std::filesystem::path folder)
    : display_(std::move(display)), folder_(std::move(folder)) {}

// A failing tool marks the test as failed but does not stop it, so the caller still gets whatever
// was printed, perhaps nothing.
std::string DesktopDriver::Run(const std::vector<std::string>& arguments) {
  const Ended run = RunProgram(arguments, display_, folder_);
  EXPECT_EQ(run.exitCode, 0) << arguments.at(0) << " " << (arguments.size() > 1 ? arguments[1] : "") << ": " << run.errors;
  return run.output;
}

// Searches again every 20 milliseconds until the window shows, the program ends or PATIENCE runs
// out. It calls RunProgram instead of Run because a search that finds nothing yet must not fail
// the test.
std::optional<std::string> DesktopDriver::FindWindow(const std::string& name, const RunningProgram& program) {
  const auto giveUp = std::chrono::steady_clock::now() + PATIENCE;
  while (std::chrono::steady_clock::now() < giveUp && !program.HasEnded()) {
    // xdotool reads the name as a regular expression. The anchors demand the whole title, but
    // special characters within the name keep their meaning.
    const Ended search = RunProgram({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"}, display_, folder_);
    std::istringstream found(search.output);
    std::string window;
    // When several windows match, the first one listed is taken.
    if (search.exitCode == 0 && found >> window) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

WindowGeometry DesktopDriver::Geometry(const std::string& window) {
  const std::string shell = Run({"xdotool", "getwindowgeometry", "--shell", window});
  return {GeometryValue(shell, "X"), GeometryValue(shell, "Y"), GeometryValue(shell, "WIDTH"),
          GeometryValue(shell, "HEIGHT")};
}

void DesktopDriver::PointerAt(const std::string& window, int x, int y, const std::vector<std::string>& then) {
  // From the desktop's corner, since xdotool takes a negative number for an option.
  const WindowGeometry geometry = Geometry(window);
  // With the window's corner at (100, 50), the window point (-5, 10) becomes (95, 60) on the
  // desktop.
  std::vector<std::string> words{"xdotool", "mousemove", std::to_string(geometry.x + x), std::to_string(geometry.y + y)};
  // One xdotool run carries out its commands in order, so the button changes only after the
  // pointer has been moved.
  words.insert(words.end(), then.begin(), then.end());
  Run(words);
}

void DesktopDriver::MoveTo(const std::string& window, int x, int y) { PointerAt(window, x, y, {}); }

void DesktopDriver::Press(const std::string& window, int x, int y) { PointerAt(window, x, y, {"mousedown", "1"}); }

void DesktopDriver::Release(const std::string& window, int x, int y) { PointerAt(window, x, y, {"mouseup", "1"}); }

void DesktopDriver::Click(const std::string& window, int x, int y) {
  PointerAt(window, x, y, {"mousedown", "1", "mouseup", "1"});
}

// Unlike Click, this does not move the pointer; a test that cares where it is calls MoveTo first.
void DesktopDriver::ClickButton(const std::string& window, int button) {
  Run({"xdotool", "click", "--window", window, std::to_string(button)});
}

void DesktopDriver::Keys(const std::string& window, const std::string& keys) {
  // The key command below names no window, so the keys go to whichever one has the focus.
  Focus(window);
  Run({"xdotool", "key", keys});
}

// With --sync xdotool waits until the window has the focus, so keys sent next do not go elsewhere.
void DesktopDriver::Focus(const std::string& window) { Run({"xdotool", "windowfocus", "--sync", window}); }

void DesktopDriver::AskToClose(const std::string& window) {
  Run({(testing_support::BuildFolder() / "tests" / "desktop_close_request").string(), window});
}

std::optional<platform::gdi::PixelBuffer> DesktopDriver::Screenshot(const std::string& window) {
  // Shared by all drivers of the process, so no two screenshots it takes get the same file name.
  static std::atomic<int> serial{0};
  const auto path = folder_ / ("screenshot-" + std::to_string(++serial) + ".png");
  Run({"import", "-window", window, "png:" + path.string()});
  auto image = platform::shell::DecodeImageFile(path);
  // A picture that cannot be decoded gives nothing rather than a failure, which lets WindowShows
  // try again.
  if (!image) return std::nullopt;
  return std::move(image->pixels);
}

}  // namespace desktop_tests
