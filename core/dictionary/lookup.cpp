#include "dictionary/lookup.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "dictionary/key_sort.h"
#include "platform/bytes.h"
#include "platform/read_ahead.h"
#include "text/hebrew.h"

namespace selin {

using namespace dict;

namespace {

// From this many records a sort is shared between two threads.
constexpr size_t kParallelSortFrom = 50000;

std::string_view fieldText(const uint8_t* p, int width) {
  const void* nul = std::memchr(p, 0, size_t(width));
  size_t n = nul ? size_t(static_cast<const uint8_t*>(nul) - p) : size_t(width);
  return {reinterpret_cast<const char*>(p), n};
}

// Records of a slot read through one 4 KiB block centred on the record asked for: the last steps
// of a binary search and the list after it fall in a block already read, so a lookup in a
// million records makes 20 reads instead of 47.
class RecordReader {
 public:
  explicit RecordReader(const DictionarySlot& slot)
      : slot_(slot), ahead_(4096, 2048), fileSize_(slot.file.size()) {}

  std::optional<WordRecord> operator()(int i) {
    const int r = slot_.recordSize();
    if (!slot_.file.isOpen() || i < 0 || slot_.latinWidth <= 0 || slot_.hebrewWidth <= 0 ||
        size_t(r) > ahead_.blockSize())
      return std::nullopt;
    ++slot_.recordsRead;
    size_t got = 0;
    const uint8_t* p = ahead_.view(slot_.file, fileSize_, int64_t(kHeaderSize) + int64_t(i) * r,
                                   size_t(r), got, true);
    if (!p || got < size_t(r)) return std::nullopt;
    return decodeRecord(p, slot_.keyWidth(), slot_.valueWidth(), i);
  }

 private:
  const DictionarySlot& slot_;
  ReadAhead ahead_;
  int64_t fileSize_;
};

int findFirstNotBefore(const DictionarySlot& slot, RecordReader& read, std::string_view storedKey) {
  const int n = slot.count;
  if (n <= 0) return 0;
  // Keys are compared by their sort keys, which order as collate does; the search key's is
  // made once.
  const CompiledSortTable table = compileSortTable(slot.order());
  const bool reverse = slot.direction == kFromHebrew;
  const std::string key = sortKey(reverse ? reversed(storedKey) : std::string(storedKey), table);
  std::string recordKey;
  // A record that cannot be read counts as not sorting before the key.
  auto before = [&](int i) {
    auto rec = read(i);
    if (!rec) return false;
    if (reverse) reverseText(rec->key);
    recordKey.clear();
    appendSortKey(rec->key, table, recordKey);
    return recordKey < key;
  };
  int low = 0, high = n - 1;
  while (high - low > 1) {
    int mid = low + (high - low) / 2;
    if (before(mid))
      low = mid;
    else
      high = mid;
  }
  for (int i = high; i >= 0; --i)
    if (before(i)) return i + 1;
  return 0;
}

}  // namespace

int compareStoredKeys(std::string_view a, std::string_view b, int direction,
                      const SortTable& order) {
  if (direction != kFromHebrew) return collate(a, b, order);
  return collate(reversed(a), reversed(b), order);
}

int compareRecords(const uint8_t* a, const uint8_t* b, int keyWidth, int direction,
                   const SortTable& order) {
  return compareStoredKeys(fieldText(a, keyWidth), fieldText(b, keyWidth), direction, order);
}

int findFirstNotBefore(const DictionarySlot& slot, std::string_view storedKey) {
  RecordReader read(slot);
  return findFirstNotBefore(slot, read, storedKey);
}

std::string lookupKey(std::string_view typed, int direction) {
  std::string key(typed.substr(0, std::min<size_t>(typed.size(), 49)));
  if (size_t nul = key.find('\0'); nul != std::string::npos) key.resize(nul);
  bool listed = std::any_of(key.begin(), key.end(), [](char c) { return uint8_t(c) > 0x20; });
  if (!listed) key = direction == kFromHebrew ? std::string(1, char(0x40)) : std::string("A");
  return key;
}

int lookupWord(WordList& list, const DictionarySlot& slot, std::string_view typedKey, Ui& ui) {
  if (!slot.usable()) {
    ui.beep();
    return 0;
  }
  const std::string key = lookupKey(typedKey, slot.direction);
  clearRows(list);
  RecordReader read(slot);
  for (int i = findFirstNotBefore(slot, read, key); i < slot.count && list.filled < kListRows;
       ++i) {
    auto rec = read(i);
    if (!rec) break;
    if (!recordMatches(*rec, list.typeFilter)) continue;
    WordListRow& row = list.rows[size_t(list.filled++)];
    row.key = std::move(rec->key);
    row.value = std::move(rec->value);
    row.type = rec->type;
    row.index = i;
  }
  return 1;
}

std::vector<uint32_t> sortedRecordOrder(const uint8_t* data, size_t n, int recordSize, int keyWidth,
                                        int direction, const SortTable& order) {
  const size_t r = size_t(recordSize);
  const CompiledSortTable table = compileSortTable(order);
  // Every key becomes its sort key once, padded with zero bytes to one width, and the sort
  // keys are sorted; a large block makes its keys in two halves at once.
  const size_t width = (sortKeyCapacity(size_t(keyWidth), table) + 7) / 8 * 8;
  LargeArray<uint8_t> keys = makeLargeArray<uint8_t>(n * width);
  auto makeKeys = [&](size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; ++i) {
      std::string_view k = fieldText(data + i * r, keyWidth);
      if (direction == kFromHebrew) {
        text.assign(k);
        reverseText(text);
        k = text;
      }
      uint8_t* key = keys.get() + i * width;
      const size_t len = writeSortKey(k, table, key);
      std::memset(key + len, 0, width - len);
    }
  };
  const bool twoThreads = n >= kParallelSortFrom;
  runOnHalves(n, twoThreads, makeKeys);
  return sortedKeyOrder(keys.get(), n, width, twoThreads);
}

