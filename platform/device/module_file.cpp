// Which file of the device's Windows/ folder a module name means, and which names are refused.
#include "device/module_file.h"

#include <fcntl.h>

#include "device/trusted_folder.h"
#include "os/folder_names.h"
#include "os/utf.h"

namespace platform::device {
namespace {

// Turns a module name into a bare file name and finds that file in an open folder. ModuleFileName
// only screens and completes the text; OpenFileInFolder does the lookup through SameFileName,
// which folds A to Z and leaves other characters alone.
char16_t FoldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

bool SameFileName(std::u16string_view first, std::u16string_view second) {
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i)
    if (FoldCase(first[i]) != FoldCase(second[i])) return false;
  return true;
}

std::optional<std::u16string> ModuleFileName(std::u16string_view name) {
  if (name.empty() || name.find_first_of(u"/\\:") != std::u16string_view::npos ||
      name.find(u"..") != std::u16string_view::npos || name == u".")
    return std::nullopt;
  std::u16string fileName(name);
  // Any dot counts as an extension: "htcapi" becomes "htcapi.dll", while "HTCSensorService.exe"
  // stays.
  if (fileName.find(u'.') == std::u16string::npos) fileName += u".dll";
  return fileName;
}

std::optional<OpenedFile> OpenFileInFolder(int folder, std::u16string_view fileName) {
  for (const auto& name : os::NamesInFolder(folder)) {
    if (!SameFileName(os::ToUtf16(name), fileName)) continue;
    os::Descriptor file(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file && IsTrustedFile(file.get())) return OpenedFile{name, std::move(file)};
  }
  return std::nullopt;
}

}  // namespace platform::device
