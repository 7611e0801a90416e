// Whether the executable running these tests has "skin.png" beside it: its build says so, and the
// expected pictures then come from the committed atlas, or from no skin at all.
#pragma once

#include "atlases.h"

namespace screens_testing {

#ifndef TRELLIN_SKIN_BESIDE_TESTS
#error "the build says whether skin.png lies beside these tests"
#endif

inline constexpr bool SKIN_BESIDE_TESTS = TRELLIN_SKIN_BESIDE_TESTS;

// The skin the painters should draw from, or null when there is none to load.
inline const platform::gdi::PixelBuffer* ExpectedSkin() { return SKIN_BESIDE_TESTS ? &testing_support::GameSkinAtlas() : nullptr; }

}  // namespace screens_testing
