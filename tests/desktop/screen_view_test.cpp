// The desktop window's geometry: the zoom that fits a display, where the screen is drawn, and
// which screen pixel lies under a window position at each zoom and pixel density.
#include <gtest/gtest.h>

#include "hosts/sdl/screen_view.h"

namespace desktop_tests {
namespace {

using platform::hosts::sdl::Extent;
using platform::hosts::sdl::LargestZoomThatFits;
using platform::hosts::sdl::ScreenView;

constexpr Extent PHONE{480, 640};

struct ZoomCase {
  const char* name;
  Extent room;
  int expected;
};

void PrintTo(const ZoomCase& zoom, std::ostream* out) { *out << zoom.name; }

class LargestZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(LargestZoomTest, IsTheLargestWholeZoomThatFitsBothWays) {
  EXPECT_EQ(LargestZoomThatFits(PHONE, GetParam().room, 8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, LargestZoomTest,
    ::testing::Values(ZoomCase{"ExactlyTheScreen", {480, 640}, 1}, ZoomCase{"OnePixelShortOfTwice", {960, 1279}, 1},
                      ZoomCase{"ExactlyTwice", {960, 1280}, 2}, ZoomCase{"WideButLow", {3840, 1300}, 2},
                      ZoomCase{"TallButNarrow", {1000, 4000}, 2}, ZoomCase{"SmallerThanTheScreen", {300, 200}, 1},
                      ZoomCase{"NoRoomKnown", {0, 0}, 1}, ZoomCase{"HugeIsCappedAtTheLargest", {48000, 64000}, 8}),
    [](const auto& info) { return std::string(info.param.name); });

struct ViewCase {
  const char* name;
  Extent window;    // points
  Extent drawable;  // pixels
  RECT destination;
  // Window positions and the screen pixels under them.
  std::vector<std::pair<std::pair<double, double>, POINT>> points;
};

void PrintTo(const ViewCase& view, std::ostream* out) { *out << view.name; }

class ScreenViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ScreenViewTest, DrawsTheScreenWhereWindowPositionsMapBackToIt) {
  const ScreenView view(PHONE, GetParam().window, GetParam().drawable);
  const RECT destination = view.Destination();
  EXPECT_EQ(destination.left, GetParam().destination.left);
  EXPECT_EQ(destination.top, GetParam().destination.top);
  EXPECT_EQ(destination.right, GetParam().destination.right);
  EXPECT_EQ(destination.bottom, GetParam().destination.bottom);
  for (const auto& [position, expected] : GetParam().points) {
    const POINT point = view.ToScreen(position.first, position.second);
    EXPECT_EQ(point.x, expected.x) << "at " << position.first << ", " << position.second;
    EXPECT_EQ(point.y, expected.y) << "at " << position.first << ", " << position.second;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenViewTest,
    ::testing::Values(
        ViewCase{"ZoomOne", {480, 640}, {480, 640}, {0, 0, 480, 640},
                 {{{0, 0}, {0, 0}}, {{479, 639}, {479, 639}}, {{240.5, 10.9}, {240, 10}}}},
        // Each screen pixel covers two window points each way.
        ViewCase{"ZoomTwo", {960, 1280}, {960, 1280}, {0, 0, 960, 1280},
                 {{{0, 0}, {0, 0}}, {{1, 1}, {0, 0}}, {{2, 3}, {1, 1}}, {{959, 1279}, {479, 639}}}},
        ViewCase{"ZoomThree", {1440, 1920}, {1440, 1920}, {0, 0, 1440, 1920},
                 {{{2, 2}, {0, 0}}, {{3, 5}, {1, 1}}, {{1439, 1919}, {479, 639}}}},
        // A display of two pixels a point: zoom one in points is two pixels a screen pixel.
        ViewCase{"HighDensityZoomOne", {480, 640}, {960, 1280}, {0, 0, 960, 1280},
                 {{{0, 0}, {0, 0}}, {{100, 200}, {100, 200}}, {{479, 639}, {479, 639}}}},
        // A window the desktop made larger keeps whole pixels and centres the picture.
        ViewCase{"LargerWindowIsCentred", {1000, 1300}, {1000, 1300}, {20, 10, 980, 1290},
                 {{{20, 10}, {0, 0}}, {{979, 1289}, {479, 639}}}},
        // Beyond the picture's edges, as a press held outside the window reports.
        ViewCase{"BeyondTheEdges", {960, 1280}, {960, 1280}, {0, 0, 960, 1280},
                 {{{-1, -1}, {-1, -1}}, {{-2, 5}, {-1, 2}}, {{960, 1280}, {480, 640}}, {{2000, 0}, {1000, 0}}}},
        // Only a window smaller than the screen shrinks it, keeping its shape.
        ViewCase{"SmallerWindowShrinks", {240, 640}, {240, 640}, {0, 160, 240, 480},
                 {{{0, 160}, {0, 0}}, {{120, 320}, {240, 320}}, {{239.9, 479.9}, {479, 639}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop_tests
