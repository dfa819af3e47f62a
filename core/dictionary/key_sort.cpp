#include "dictionary/key_sort.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

namespace selin {

namespace {

// A key number with eight bytes of its key, from the eight-byte block its range is sorted in,
// as a big-endian number: comparing chunks compares those bytes. Packed to 12 bytes: the sort
// moves every item a few times, and the two arrays of items are fresh memory to the system.
struct [[gnu::packed]] Item {
  uint64_t chunk;
  uint32_t index;
};
static_assert(sizeof(Item) == 12);

// Ranges of at most this many items are sorted by insertion.
constexpr size_t kSmallRange = 32;

// The items live in two arrays of n: each distribution moves a range from one to the same
// place in the other, and a sorted range ends in the first.
class KeySorter {
 public:
  KeySorter(const uint8_t* keys, size_t width, size_t n)
      : keys_(keys), width_(width), buffer_{makeLargeArray<Item>(n), makeLargeArray<Item>(n)} {}

  uint64_t chunkAt(uint32_t index, size_t block) const {
    uint64_t v;
    std::memcpy(&v, keys_ + size_t(index) * width_ + block, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
  }

  Item* items() { return buffer_[0].get(); }

  // Sorts the range of n items from `start` in buffer `b`, whose keys share their first
  // `depth` bytes, into buffer 0.
  void sort(size_t start, size_t n, size_t depth, int b) {
    Item* a = buffer_[b].get() + start;
    if (n > kSmallRange) {
      std::array<size_t, 256> count;
      if (distribute(start, n, depth, b, count)) {
        for (size_t c : count) {
          if (c > 0) sort(start, c, depth + 1, 1 - b);
          start += c;
        }
        return;
      }
    } else if (n > 1) {
      insertionSort(a, n, depth);
    }
    if (b != 0) std::memcpy(buffer_[0].get() + start, a, n * sizeof(Item));
  }

  // Moves the n items from `start` in buffer `b`, whose keys share `depth` bytes, into the
  // other buffer in the order of their first byte that differs, which `depth` is moved to, and
  // counts the items of each of its values. False when the keys are equal to their end (the
  // range is sorted where it is: equal keys keep their order).
  // With `twoThreads` the two halves of the range are counted and moved at once, the first
  // half's items of each value placed before the second half's, as one pass places them.
  bool distribute(size_t start, size_t n, size_t& depth, int b, std::array<size_t, 256>& count,
                  bool twoThreads = false) {
    Item* a = buffer_[b].get() + start;
    const size_t half = twoThreads ? n / 2 : n;
    for (;; ++depth) {
      if (depth >= width_) return false;
      if (depth % 8 == 0 && depth > 0) reload(a, n, depth);
      const unsigned shift = unsigned(56 - 8 * (depth % 8));
      auto byteOf = [shift](const Item& it) { return size_t(it.chunk >> shift) & 0xFF; };
      auto countPart = [&](size_t from, size_t to, std::array<size_t, 256>& into) {
        into.fill(0);
        for (size_t i = from; i < to; ++i) ++into[byteOf(a[i])];
      };
      std::array<size_t, 256> second;  // the second half's counts, on two threads
      if (half < n) {
        runOnTwoThreads([&] { countPart(0, half, count); }, [&] { countPart(half, n, second); });
        for (size_t v = 0; v < 256; ++v) count[v] += second[v];
      } else {
        countPart(0, n, count);
      }
      if (count[byteOf(*a)] == n) {
        // Keys equal through the rest of the block skip it at once.
        if (std::all_of(a + 1, a + n, [&](const Item& it) { return it.chunk == a->chunk; }))
          depth |= 7;
        continue;
      }
      std::array<size_t, 256> at;
      size_t sum = 0;
      for (size_t v = 0; v < 256; ++v) {
        at[v] = sum;
        sum += count[v];
      }
      Item* out = buffer_[1 - b].get() + start;
      auto move = [&](size_t from, size_t to, std::array<size_t, 256>& place) {
        for (size_t i = from; i < to; ++i) out[place[byteOf(a[i])]++] = a[i];
      };
      if (half < n) {
        std::array<size_t, 256> atSecond;
        for (size_t v = 0; v < 256; ++v) atSecond[v] = at[v] + count[v] - second[v];
        runOnTwoThreads([&] { move(0, half, at); }, [&] { move(half, n, atSecond); });
      } else {
        move(0, n, at);
      }
      return true;
    }
  }

 private:
  void reload(Item* a, size_t n, size_t block) const {
    for (size_t i = 0; i < n; ++i) a[i].chunk = chunkAt(a[i].index, block);
  }

  // Stable: the items of a range (two at least) are in key number order until they are sorted.
  void insertionSort(Item* a, size_t n, size_t depth) const {
    // Blocks all the keys share are passed over first, so that the chunks mostly decide.
    for (size_t block = depth / 8 * 8; block < width_; block += 8) {
      if (block > 0 && block >= depth) reload(a, n, block);
      if (std::all_of(a + 1, a + n, [&](const Item& it) { return it.chunk == a->chunk; })) continue;
      auto less = [&](const Item& x, const Item& y) {
        if (x.chunk != y.chunk) return x.chunk < y.chunk;
        for (size_t rest = block + 8; rest < width_; rest += 8) {
          const uint64_t cx = chunkAt(x.index, rest), cy = chunkAt(y.index, rest);
          if (cx != cy) return cx < cy;
        }
        return false;
      };
      for (size_t i = 1; i < n; ++i) {
        Item v = a[i];
        size_t j = i;
        for (; j > 0 && less(v, a[j - 1]); --j) a[j] = a[j - 1];
        a[j] = v;
      }
      return;
    }
  }

  const uint8_t* keys_;
  size_t width_;
  LargeArray<Item> buffer_[2];
};

}  // namespace

std::vector<uint32_t> sortedKeyOrder(const uint8_t* keys, size_t n, size_t width, bool twoThreads) {
  KeySorter sorter(keys, width, n);
  Item* items = sorter.items();
  runOnHalves(n, twoThreads, [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) items[i] = {sorter.chunkAt(uint32_t(i), 0), uint32_t(i)};
  });
  if (!twoThreads) {
    sorter.sort(0, n, 0, 0);
  } else {
    // The keys are distributed by their first differing bytes until no range holds more than
    // a quarter of them; the ranges, largest first, go to whichever thread is free.
    struct Range {
      size_t start, count, depth;
      int buffer;
    };
    std::vector<Range> ranges{{0, n, 0, 0}};
    for (;;) {
      auto big = std::max_element(ranges.begin(), ranges.end(),
                                  [](const Range& a, const Range& b) { return a.count < b.count; });
      if (big == ranges.end() || big->count <= std::max(n / 4, kSmallRange)) break;
      Range r = *big;
      std::array<size_t, 256> count;
      if (!sorter.distribute(r.start, r.count, r.depth, r.buffer, count, /*twoThreads=*/true))
        break;
      *big = ranges.back();
      ranges.pop_back();
      for (size_t c : count) {
        if (c > 0) ranges.push_back({r.start, c, r.depth + 1, 1 - r.buffer});
        r.start += c;
      }
    }
    std::sort(ranges.begin(), ranges.end(),
              [](const Range& a, const Range& b) { return a.count > b.count; });
    std::atomic<size_t> next{0};
    auto work = [&] {
      for (size_t k; (k = next.fetch_add(1)) < ranges.size();)
        sorter.sort(ranges[k].start, ranges[k].count, ranges[k].depth, ranges[k].buffer);
    };
    runOnTwoThreads(work, work);
  }
  std::vector<uint32_t> order(n);
  runOnHalves(n, twoThreads, [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) order[i] = items[i].index;
  });
  return order;
}

}  // namespace selin
