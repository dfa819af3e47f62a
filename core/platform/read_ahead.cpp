/*
 * Fills ReadAhead's single block, starting at the offset or, going backward, earlier.
 */
#include "platform/read_ahead.h"

#include <algorithm>

namespace selin {

bool ReadAhead::fill(const DataFile& file, int64_t fileSize, int64_t offset, size_t need,
                     bool backward) {
  drop();
  if (offset < 0 || offset >= fileSize) return false;
  int64_t start = offset;
  // With block 4096, room 512, offset 10000 and need 100, start is 10000 + 612 - 4096 = 6516,
  // never below 0.
  if (backward) start = std::max<int64_t>(0, offset + int64_t(need + room_) - int64_t(blockSize_));
  block_.resize(blockSize_);
  ++fills_;
  length_ = file.readAt(start, block_.data(),
                        size_t(std::min<int64_t>(int64_t(blockSize_), fileSize - start)));
  start_ = start;
  return holds(offset);
}

}  // namespace selin
