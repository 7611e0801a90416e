// Window handles that are unique across the processes of a device, and even.
#include "user/processes/window_handle.h"

#include <unistd.h>

#include <atomic>
#include <random>

namespace platform::user {
namespace {

// Field layout of a handle: each part is masked to its width before being shifted, so that no part
// can spill into its neighbour.
constexpr int kSaltShift = 54;
constexpr int kProcessShift = 32;
constexpr std::uint64_t kSaltMask = 0x1FF;
constexpr std::uint64_t kProcessMask = 0x3FFFFF;
constexpr std::uint64_t kCounterMask = 0x7FFFFFFF;

std::uint64_t Value(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

unsigned ProcessSalt() {
  // A child made by fork() gets a new salt of its own once its process id differs.
  static std::atomic<pid_t> saltedFor{0};
  static std::atomic<unsigned> salt{0};
  const pid_t self = getpid();
  if (saltedFor.load() != self) {
    std::random_device entropy;
    // The remainder is 0..510, so the salt is 1..511: it fits the nine bits of kSaltMask and is
    // never 0.
    salt = 1 + entropy() % kSaltMask;
    saltedFor = self;
  }
  return salt;
}

}  // namespace

HandleOrigin OwnOrigin() { return {getpid(), ProcessSalt()}; }

HWND NewWindowHandle() {
  static std::atomic<std::uint64_t> counter{0};
  const HandleOrigin origin = OwnOrigin();
  std::uint64_t serial = ++counter & kCounterMask;
  // The masked counter comes round to 0 after 0x7FFFFFFF handles; that value is skipped, so
  // serials run from 1 to 0x7FFFFFFF.
  if (serial == 0) serial = ++counter & kCounterMask;
  // Salt 3, process id 5 and serial 1 give 0x00C0000500000002. Shifting the serial by one is what
  // keeps bit 0 clear for the pop-up flag.
  const std::uint64_t value = (static_cast<std::uint64_t>(origin.salt) << kSaltShift) |
                              ((static_cast<std::uint64_t>(origin.processId) & kProcessMask) << kProcessShift) |
                              (serial << 1);
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

HWND PlainHandle(HWND window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(Value(window) & ~std::uint64_t{1}));
}

HandleOrigin OriginOf(HWND window) {
  const std::uint64_t value = Value(window);
  return {static_cast<pid_t>((value >> kProcessShift) & kProcessMask),
          static_cast<unsigned>((value >> kSaltShift) & kSaltMask)};
}

bool IsOwnHandle(HWND window) {
  const HandleOrigin origin = OriginOf(window), own = OwnOrigin();
  // OriginOf shifts bit 0 out, so a handle with the pop-up bit set gets the same answer as the
  // plain one.
  return window != nullptr && origin.processId == own.processId && origin.salt == own.salt;
}

}  // namespace platform::user
