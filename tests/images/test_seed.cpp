// Picks and reports the seed of a randomised test.
#include "test_seed.h"

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace images_test {

std::uint32_t TestSeed() {
  std::uint32_t seed = 0;
  if (const char* given = std::getenv("TRELLIN_TEST_SEED"); given != nullptr && *given != 0)
    seed = static_cast<std::uint32_t>(std::stoul(given));
  else
    seed = std::random_device{}();
  std::cout << "seed " << seed << " (set TRELLIN_TEST_SEED=" << seed << " to repeat)\n";
  return seed;
}

}  // namespace images_test
