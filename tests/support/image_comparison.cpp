// Compares two pixel buffers and, when they differ, writes what was drawn beside the test log.
#include "image_comparison.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testing_support {
namespace {

// Compares two images pixel by pixel and builds a gtest result whose failure message carries the
// evidence. Sizes are checked first, since the pixel loop and the difference image index both
// buffers with the same coordinates. Only on a failure are the images written, under a label that
// is the caller's name or else the running test's, made fit for a file name and placed in the log
// folder. Outside a running test the label falls back to a fixed word.
std::string RunningTestName() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return "image";
  return std::string(test->test_suite_name()) + "." + test->name();
}

std::string FileSafe(std::string name) {
  // Slashes are replaced too, so "Sizes/Screen.Draws/0" becomes "Sizes_Screen.Draws_0" and stays
  // one file name instead of naming folders. The cast is needed because isalnum is undefined for
  // negative char values.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
  return name;
}

std::filesystem::path LogFolder() {
  const char* build = std::getenv("TRELLIN_BUILD_DIR");
  if (build != nullptr && *build != 0) {
    auto folder = std::filesystem::path(build) / "Testing" / "Temporary";
    // With an error_code the call reports failure instead of throwing, and the current folder is
    // used then. The code is tested rather than the return value, which is false for a folder that
    // already exists.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) return folder;
  }
  return std::filesystem::current_path();
}

std::string Hex(std::uint32_t pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", pixel);
  return text;
}

// Both images must have the same size, because the loops run over the expected one and read the
// actual one at the same places.
platform::gdi::PixelBuffer Difference(const platform::gdi::PixelBuffer& actual,
                                      const platform::gdi::PixelBuffer& expected) {
  platform::gdi::PixelBuffer difference(expected.width, expected.height);
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const std::uint32_t want = expected.at(x, y);
      if (actual.at(x, y) != want) {
        difference.at(x, y) = 0xFF0000;
      } else {
        // Dividing the sum of the channels by 9 gives a third of their average: white, 765,
        // becomes 85 in each channel, dark enough for the red to stand out.
        const std::uint32_t grey = (((want >> 16) & 0xFF) + ((want >> 8) & 0xFF) + (want & 0xFF)) / 9;
        difference.at(x, y) = (grey << 16) | (grey << 8) | grey;
      }
    }
  }
  return difference;
}

std::string WriteImages(const platform::gdi::PixelBuffer& actual, const platform::gdi::PixelBuffer& expected,
                        const std::string& name) {
  const auto base = LogFolder() / FileSafe(name);
  std::string written;
  auto write = [&](const platform::gdi::PixelBuffer& image, const char* suffix) {
    auto path = base;
    // Appends to the file name itself, where the / operator would start a new path component.
    path += suffix;
    if (platform::gdi::WritePngFile(path, image)) written += "\n  " + path.string();
  };
  write(actual, "-actual.png");
  write(expected, "-expected.png");
  // Images of different sizes have no pixel-to-pixel difference, so only the two pictures are
  // written.
  if (actual.width == expected.width && actual.height == expected.height)
    write(Difference(actual, expected), "-difference.png");
  return written.empty() ? "\n  (no image could be written)" : written;
}

}  // namespace

::testing::AssertionResult ImagesMatch(const platform::gdi::PixelBuffer& actual,
                                       const platform::gdi::PixelBuffer& expected, const std::string& name) {
  const std::string label = name.empty() ? RunningTestName() : name;
  if (actual.width != expected.width || actual.height != expected.height) {
    return ::testing::AssertionFailure()
           << "image is " << actual.width << " x " << actual.height << ", expected " << expected.width
           << " x " << expected.height << WriteImages(actual, expected, label);
  }
  long differing = 0;
  int firstX = -1;
  int firstY = -1;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (actual.at(x, y) == expected.at(x, y)) continue;
      // The scan goes row by row, so the first difference is the leftmost one in the topmost
      // differing row.
      if (differing++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differing << " pixels differ; the first at (" << firstX << ", " << firstY << "): actual "
         << Hex(actual.at(firstX, firstY)) << ", expected " << Hex(expected.at(firstX, firstY))
         << WriteImages(actual, expected, label);
}

}  // namespace testing_support
