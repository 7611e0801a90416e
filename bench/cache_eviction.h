// Pushes a frame's pixels out of every cache, as the 25 ms between two frames does on a busy phone.
#pragma once

#include <cstddef>
#include <vector>

namespace program_bench {

// Writes one byte in every cache line of a buffer twice the size of the largest cache, so that
// whatever the next step reads comes from memory. Writing rather than reading leaves the lines
// dirty, so the caches must also spend the write-backs, as after another program's work.
class CacheEviction {
 public:
  CacheEviction();
  void Evict();

 private:
  std::vector<unsigned char> buffer_;
  unsigned char round_ = 0;
};

}  // namespace program_bench
