#include "dictionary/key_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>

namespace selin {
namespace {

// The radix sort against a stable sort by memcmp, on one and on two threads: keys over a few
// byte values (many equal keys, long equal runs), over every byte value, and equal keys only.
TEST(KeySort, GivesTheOrderOfAStableSortByBytes) {
  struct Case {
    size_t n, width;
    unsigned values;  // byte values 0 .. values-1
    size_t zeroTail;  // at least this many zero bytes end every key
  };
  const Case cases[] = {{5000, 8, 2, 0},   {70000, 24, 2, 4},  {70000, 32, 256, 0},
                        {70000, 24, 1, 0}, {33, 40, 2, 10},    {1, 8, 256, 0},
                        {0, 8, 256, 0},    {100000, 8, 256, 7}};
  std::mt19937 rng(11);
  for (const Case& c : cases) {
    std::vector<uint8_t> keys(c.n * c.width);
    for (size_t i = 0; i < c.n; ++i)
      for (size_t k = 0; k + c.zeroTail < c.width; ++k)
        keys[i * c.width + k] = uint8_t(rng() % c.values);
    std::vector<uint32_t> expected(c.n);
    for (size_t i = 0; i < c.n; ++i) expected[i] = uint32_t(i);
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
      return std::memcmp(&keys[a * c.width], &keys[b * c.width], c.width) < 0;
    });
    for (bool twoThreads : {false, true})
      EXPECT_EQ(sortedKeyOrder(keys.data(), c.n, c.width, twoThreads), expected)
          << "case " << (&c - cases) << (twoThreads ? " on two threads" : "");
  }
}

TEST(KeySort, TwoThreadsPassOnAFailureAfterBothEnd) {
  bool firstRan = false;
  EXPECT_THROW(runOnTwoThreads([&] { firstRan = true; }, [] { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_TRUE(firstRan);
}

}  // namespace
}  // namespace selin
