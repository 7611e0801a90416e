// A folder of its own for one test, under the system's temporary folder, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class TemporaryFolder {
 public:
  // "trellin-<purpose>-" and a name no one can guess (mkdtemp): never one built from a test's
  // name, which may hold "/" and which another run, or another user, may hold already.
  explicit TemporaryFolder(const std::string& purpose);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
