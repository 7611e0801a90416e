// The game and the registry tool as the throwaway users of the neighbour tests reach them. A
// build in root's home (0700 on Debian) is out of their reach, so the programs, the skin and the
// phone's files are copied into a temporary folder everyone can read, laid out as the build tree,
// so that the game finds them from its own folder as it does there.
#pragma once

#include <filesystem>

#include "temporary_folder.h"

namespace stress {

class ReachableGame {
 public:
  ReachableGame();
  const std::filesystem::path& Program() const { return program_; }
  std::filesystem::path RegistryTool() const { return program_.parent_path() / "reg"; }

 private:
  testing_support::TemporaryFolder folder_{"reachable-game"};
  std::filesystem::path program_;
};

}  // namespace stress
