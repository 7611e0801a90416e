// Records the largest single allocation made while a watch is open, to show what a decoder reserved.
#pragma once

#include <cstddef>

namespace images_test {

class AllocationWatch {
 public:
  AllocationWatch();
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  std::size_t largest() const;
};

}  // namespace images_test
