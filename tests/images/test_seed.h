// The seed of a randomised test: TRELLIN_TEST_SEED when set (to repeat a run), else a fresh one.
#pragma once

#include <cstdint>

namespace images_test {

// Prints the seed it chose, with how to pass it back.
std::uint32_t TestSeed();

}  // namespace images_test
