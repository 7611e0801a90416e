// What a person does at a test's desktop, through Debian's X tools: finding a window, the mouse,
// the keyboard, focus, the close button, and screenshots.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gdi/pixels/pixel_buffer.h"
#include "program_run.h"

namespace desktop_tests {

struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class DesktopDriver {
 public:
  DesktopDriver(std::string display, std::filesystem::path folder);

  // The visible window named exactly `name`, once `program` shows it; nothing when the program
  // ends first.
  std::optional<std::string> FindWindow(const std::string& name, const RunningProgram& program);
  WindowGeometry Geometry(const std::string& window);

  // The pointer and its button at window points (x, y), which may lie beyond the window's edges;
  // the window must lie within the desktop.
  void MoveTo(const std::string& window, int x, int y);
  void Press(const std::string& window, int x, int y);
  void Release(const std::string& window, int x, int y);
  void Click(const std::string& window, int x, int y);
  // Button 2 is the middle one, 4 and 5 the wheel turned away from and towards the person.
  void ClickButton(const std::string& window, int button);
  void Keys(const std::string& window, const std::string& keys);
  void Focus(const std::string& window);
  void AskToClose(const std::string& window);

  std::optional<platform::gdi::PixelBuffer> Screenshot(const std::string& window);

  // Runs an X tool and fails the test when it does not succeed; gives its standard output.
  std::string Run(const std::vector<std::string>& arguments);

 private:
  // Moves the pointer to window point (x, y), then runs the xdotool commands `then`.
  void PointerAt(const std::string& window, int x, int y, const std::vector<std::string>& then);

  std::string display_;
  std::filesystem::path folder_;
};

}  // namespace desktop_tests
