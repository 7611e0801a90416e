// Window handles in the page: 32 bits, so a tab's salt (bits 24..30) and a counter (bits 1..23)
// are all a handle holds; the page is one process, and the salt tells its handles from those of
// another tab of the same browser. Bit 0 stays clear for the program's pop-up bit.
#include <unistd.h>

#include <cstdint>
#include <random>

#include "user/processes/window_handle.h"

namespace platform::user {
namespace {

constexpr int kSaltShift = 24;
constexpr std::uint32_t kSaltMask = 0x7F;
constexpr std::uint32_t kCounterMask = 0x7FFFFF;

std::uint32_t Value(HWND window) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)); }

unsigned TabSalt() {
  static const unsigned salt = 1 + std::random_device()() % kSaltMask;
  return salt;
}

}  // namespace

HandleOrigin OwnOrigin() { return {getpid(), TabSalt()}; }

HWND NewWindowHandle() {
  static std::uint32_t counter = 0;
  std::uint32_t serial = ++counter & kCounterMask;
  if (serial == 0) serial = ++counter & kCounterMask;
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>((TabSalt() << kSaltShift) | (serial << 1)));
}

HWND PlainHandle(HWND window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(Value(window) & ~1u)); }

HandleOrigin OriginOf(HWND window) {
  const unsigned salt = (Value(window) >> kSaltShift) & kSaltMask;
  return {salt == TabSalt() ? getpid() : 0, salt};
}

bool IsOwnHandle(HWND window) { return window != nullptr && OriginOf(window).salt == TabSalt(); }

}  // namespace platform::user
