// Stable sorting of many fixed-width byte keys (sort keys padded with zero bytes to one width).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/two_threads.h"

namespace selin {

// The order of `n` keys of `width` bytes each at `keys` (width a multiple of 8): the key
// numbers sorted by memcmp of their keys, equal keys in their order. An MSD radix sort on the
// key bytes, the next eight bytes of every key held beside its number; with `twoThreads` the
// key ranges are shared between two threads. Throws std::bad_alloc.
std::vector<uint32_t> sortedKeyOrder(const uint8_t* keys, size_t n, size_t width, bool twoThreads);

}  // namespace selin
