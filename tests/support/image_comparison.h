// Pixel comparisons that explain their failure: the first differing pixel, and images to look at.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "gdi/pixels/pixel_buffer.h"

namespace testing_support {

// Success when both images have the same size and pixels. Otherwise the message names the first
// differing pixel and the images written next to the test log (the build's Testing/Temporary,
// else the current folder): <name>-actual.png, <name>-expected.png and <name>-difference.png,
// where differing pixels are red on a dimmed copy of the expected image. `name` defaults to the
// running test's name.
::testing::AssertionResult ImagesMatch(const platform::gdi::PixelBuffer& actual,
                                       const platform::gdi::PixelBuffer& expected,
                                       const std::string& name = {});

}  // namespace testing_support
