// One block of a file held in memory ahead of the reads, so that scans and runs of small reads
// cost memory copies, not system calls. The lexicon and book readers read through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/files.h"

namespace selin {

class ReadAhead {
 public:
  // Blocks of `blockSize` bytes; a block filled going backward keeps `backwardRoom` bytes after
  // the bytes asked for, so that reading on from there does not fill it again at once.
  ReadAhead(size_t blockSize, size_t backwardRoom) : blockSize_(blockSize), room_(backwardRoom) {}

  bool holds(int64_t offset) const { return offset >= start_ && offset < end(); }
  int64_t start() const { return start_; }
  // The offset just past the block (the block's start when it is empty).
  int64_t end() const { return start_ + int64_t(length_); }
  // The byte at `offset` in the block; the block must hold it.
  const uint8_t* at(int64_t offset) const { return block_.data() + (offset - start_); }
  size_t blockSize() const { return blockSize_; }
  uint64_t fills() const { return fills_; }

  // Fills the block from `file`, of `fileSize` bytes, so that it holds [offset, offset + need):
  // from offset on or, going backward, ending backwardRoom bytes after them. False when it does
  // not hold offset then (the file ends before it, or the read failed; the block is empty).
  bool fill(const DataFile& file, int64_t fileSize, int64_t offset, size_t need, bool backward);

  // The bytes from `offset` to the end of the block, `got` of them, filling the block when it
  // holds fewer than `need` (at most the block size) from there and does not reach the end of
  // the file; null when there are none.
  const uint8_t* view(const DataFile& file, int64_t fileSize, int64_t offset, size_t need,
                      size_t& got, bool backward = false) {
    if (offset >= start_ && offset < end()) {
      const size_t have = size_t(end() - offset);
      if (have >= need || end() >= fileSize) {
        got = have;
        return at(offset);
      }
    }
    got = 0;
    if (!fill(file, fileSize, offset, need, backward)) return nullptr;
    got = size_t(end() - offset);
    return at(offset);
  }

  // Forgets the block (the file changed).
  void drop() {
    start_ = 0;
    length_ = 0;
  }

 private:
  size_t blockSize_;
  size_t room_;
  std::vector<uint8_t> block_;
  int64_t start_ = 0;
  size_t length_ = 0;
  uint64_t fills_ = 0;
};

}  // namespace selin
