// Run-time folders left by devices that have been removed: each start clears them away.
#pragma once

namespace platform::user {

// Removes the run-time folders, beside this device's, of devices whose folder no longer exists
// and that no process uses (no program starting or running, no service), so that devices made
// and deleted (by tests, say) leave nothing behind.
void RemoveRuntimeFoldersOfRemovedDevices();

}  // namespace platform::user
