// Pushes a frame's pixels out of every cache, as the 25 ms between two frames does on a busy phone.
#include "cache_eviction.h"

#include <unistd.h>

#include <algorithm>

namespace program_bench {
namespace {

constexpr std::size_t kCacheLine = 64;
// Larger than the last-level cache of the machines the figures come from (32 MB).
constexpr std::size_t kLeastBytes = 64u << 20;

std::size_t LargestCacheBytes() {
  long largest = 0;
  for (int name : {_SC_LEVEL1_DCACHE_SIZE, _SC_LEVEL2_CACHE_SIZE, _SC_LEVEL3_CACHE_SIZE, _SC_LEVEL4_CACHE_SIZE})
    largest = std::max(largest, sysconf(name));
  return static_cast<std::size_t>(largest);
}

}  // namespace

CacheEviction::CacheEviction() : buffer_(std::max(kLeastBytes, 2 * LargestCacheBytes())) {}

void CacheEviction::Evict() {
  ++round_;
  for (std::size_t at = 0; at < buffer_.size(); at += kCacheLine) buffer_[at] = round_;
  asm volatile("" : : "r"(buffer_.data()) : "memory");
}

}  // namespace program_bench
