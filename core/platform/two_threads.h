// Large arrays and work shared between this machine's two cores: the sorts and the importers
// use both.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>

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

// Runs work(from, to) over [0, n): the two halves on two threads when `twoThreads` is set,
// otherwise the whole range here.
template <class Work>
void runOnHalves(size_t n, bool twoThreads, const Work& work) {
  if (!twoThreads) return work(size_t(0), n);
  runOnTwoThreads([&] { work(size_t(0), n / 2); }, [&] { work(n / 2, n); });
}

}  // namespace selin
