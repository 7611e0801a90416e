// An event kernel object: its state lives in words every process of the device maps, and a
// named one exists while some process holds a handle to it.
#include "kernel/event_object.h"

#include <unistd.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "device/device.h"
#include "os/file_lock.h"
#include "os/utf.h"
#include "platform/errors.h"

namespace platform::kernel {
namespace {

// The words of an event. Waiters sleep on the generation, which every set and pulse changes; a
// pulse records the generation it released so that only those already waiting take it.
enum Word : std::size_t { Signalled, Generation, PulsedGeneration, ManualReset, WordCount };

constexpr std::size_t kLongestFileName = 200;

// Every process that opens or closes a named event does it under this lock, so whether holders
// remain is decided while no one else comes or goes.
std::optional<os::FileLock> LockEventNames(int folder) {
  return os::FileLock::Acquire(folder, "names.lock", os::FileLock::Mode::Exclusive);
}

bool PulseReaches(std::uint32_t pulsed, std::uint32_t waitStart) {
  return pulsed != 0 && static_cast<std::int32_t>(pulsed - waitStart) > 0;
}

// The file of the device's event `name` in the events folder of its run-time folder (names are
// kept apart byte for byte), or nothing for a name too long to be a file name.
std::optional<std::string> EventFile(std::u16string_view name) {
  static const char digits[] = "0123456789ABCDEF";
  std::string fileName = "event-";
  for (unsigned char c : os::ToUtf8(name)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    if (plain) {
      fileName += static_cast<char>(c);
    } else {
      fileName += '%';
      fileName += digits[c >> 4];
      fileName += digits[c & 0xF];
    }
  }
  if (fileName.size() > kLongestFileName) return std::nullopt;
  return fileName;
}

}  // namespace

EventObject::Opened EventObject::Open(std::u16string_view name, bool manualReset, bool initialState,
                                      DWORD& error) {
  Opened opened;
  if (name.empty()) {
    auto words = os::SharedWords::Anonymous(WordCount);
    if (!words) {
      error = ERROR_NOT_ENOUGH_MEMORY;
      return opened;
    }
    words->Word(Signalled).store(initialState ? 1 : 0);
    words->Word(ManualReset).store(manualReset ? 1 : 0);
    opened.event.reset(new EventObject(std::move(*words), os::Descriptor(), {}));
    return opened;
  }
  const std::optional<std::string> file = EventFile(name);
  if (!file) {
    error = ERROR_INVALID_NAME;
    return opened;
  }
  os::Descriptor folder;
  try {
    folder = device::OpenRuntimeFolder("events");
  } catch (const std::runtime_error&) {
    error = ERROR_ACCESS_DENIED;
    return opened;
  }
  auto namesLock = LockEventNames(folder.get());
  auto words = namesLock ? os::SharedWords::OpenFile(folder.get(), *file, WordCount) : std::nullopt;
  if (!words) {
    error = ERROR_ACCESS_DENIED;
    return opened;
  }
  // Holders keep a shared lock on the file; an exclusive one succeeds only when none is left,
  // which is when the name is free and the event is made anew.
  const int fd = words->FileDescriptor();
  opened.alreadyExisted = !os::LockOpenFile(fd, os::FileLock::Mode::Exclusive, false);
  if (!opened.alreadyExisted) {
    words->Word(Signalled).store(initialState ? 1 : 0);
    words->Word(PulsedGeneration).store(0);
    words->Word(ManualReset).store(manualReset ? 1 : 0);
  }
  if (!os::LockOpenFile(fd, os::FileLock::Mode::Shared, true)) {
    error = ERROR_ACCESS_DENIED;
    return opened;
  }
  opened.event.reset(new EventObject(std::move(*words), std::move(folder), *file));
  return opened;
}

EventObject::~EventObject() {
  if (file_.empty()) return;
  auto namesLock = LockEventNames(folder_.get());
  // Under the names lock: the last holder takes the file away with the event.
  if (namesLock && os::LockOpenFile(words_.FileDescriptor(), os::FileLock::Mode::Exclusive, false))
    unlinkat(folder_.get(), file_.c_str(), 0);
}

void EventObject::Set() {
  words_.Word(Signalled).store(1);
  words_.Word(Generation).fetch_add(1);
  os::WakeAll(words_.Address(Generation));
}

void EventObject::Reset() { words_.Word(Signalled).store(0); }

void EventObject::Pulse() {
  // Recorded before the generation moves, so a waiter that sees the new generation sees it too.
  std::uint32_t pulsed = words_.Word(Generation).load() + 1;
  if (pulsed == 0) pulsed = 1;
  words_.Word(Signalled).store(0);
  words_.Word(PulsedGeneration).store(pulsed);
  words_.Word(Generation).fetch_add(1);
  os::WakeAll(words_.Address(Generation));
}

bool EventObject::Wait(const os::Deadline& deadline) {
  const bool manualReset = words_.Word(ManualReset).load() != 0;
  const std::uint32_t start = words_.Word(Generation).load();
  for (;;) {
    const std::uint32_t generation = words_.Word(Generation).load();
    std::uint32_t pulsed = words_.Word(PulsedGeneration).load();
    if (manualReset) {
      if (words_.Word(Signalled).load() != 0 || PulseReaches(pulsed, start)) return true;
    } else {
      std::uint32_t set = 1;
      if (words_.Word(Signalled).compare_exchange_strong(set, 0)) return true;
      if (PulseReaches(pulsed, start) && words_.Word(PulsedGeneration).compare_exchange_strong(pulsed, 0))
        return true;
    }
    if (!os::SleepWhileEqual(words_.Address(Generation), generation, deadline)) return false;
  }
}

}  // namespace platform::kernel
