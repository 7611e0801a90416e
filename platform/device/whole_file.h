// Files that appear whole or not at all, even on a full disk or when the writer is killed.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::device {

// Makes `name` in the folder open as `folder`: `write` fills a new file of an unpredictable name
// (made with O_EXCL), which is flushed to disk and then renamed to `name`. With `replace` false an
// existing `name` is kept as it is. Nothing of a failed attempt stays behind. `write` returns
// false with errno set when it cannot write.
// For a `write` of PlaceWholeFile: all of `bytes`, false with errno set when they do not fit.
bool WriteBytes(int fd, std::string_view bytes);

std::error_code PlaceWholeFile(int folder, const std::string& name, mode_t mode, bool replace,
                               const std::function<bool(int fd)>& write);

// Removes what a writer of `name` that was killed before its rename left in the folder open as
// `folder`. Only for a caller that holds what keeps other writers of `name` away.
void RemoveUnfinishedFiles(int folder, const std::string& name);

// Sixteen hexadecimal digits from the system's entropy, for names others cannot foresee.
std::string UnpredictableSuffix();

}  // namespace platform::device
