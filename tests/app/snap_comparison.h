// Holds a snapshot the game took against what the screen should show; a failure names the
// snapshot and leaves the pictures to look at beside the test log.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "gdi/pixels/pixel_buffer.h"
#include "platform.h"

namespace app_tests {

class GameDevice;

// The snapshot NAME.png of `device` equals `expected` pixel for pixel.
::testing::AssertionResult SnapShows(const GameDevice& device, const std::string& name,
                                     const platform::gdi::PixelBuffer& expected);

// The same, within `area` of both pictures only.
::testing::AssertionResult SnapShowsWithin(const GameDevice& device, const std::string& name,
                                           const platform::gdi::PixelBuffer& expected, const RECT& area);

}  // namespace app_tests
