// Replaces a file so that a crash at any instant leaves either the old file or the new one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "os/file_identity.h"

namespace platform::os {

// A new version of a file, written and flushed beside it under an unpredictable name that no one
// else can have planted (the temporary file is made with O_EXCL and O_NOFOLLOW), until it is put
// in the file's place. Gone again when dropped before that.
class ReplacementFile {
 public:
  ReplacementFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode);
  ~ReplacementFile();
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ReplacementFile& operator=(ReplacementFile&&) = delete;

  // 0 when the new version is written and flushed, else the errno of the step that failed.
  int error() const { return error_; }

  // Renames the new version over the file (replacing a link there, never writing through it) and
  // flushes the folder. Returns 0, or the errno of the rename, in which case the file is as it was.
  // `written` gets the new file's identity.
  int PutInPlace(FileIdentity* written = nullptr);

 private:
  std::filesystem::path path_;
  std::string temporary_;
  int file_ = -1;
  int error_ = 0;
};

// Both steps at once. Returns 0, or the errno of the step that failed, in which case `path` is as
// it was and the temporary file is gone.
int ReplaceFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                FileIdentity* written = nullptr);

// Removes the temporary files that writers killed in the middle of a replacement left beside
// `path`. Only safe while no one else can be writing `path`.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& path);

// Writes all of `bytes` to the open file; 0 or the errno of the write that failed.
int WriteAll(int file, std::string_view bytes);

// The mode a new document of the user's gets: readable and writable as the user's umask allows.
mode_t DocumentMode();

}  // namespace platform::os
