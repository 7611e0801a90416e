// Replaces a file so that a crash at any instant leaves either the old file or the new one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "registry/file_identity.h"

namespace platform::registry {

// Writes `bytes` to a new temporary file beside `path` (mode `mode`), flushes it to disk, renames
// it over `path` and flushes the folder. Returns 0, or the errno of the step that failed, in which
// case `path` is as it was and the temporary file is gone. `written` gets the new file's identity.
int ReplaceFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                FileIdentity* written = nullptr);

// Removes the temporary files that writers killed in the middle of ReplaceFile left beside `path`.
// Only safe while no one else can be writing `path`.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& path);

}  // namespace platform::registry