void sortRecords(uint8_t* data, size_t n, int recordSize, int keyWidth, int direction,
                 const SortTable& order) {
  const size_t r = size_t(recordSize);
  if (n < 2 || r == 0) return;
  std::vector<uint32_t> sorted = sortedRecordOrder(data, n, recordSize, keyWidth, direction, order);
  // Position i takes record sorted[i]: each cycle of the permutation is followed once, its first
  // record held aside, so no second copy of the records is needed.
  std::vector<uint8_t> held(r);
  const uint32_t done = uint32_t(n);
  for (size_t i = 0; i < n; ++i) {
    if (sorted[i] == done || sorted[i] == i) continue;
    std::memcpy(held.data(), data + i * r, r);
    size_t j = i;
    for (;;) {
      const size_t k = sorted[j];
      sorted[j] = done;
      if (k == i) {
        std::memcpy(data + j * r, held.data(), r);
        break;
      }
      std::memcpy(data + j * r, data + k * r, r);
      j = k;
    }
  }
}

void sortRecordBlock(std::vector<uint8_t>& data, int recordSize, int keyWidth, int direction,
                     const SortTable& order) {
  const size_t r = size_t(recordSize);
  sortRecords(data.data(), r ? data.size() / r : 0, recordSize, keyWidth, direction, order);
}

namespace {

// Reads the n records of r bytes after the header into `records` and closes up the live ones
// at its start, `live` of them. A large file is read and closed up in two halves at once.
bool readLiveRecords(const DataFile& file, uint8_t* records, size_t n, size_t r, size_t& live) {
  auto readPart = [&](size_t from, size_t to, size_t& kept) {
    uint8_t* part = records + from * r;
    const size_t bytes = (to - from) * r;
    if (file.readAt(int64_t(kHeaderSize + from * r), part, bytes) != bytes) return false;
    kept = 0;
    for (size_t i = 0; i < to - from; ++i) {
      const uint8_t* rec = part + i * r;
      if (rec[r - 1] == kDeletedType) continue;
      if (kept != i) std::memmove(part + kept * r, rec, r);
      ++kept;
    }
    return true;
  };
  if (n < kParallelSortFrom) return readPart(0, n, live);
  const size_t half = n / 2;
  size_t kept[2] = {0, 0};
  bool read[2] = {false, false};
  runOnTwoThreads([&] { read[0] = readPart(0, half, kept[0]); },
                  [&] { read[1] = readPart(half, n, kept[1]); });
  if (!read[0] || !read[1]) return false;
  if (kept[0] < half) std::memmove(records + kept[0] * r, records + half * r, kept[1] * r);
  live = kept[0] + kept[1];
  return true;
}

// Writes the header with the given counts, then the records.
bool writeDictionary(OutFile& out, HeaderBytes header, int count, const uint8_t* records,
                     size_t bytes) {
  putHeaderInt(header, kCountOffset, count);
  putHeaderInt(header, kDeletedOffset, 0);
  return out.write(header.data(), header.size()) && (bytes == 0 || out.write(records, bytes));
}

}  // namespace

