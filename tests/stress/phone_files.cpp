// The phone's files in a device's Windows/ folder, compared with those the build made.
#include "phone_files.h"

#include <string>

#include <gtest/gtest.h>

#include "file_contents.h"
#include "temporary_device.h"

namespace stress {

// Holds the files of a device's system folder against the build's own set. Each entry that is not
// a folder is looked up there by name and compared by contents. A stray or differing file fails
// the test without ending the loop, so one run names them all. A missing file raises no failure
// and only lowers the count returned.
int WholePhoneFilesIn(const std::filesystem::path& system, Unfinished unfinished) {
  const auto built = testing_support::BuildFolder() / TRELLIN_PHONE_FILES_SUBDIR;
  int whole = 0;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty loop and 0, not an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(system, error)) {
    if (entry.is_directory()) continue;
    const auto name = entry.path().filename();
    if (unfinished == Unfinished::Allowed && name.string().find(".tmp-") != std::string::npos) continue;
    const std::string contents = testing_support::FileContents(entry.path());
    const bool asBuilt = std::filesystem::exists(built / name) && contents == testing_support::FileContents(built / name);
    EXPECT_TRUE(asBuilt) << name << " is not one of the phone's files as built (" << contents.size() << " bytes)";
    if (asBuilt) ++whole;
  }
  return whole;
}

}  // namespace stress
