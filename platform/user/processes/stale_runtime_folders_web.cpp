// In the page a device's run-time folder lives in the page's memory and goes with the page.
#include "user/processes/stale_runtime_folders.h"

namespace platform::user {

void RemoveRuntimeFoldersOfRemovedDevices() {}

}  // namespace platform::user
