// A change of several hives that lands whole across a signal, a kill or a power cut: the new hives
// are written into a folder of their own beside the old ones, one rename of that folder decides
// the change, and only then is each moved over its old one. Whoever next uses the registry
// finishes a decided change that a killed writer left behind.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "os/file_identity.h"
#include "registry/roots.h"

namespace platform::registry {

struct NewHive {
  Root root;
  std::string_view text;
};

// Only while the locks of every hive are held, so that no one else writes or finishes a change.
// Every file is reached through the handle of the checked registry folder, `registry`, which must
// stay open while this lives; paths appear in messages only.
class HiveJournal {
 public:
  // Writes each new hive, whole and flushed, into a fresh folder beside the hives.
  HiveJournal(int registry, std::span<const NewHive> hives);
  // Removes the folder and what it holds unless the change was decided.
  ~HiveJournal();
  HiveJournal(const HiveJournal&) = delete;
  HiveJournal& operator=(const HiveJournal&) = delete;

  // 0 when every new hive is written, else the errno of the write that failed and its hive.
  int error() const { return error_; }
  Root failedRoot() const { return failedRoot_; }

  // Decides the change, moves every new hive over its old one and removes the journal. Returns 0,
  // or the errno of the step that failed: before the decision nothing has changed; after it, the
  // next FinishLeftHiveChange completes the change. `written` gets each hive's identity, in the
  // order the hives were given.
  int PutInPlace(std::vector<os::FileIdentity>& written);

 private:
  int registry_ = -1;
  std::vector<Root> roots_;
  std::string undecided_;  // the name of the change's folder in the registry folder
  int error_ = 0;
  Root failedRoot_ = Root::CurrentUser;
};

// Whether a decided change is left in the registry folder open as `registry`, its writer killed
// before it had moved every hive.
bool HiveChangeLeft(int registry);

// Removes what writers killed before their decision left in the registry folder open as
// `registry`: they changed nothing. Only while the lock of some hive is held, which keeps every
// change of several hives away.
void DropUndecidedChanges(int registry);

// Takes the locks of every hive in the registry folder open as `registry` and completes a decided
// change left behind, if one still is. Returns 0, or the errno of the lock or move that failed
// (and says so in one line on standard error), in which case the change stays decided for a later
// attempt.
int FinishLeftHiveChange(int registry);

}  // namespace platform::registry