bool sortDictionaryFile(DictionarySlot& slot, Ui& ui, size_t memoryLimit) {
  if (!readyToChange(slot, ui)) return false;
  WaitCursor wait(ui);
  HeaderBytes header{};
  if (!readHeader(slot.file, header)) {
    showMessage(ui, Msg::CannotOpenTempFile, Icon::Stop);
    return false;
  }
  const size_t r = size_t(slot.recordSize());
  const size_t n = size_t(recordsInFile(slot));
  const int keyWidth = slot.keyWidth();

  LargeArray<uint8_t> data;
  std::vector<uint32_t> sorted;
  bool ok = false;
  // The records, their sort keys (at most two bytes a character, padded) and the sort's index.
  const size_t need = n * (r + 2 * size_t(keyWidth) + 8 + sizeof(uint64_t) * 5);
  if (need <= memoryLimit) {
    try {
      data = makeLargeArray<uint8_t>(n * r);
      size_t live = 0;
      if (!readLiveRecords(slot.file, data.get(), n, r, live)) {
        showMessage(ui, Msg::CannotOpenTempFile, Icon::Stop);
        return false;
      }
      sorted = sortedRecordOrder(data.get(), live, int(r), keyWidth, slot.direction, slot.order());
      ok = true;
    } catch (const std::bad_alloc&) {
      data.reset();
    }
  }
  if (ok) {
    return rebuildSlotFile(slot, ui, [&](OutFile& out) {
      if (!writeDictionary(out, header, int(sorted.size()), nullptr, 0)) return false;
      // The records in sorted order, gathered into blocks; in a large file the next block is
      // gathered on a second thread while this one writes the one before.
      const size_t perBlock = std::max<size_t>(1, (size_t(1) << 20) / r);
      const size_t blocks = (sorted.size() + perBlock - 1) / perBlock;
      LargeArray<uint8_t> buffer = makeLargeArray<uint8_t>(2 * perBlock * r);
      size_t filled[2] = {0, 0};
      bool written = true;
      for (size_t k = 0; k <= blocks && written; ++k) {
        auto write = [&] {
          if (k == 0) return;
          written = out.write(buffer.get() + (k - 1) % 2 * perBlock * r, filled[(k - 1) % 2]);
          // The system starts writing what it holds to the disk now, so the sync that ends
          // the replacement does not wait for all of the file.
          if (out.descriptor() >= 0)
            ::sync_file_range(out.descriptor(), 0, 0, SYNC_FILE_RANGE_WRITE);
        };
        auto gather = [&] {
          if (k == blocks) return;
          uint8_t* to = buffer.get() + k % 2 * perBlock * r;
          const size_t end = std::min(sorted.size(), (k + 1) * perBlock);
          for (size_t i = k * perBlock; i < end; ++i, to += r)
            std::memcpy(to, data.get() + size_t(sorted[i]) * r, r);
          filled[k % 2] = (end - k * perBlock) * r;
        };
        if (blocks > 1 && sorted.size() >= kParallelSortFrom) {
          runOnTwoThreads(write, gather);
        } else {
          write();
          gather();
        }
      }
      return written;
    });
  }

  // Not enough memory: the records are only compacted, one at a time.
  showMessage(ui, Msg::SortOutOfMemory, Icon::Stop, Buttons::Ok, {}, Answer::Ok, std::nullopt,
              /*beepFirst=*/true);
  size_t live = 0;
  std::vector<uint8_t> rec(r);
  for (size_t i = 0; i < n; ++i)
    if (slot.file.readAt(int64_t(kHeaderSize + i * r), rec.data(), r) == r &&
        rec[r - 1] != kDeletedType)
      ++live;
  // A record the count missed because its read failed stops the rebuild (rebuildSlotFile).
  rebuildSlotFile(slot, ui, [&](OutFile& out) {
    if (!writeDictionary(out, header, int(live), nullptr, 0)) return false;
    for (size_t i = 0; i < n; ++i) {
      if (slot.file.readAt(int64_t(kHeaderSize + i * r), rec.data(), r) != r) return false;
      if (rec[r - 1] != kDeletedType && !out.write(rec.data(), r)) return false;
    }
    return true;
  });
  return false;
}

}  // namespace selin
