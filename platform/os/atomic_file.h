// Files that appear whole or not at all, even on a full disk or when the writer is killed: each
// new version is written and flushed beside the old one, then renamed into its place.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "os/file_identity.h"

namespace platform::os {

// Fills a new file through its descriptor: 0, or the errno of the write that failed.
using FileFiller = std::function<int(int file)>;

// A new version of `name` in the folder open as `folder`, written and flushed under a name no one
// can foresee (".NAME.tmp-" and sixteen hexadecimal digits, made with O_EXCL and O_NOFOLLOW, so
// nothing planted there is written through), until it is put in the name's place. The file gets
// `mode` whatever the umask. Gone again when dropped before that. The folder must stay open
// while this lives.
class ReplacementFile {
 public:
  ReplacementFile(int folder, const std::string& name, mode_t mode, const FileFiller& fill);
  ReplacementFile(int folder, const std::string& name, std::string_view bytes, mode_t mode);
  ~ReplacementFile();
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ReplacementFile& operator=(ReplacementFile&&) = delete;

  // 0 when the new version is written and flushed, else the errno of the step that failed.
  int error() const { return error_; }

  // Renames the new version over `name` (replacing a link there, never writing through it) and
  // flushes the folder. With `replace` false a file that stands at `name` already is kept and the
  // new version dropped. Returns 0, or the errno of the rename, in which case `name` is as it
  // was. `written` gets the identity of the file now at `name` when it is the new one.
  int PutInPlace(bool replace = true, FileIdentity* written = nullptr);

 private:
  int folder_ = -1;
  std::string name_;
  std::string temporary_;
  FileIdentity identity_;
  int error_ = 0;
};

// Both steps at once, in the folder open as `folder`. Returns 0, or the errno of the step that
// failed, in which case `name` is as it was and the temporary file is gone.
int PlaceWholeFile(int folder, const std::string& name, std::string_view bytes, mode_t mode, bool replace = true);

// The same for a file the user named by its path: the folder holding it is opened (following the
// links the user put on the way) and the file replaced in it.
int ReplaceFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                FileIdentity* written = nullptr);

// Removes the temporary files that writers of `name` killed in the middle of a replacement left
// in the folder open as `folder`, and nothing else. Only safe while no one else can be writing
// `name`.
void RemoveUnfinishedFiles(int folder, const std::string& name);

// Writes all of `bytes` to the open file; 0 or the errno of the write that failed.
int WriteAll(int file, std::string_view bytes);

// Sixteen hexadecimal digits from the system's entropy, for names others cannot foresee.
std::string UnpredictableSuffix();

// Whether `text` has the form UnpredictableSuffix gives.
bool IsUnpredictableSuffix(std::string_view text);

// The mode a new document of the user's gets: readable and writable as the user's umask allows.
mode_t DocumentMode();

}  // namespace platform::os
