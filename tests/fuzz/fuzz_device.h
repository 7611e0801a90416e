// A private device for the whole run of a fuzz target, made current and removed at exit.
#pragma once

#include <filesystem>

namespace fuzz_support {

// Made on first call; every later call returns the same folder.
const std::filesystem::path& FuzzDevice();

}  // namespace fuzz_support
