// The phone's files in a device's Windows/ folder, compared with those the build made.
#pragma once

#include <filesystem>

namespace stress {

// Whether a writer's temporary files (".NAME.tmp-...") may stand in the folder: only where the
// writer was killed, before the next start tidies up.
enum class Unfinished { Refused, Allowed };

// Fails the running test for each file of `system` that is not one of the phone's files exactly
// as the build made it (a file cut short, a temporary file unless allowed); returns how many
// stand whole.
int WholePhoneFilesIn(const std::filesystem::path& system, Unfinished unfinished = Unfinished::Refused);

}  // namespace stress
