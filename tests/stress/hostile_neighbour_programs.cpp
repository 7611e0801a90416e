// Copies of the build's game, skin and phone's files (linked where the file system allows).
#include "hostile_neighbour_programs.h"

#include "program_run.h"
#include "temporary_device.h"

namespace stress {
namespace {

namespace fs = std::filesystem;

void PlaceCopy(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  std::error_code error;
  // The error overload keeps a failed link, such as one across file systems, from throwing; a
  // failed copy does throw.
  fs::create_hard_link(from, to, error);
  if (error) fs::copy_file(from, to);
}

}  // namespace

ReachableGame::ReachableGame() {
  const fs::path build = testing_support::BuildFolder();
  const fs::path built = ProgramPath();
  // Keeps the place below the build folder: bin/trellin there becomes bin/trellin here.
  program_ = folder_.path() / fs::relative(built, build);
  PlaceCopy(built, program_);
  for (const char* beside : {"skin.png", "reg"})
    PlaceCopy(built.parent_path() / beside, program_.parent_path() / beside);
  for (const auto& entry : fs::directory_iterator(build / TRELLIN_PHONE_FILES_SUBDIR))
    PlaceCopy(entry.path(), folder_.path() / TRELLIN_PHONE_FILES_SUBDIR / entry.path().filename());
  // The walk below yields what is inside the folder, not the folder itself.
  fs::permissions(folder_.path(), fs::perms(0755));
  // Files are left alone: a hard link shares its mode with the build's own file.
  for (const auto& entry : fs::recursive_directory_iterator(folder_.path()))
    if (entry.is_directory()) fs::permissions(entry.path(), fs::perms(0755));
}

}  // namespace stress
