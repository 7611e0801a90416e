// The phone's motion sensor as the processes of a device share it.
#include "device/motion_sensor.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "device/device.h"

namespace platform::device {
namespace {

// Keeps two counts in words shared between processes: tilts made and tilts reported. TiltPhone
// raises the first and wakes its sleepers; a reporter returns from WaitForTilt and calls
// ReportTilts, which lets TiltPhone finish.
enum Word : std::size_t { Tilts, Reported, WordCount };

std::optional<os::SharedWords> SensorWords() {
  try {
    return os::SharedWords::OpenFile(OpenRuntimeFolder().get(), "motion-sensor", WordCount);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "trellin: the motion sensor cannot be reached: %s\n", error.what());
    return std::nullopt;
  }
}

bool Reaches(std::uint32_t count, std::uint32_t target) {
  // The signed difference survives wraparound: count 1 against target 0xFFFFFFFF gives 2, so it is
  // reached.
  return static_cast<std::int32_t>(count - target) >= 0;
}

}  // namespace

bool TiltPhone(std::chrono::milliseconds patience) {
  auto words = SensorWords();
  if (!words) return false;
  // fetch_add returns the old count, so adding 1 gives this call's own tilt number, even with
  // several callers at once.
  const std::uint32_t tilt = words->Word(Tilts).fetch_add(1) + 1;
  os::WakeAll(words->Address(Tilts));
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const std::uint32_t reported = words->Word(Reported).load();
    if (Reaches(reported, tilt)) return true;
    if (!os::SleepWhileEqual(words->Address(Reported), reported, deadline)) return false;
  }
}

std::uint32_t TiltCount() {
  auto words = SensorWords();
  return words ? words->Word(Tilts).load() : 0;
}

std::uint32_t WaitForTilt(std::uint32_t seen, const os::Deadline& deadline) {
  auto words = SensorWords();
  if (!words) return seen;
  for (;;) {
    const std::uint32_t tilts = words->Word(Tilts).load();
    // At the deadline the count comes back unchanged, so a result equal to `seen` means no new
    // tilt.
    if (tilts != seen || !os::SleepWhileEqual(words->Address(Tilts), tilts, deadline)) return tilts;
  }
}

void ReportTilts(std::uint32_t count) {
  auto words = SensorWords();
  if (!words) return;
  // Stored before the wake, or a woken TiltPhone could read the old count and sleep again.
  words->Word(Reported).store(count);
  os::WakeAll(words->Address(Reported));
}

}  // namespace platform::device
