// A test with a desktop of its own: an X server, a device for the desktop run and one for the
// headless run it is compared with, and the X tools to drive the program's window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop_driver.h"
#include "gdi/pixels/pixel_buffer.h"
#include "program_run.h"
#include "temporary_device.h"
#include "virtual_display.h"

namespace desktop_tests {

// Large enough for a 480 x 640 screen at zoom 3.
inline constexpr int DISPLAY_WIDTH = 1600;
inline constexpr int DISPLAY_HEIGHT = 2000;

std::filesystem::path ProbeProgram();
std::filesystem::path GameProgram();

class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest();

  // Starts `program` in a desktop window on this test's device, and waits for the window named
  // `windowName`; the test fails when it does not come.
  std::string Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                    const std::string& windowName);
  // Waits for the program's end.
  Ended Finish();

  // The screen a headless run of `program` snaps after `script`, on a device of its own.
  platform::gdi::PixelBuffer HeadlessPicture(const std::filesystem::path& program, const std::string& script,
                                             const std::vector<std::string>& arguments = {});

  // Whether the window comes to show `screen` with each pixel `zoom` x `zoom` pixels large. A
  // screen that never comes is written, with the last screenshot and their difference, as the
  // pixel comparison does.
  ::testing::AssertionResult WindowShows(const std::string& window, const platform::gdi::PixelBuffer& screen,
                                         int zoom);

  // The window's picture once two screenshots in a row agree; empty when none can be taken.
  platform::gdi::PixelBuffer SettledPicture(const std::string& window);
  // Whether `picture`, taken of a window, is `screen` with each pixel `zoom` x `zoom` pixels large;
  // when not, written as the pixel comparison does.
  static ::testing::AssertionResult PictureShows(const platform::gdi::PixelBuffer& picture,
                                                 const platform::gdi::PixelBuffer& screen, int zoom);

  VirtualDisplay display_{DISPLAY_WIDTH, DISPLAY_HEIGHT};
  testing_support::TemporaryDevice headlessDevice_;
  // Made last, so that it is this process's current device.
  testing_support::TemporaryDevice device_;
  DesktopDriver desktop_{display_.name(), device_.root()};
  std::unique_ptr<RunningProgram> program_;
};

}  // namespace desktop_tests
