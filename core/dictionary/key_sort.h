// Stable sorting of many fixed-width byte keys (sort keys padded with zero bytes to one width),
// and running two pieces of work at once on this machine's two cores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace selin {

struct FreeMemory {
  void operator()(void* p) const { std::free(p); }
};
// An array of n plain values (not initialised) in memory that the system is asked to back with
// huge pages: filling a large array then costs one page fault per 2 MiB instead of per 4 KiB.
template <class T>
using LargeArray = std::unique_ptr<T[], FreeMemory>;
void* allocateLarge(size_t bytes);  // throws std::bad_alloc
template <class T>
LargeArray<T> makeLargeArray(size_t n) {
  return LargeArray<T>(static_cast<T*>(allocateLarge(n * sizeof(T))));
}

// Runs `first` here and `second` on a second thread, and returns when both are done. A thread
// that cannot be started leaves `second` to this one; an exception of either is passed on.
void runOnTwoThreads(const std::function<void()>& first, const std::function<void()>& second);

// The order of `n` keys of `width` bytes each at `keys` (width a multiple of 8): the key
// numbers sorted by memcmp of their keys, equal keys in their order. An MSD radix sort on the
// key bytes, the next eight bytes of every key held beside its number; with `twoThreads` the
// key ranges are shared between two threads. Throws std::bad_alloc.
std::vector<uint32_t> sortedKeyOrder(const uint8_t* keys, size_t n, size_t width, bool twoThreads);

}  // namespace selin
