// A hive file that does not parse is moved out of the way, never overwritten, and reported.
#include "registry/unreadable_hive.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "os/rename_without_replacing.h"

namespace platform::registry {
namespace {

// Local time to the second, so two calls can yield the same stamp, for instance when the clock is
// set back; the caller has to cope with a name already taken.
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local {};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

}  // namespace

int SetAsideUnreadableHive(int folder, const std::string& hiveName, const std::filesystem::path& hivePath,
                           const std::string& reason) {
  const std::string base = hiveName + ".unreadable-" + TimeStamp();
  std::string aside = base;
  int error = 0;
  // Only EEXIST leads to another try; success or any other error ends the loop. Each suffix is
  // added to `base`, not to the last name tried, so the names run base, base-2, base-3.
  for (int attempt = 2; (error = os::RenameWithoutReplacing(folder, hiveName.c_str(), folder, aside.c_str())) == EEXIST; ++attempt)
    aside = base + "-" + std::to_string(attempt);
  // The rename works relative to `folder`; this full path serves only the message, and holds the
  // last name tried, whether or not that succeeded.
  const std::string newName = (hivePath.parent_path() / aside).string();
  if (error == 0)
    std::fprintf(stderr, "%s: the registry hive %s cannot be read (%s); it has been set aside as %s and an empty hive is used in its place\n",
                 program_invocation_short_name, hivePath.c_str(), reason.c_str(), newName.c_str());
  else
    std::fprintf(stderr, "%s: the registry hive %s cannot be read (%s) nor set aside as %s (%s); it is left as it is and nothing is written to it\n",
                 program_invocation_short_name, hivePath.c_str(), reason.c_str(), newName.c_str(),
                 std::strerror(error));
  return error;
}

}  // namespace platform::registry
