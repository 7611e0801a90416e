// Replaces the global operator new of the test program so that allocation sizes can be observed.
#include "allocation_watch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// While an AllocationWatch is open, operator new raises a shared maximum to the largest size
// requested; opening a watch resets that maximum and closing it stops the recording. Both
// variables serve the whole program, so a second watch opened inside the first would wipe its
// record.
std::atomic<bool> watching{false};
std::atomic<std::size_t> largestRequest{0};

void* Allocate(std::size_t size) {
  if (watching.load(std::memory_order_relaxed)) {
    std::size_t seen = largestRequest.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen`, so the loop ends once another thread has stored a size at
    // least as large.
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
    }
  }
  // malloc may answer a size of 0 with null, which would be taken for exhausted memory here.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace images_test {

AllocationWatch::AllocationWatch() {
  largestRequest = 0;
  watching = true;
}

AllocationWatch::~AllocationWatch() { watching = false; }

std::size_t AllocationWatch::largest() const { return largestRequest.load(); }

}  // namespace images_test
