// The device's directory of top-level windows, shared by its processes.
#include "user/processes/window_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>

#include "device/device.h"
#include "os/atomic_file.h"
#include "os/descriptor.h"
#include "os/folder_names.h"
#include "os/private_file.h"
#include "os/utf.h"
#include "user/processes/process_channel.h"
#include "user/processes/process_identity.h"
#include "user/processes/start_up_lock.h"
#include "user/processes/window_handle.h"

namespace platform::user {
namespace {


// Our own bound on a record: ample for a class name of the real system's longest, 256
// characters, and a title of two thousand; a window whose record would be larger is not
// published, and a larger file is not read.
constexpr std::size_t kLargestRecord = 16 * 1024;

// Where a window of this process is recorded: the folder's handle and the record's name there.
struct OwnRecord {
  std::shared_ptr<os::Descriptor> folder;
  std::string name;
};

std::mutex directoryMutex;
// Where each window of this process is recorded. Kept, never looked up again, so that taking a
// record out makes no folder anew when the device has gone meanwhile. Never destroyed: the exit
// handler that empties it may run after static objects are gone.
std::map<HWND, OwnRecord>& OwnRecords() {
  static auto* records = new std::map<HWND, OwnRecord>;
  return *records;
}

os::Descriptor DirectoryFolder() { return device::OpenRuntimeFolder("windows"); }

std::string HandleText(HWND window) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
  return text;
}

constexpr std::string_view kRecordEnding = ".window";

std::string RecordName(HWND window) { return HandleText(window) + std::string(kRecordEnding); }

// One field a line: backslashes and line breaks are escaped.
std::string Escaped(const std::u16string& text) {
  std::string escaped;
  for (char c : os::ToUtf8(text)) {
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::u16string Unescaped(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      plain += text[i + 1] == 'n' ? '\n' : text[i + 1];
      ++i;
    } else {
      plain += text[i];
    }
  }
  return os::ToUtf16(plain);
}

struct Record {
  PublishedWindow window;
  std::uint64_t startTime = 0;
};

std::optional<Record> ReadRecord(int folder, const std::string& name) {
  // Anyone of the user can put a FIFO, a link to /dev/zero or a huge file in the folder.
  const auto text = os::ReadPrivateFile(folder, name, kLargestRecord);
  if (!text) return std::nullopt;
  std::istringstream file(*text);
  std::string handleLine, processLine, classLine, titleLine;
  if (!std::getline(file, handleLine) || !std::getline(file, processLine) || !std::getline(file, classLine) ||
      !std::getline(file, titleLine))
    return std::nullopt;
  if (handleLine.rfind("handle ", 0) != 0 || processLine.rfind("process ", 0) != 0 ||
      classLine.rfind("class ", 0) != 0 || titleLine.rfind("title ", 0) != 0)
    return std::nullopt;
  Record record;
  std::uintptr_t handle = 0;
  std::istringstream handleField(handleLine.substr(7));
  std::istringstream processFields(processLine.substr(8));
  if (!(handleField >> std::hex >> handle) || !(processFields >> record.window.processId >> record.startTime))
    return std::nullopt;
  record.window.handle = reinterpret_cast<HWND>(handle);
  record.window.className = Unescaped(classLine.substr(6));
  record.window.title = Unescaped(titleLine.substr(6));
  return record;
}

bool WriteRecord(int folder, HWND window, const std::u16string& className, const std::u16string& title) {
  const auto startTime = ProcessStartTime(getpid());
  if (!startTime) return false;
  std::ostringstream text;
  text << "handle " << HandleText(window) << "\nprocess " << getpid() << ' ' << *startTime << "\nclass "
       << Escaped(className) << "\ntitle " << Escaped(title) << '\n';
  const std::string bytes = text.str();
  if (bytes.size() > kLargestRecord) return false;
  // The record's name is this window's own: what a writer of it killed midway left is ours to clear.
  os::RemoveUnfinishedFiles(folder, RecordName(window));
  return os::PlaceWholeFile(folder, RecordName(window), bytes, 0600) == 0;
}

// A record is believed only while the process that wrote it runs and the handle is its own.
bool IsLive(const Record& record) {
  return OriginOf(record.window.handle).processId == record.window.processId &&
         IsSameProcessRunning(record.window.processId, record.startTime);
}

void ReportOnce(const std::string& problem) {
  static std::once_flag reported;
  std::call_once(reported, [&] {
    std::cerr << "window directory: " << problem << "; other processes will not see this one's windows"
              << std::endl;
  });
}

}  // namespace

void PublishWindow(HWND window, const std::u16string& className, const std::u16string& title) {
  try {
    auto folder = std::make_shared<os::Descriptor>(DirectoryFolder());
    OpenChannel();
    if (!WriteRecord(folder->get(), window, className, title)) {
      ReportOnce("cannot write a record in " + (device::RuntimeFolder() / "windows").string());
      return;
    }
    {
      std::lock_guard lock(directoryMutex);
      OwnRecords()[window] = OwnRecord{std::move(folder), RecordName(window)};
    }
    EndStartUp();
  } catch (const std::exception& error) {
    ReportOnce(error.what());
  }
}

void WithdrawWindow(HWND window) {
  std::lock_guard lock(directoryMutex);
  const auto record = OwnRecords().find(window);
  if (record == OwnRecords().end()) return;
  unlinkat(record->second.folder->get(), record->second.name.c_str(), 0);
  OwnRecords().erase(record);
}

void LeaveWindowDirectory() {
  {
    std::lock_guard lock(directoryMutex);
    for (const auto& [window, record] : OwnRecords()) unlinkat(record.folder->get(), record.name.c_str(), 0);
    OwnRecords().clear();
  }
  CloseChannel();
}

std::vector<PublishedWindow> PublishedWindows() {
  std::vector<PublishedWindow> windows;
  RemoveChannelsOfEndedProcesses();
  try {
    const os::Descriptor folder = DirectoryFolder();
    for (const std::string& name : os::NamesInFolder(folder.get())) {
      if (!name.ends_with(kRecordEnding)) continue;
      const auto record = ReadRecord(folder.get(), name);
      if (!record) continue;
      if (!IsLive(*record)) {
        unlinkat(folder.get(), name.c_str(), 0);
        continue;
      }
      windows.push_back(record->window);
    }
  } catch (const std::exception& error) {
    ReportOnce(error.what());
  }
  return windows;
}

bool IsPublishedWindow(HWND window) {
  try {
    const auto record = ReadRecord(DirectoryFolder().get(), RecordName(window));
    return record && record->window.handle == window && IsLive(*record);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace platform::user
