// Holds a snapshot the game took against what the screen should show.
#include "snap_comparison.h"

#include <algorithm>

#include "game_device.h"
#include "image_comparison.h"

namespace app_tests {
namespace {

// Both checks first ask whether the snapshot exists, so a script that never reached it fails with
// a plain sentence. They then hand the snapshot, the expected picture and a label to ImagesMatch.
// The label joins the running test's suite and name to the snapshot's name, with "app" in their
// place when no test is running. The check within an area cuts both pictures alike before they are
// compared.
std::string Label(const std::string& name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string running = test == nullptr ? "app" : std::string(test->test_suite_name()) + "." + test->name();
  return running + "-" + name;
}

::testing::AssertionResult Taken(const GameDevice& device, const std::string& name) {
  if (device.HasSnap(name)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the game never took the snapshot " << name << ".png";
}

// `area` of a picture, as a picture of its own.
platform::gdi::PixelBuffer Cut(const platform::gdi::PixelBuffer& picture, const RECT& area) {
  // The right edge is clamped against the clamped left, and the bottom against the clamped top, so
  // the size can't be negative. In a picture 480 wide, an area from 500 to 520 becomes 480 to 480,
  // an empty cut.
  const int left = std::clamp<int>(area.left, 0, picture.width);
  const int right = std::clamp<int>(area.right, left, picture.width);
  const int top = std::clamp<int>(area.top, 0, picture.height);
  const int bottom = std::clamp<int>(area.bottom, top, picture.height);
  platform::gdi::PixelBuffer cut(right - left, bottom - top);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) cut.at(x - left, y - top) = picture.at(x, y);
  return cut;
}

}  // namespace

::testing::AssertionResult SnapShows(const GameDevice& device, const std::string& name,
                                     const platform::gdi::PixelBuffer& expected) {
  if (auto taken = Taken(device, name); !taken) return taken;
  return testing_support::ImagesMatch(device.Snap(name), expected, Label(name)) << "\n  in the snapshot " << name;
}

::testing::AssertionResult SnapShowsWithin(const GameDevice& device, const std::string& name,
                                           const platform::gdi::PixelBuffer& expected, const RECT& area) {
  if (auto taken = Taken(device, name); !taken) return taken;
  // The top row in the label keeps apart two areas of one snapshot that start at different rows.
  const std::string part = name + "-from-row-" + std::to_string(area.top);
  return testing_support::ImagesMatch(Cut(device.Snap(name), area), Cut(expected, area), Label(part))
         << "\n  in the snapshot " << name << " within (" << area.left << ", " << area.top << ")-(" << area.right
         << ", " << area.bottom << ")";
}

}  // namespace app_tests
