// A Unix user of a test's own, made with useradd and removed with its processes afterwards: the
// other user of the tests about what another user can and cannot do.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class ThrowawayUser {
 public:
  // Why throwaway users cannot be made here (not root, no useradd), or empty when they can.
  static std::string WhyNot();

  // A new user "trellin-<role>-<pid>" without a home folder of its own, or with `home` as its home
  // in the password database (made, and owned by the user). Throws when useradd fails.
  explicit ThrowawayUser(const std::string& role, const std::filesystem::path& home = {});
  // Ends what the user still runs (the services its programs started) and removes it.
  ~ThrowawayUser();
  ThrowawayUser(const ThrowawayUser&) = delete;
  ThrowawayUser& operator=(const ThrowawayUser&) = delete;

  uid_t uid() const { return uid_; }
  gid_t gid() const { return gid_; }
  const std::string& name() const { return name_; }

  // Words to put before a program so that it runs as this user, with the test's environment
  // changed by `environment`, words for env(1) such as "-u", "HOME" or "TMPDIR=/x" (setpriv
  // changes the ids and nothing else).
  std::vector<std::string> Runner(const std::vector<std::string>& environment = {}) const;

  // Makes `path` (a folder, or a file with `contents`) as this user would, with `mode`.
  void MakeFolder(const std::filesystem::path& path, mode_t mode) const;
  void MakeFile(const std::filesystem::path& path, const std::string& contents, mode_t mode) const;
  // Makes a symbolic link at `path` to `target`, owned by this user as one it made would be.
  void MakeLink(const std::filesystem::path& target, const std::filesystem::path& path) const;

 private:
  std::string name_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

}  // namespace testing_support
