/*
 * Implements huge-page allocation for large arrays and running two tasks at once, on two threads
 * when one can be started.
 */
#include "platform/two_threads.h"

#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include <sys/mman.h>

namespace selin {

void* allocateLarge(size_t bytes) {
  constexpr size_t kHugePage = size_t(1) << 21;
  if (bytes < kHugePage) {
    // A zero-byte request asks for 1, so null always means failure.
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
  }
  // Rounds up to whole 2 MiB pages: 3 MiB becomes 4 MiB.
  const size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* p = std::aligned_alloc(kHugePage, size);
  if (!p) throw std::bad_alloc();
  ::madvise(p, size, MADV_HUGEPAGE);  // only advice: without it the pages are small
  return p;
}

void runOnTwoThreads(const std::function<void()>& first, const std::function<void()>& second) {
  std::exception_ptr failed;
  std::thread other;
  try {
    other = std::thread([&] {
      try {
        second();
      } catch (...) {
        failed = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    // Without a second thread, second runs here first and its exception propagates directly.
    second();
  }
  try {
    first();
  } catch (...) {
    // Joining before rethrowing keeps the thread from outliving what it captured.
    if (other.joinable()) other.join();
    throw;
  }
  if (other.joinable()) other.join();
  // An exception of first wins; second's is rethrown only when first succeeded.
  if (failed) std::rethrow_exception(failed);
}

}  // namespace selin
