// Dictionary header and record reading over arbitrary bytes: opening, lookups, list scrolling,
// the in-memory sort and repeated-record removal must never crash, hang or read outside the
// file, and sort keys must agree with collate under the file's own order.
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/collation.h"
#include "dictionary/dictionary_file.h"
#include "resources/strings.h"
#include "dictionary/lookup.h"
#include "dictionary/maintenance.h"
#include "dictionary/word_list.h"
#include "platform/file_system.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace selin;
  // The file is read from memory.
  MemoryFileSystem files;
  UseFileSystem use(files);
  files.put("f.dict", std::string(reinterpret_cast<const char*>(data), size));

  // The last bytes choose a search key; the header byte 5 the direction.
  std::string key(reinterpret_cast<const char*>(data) + (size > 8 ? size - 8 : 0),
                  size > 8 ? 8 : size);
  for (int direction = 0; direction < 2; ++direction) {
    SilentUi ui;
    DictionarySlot slot;
    slot.direction = direction;
    slot.open = 1;
    slot.fileName = "f.dict";
    // The check names a message of the string table, or none.
    const std::optional<Msg> id = checkDictionaryFile(slot.fileName, direction);
    if (id && stringText(*id).empty()) abort();
    if (!openDictionarySlot(slot, OpenMode::ReadOnly, ui, "Arial")) continue;
    if (slot.count < 0 || slot.count > recordsInFile(slot) || slot.deleted < 0 ||
        slot.deleted > slot.count)
      abort();
    WordList list;
    list.pageSize = 1 + int(size % 20);
    list.typeFilter = size % 3 == 0 ? uint8_t(key.empty() ? 0 : key[0]) : 0;
    lookupWord(list, slot, key, ui);
    pageDown(list, slot);
    lineDown(list, slot);
    pageUp(list, slot);
    lineUp(list, slot);
    showFrom(list, slot, slot.count / 2);
    scrollRange(list, slot);
    statusTitle(slot, direction, 0);
    keyForPairSwitch(slot, key, list);
    int p = findFirstNotBefore(slot, key);
    if (p < 0 || p > slot.count) abort();

    // In memory: sort keys against collate, then the sort and the repeated-record removal.
    const int r = slot.recordSize();
    std::vector<uint8_t> records(size_t(slot.count) * size_t(r));
    if (slot.file.readAt(dict::kHeaderSize, records.data(), records.size()) != records.size())
      abort();
    CompiledSortTable compiled = compileSortTable(slot.order());
    for (int i = 0; i + 1 < slot.count && i < 8; ++i) {
      auto a = readWordRecord(slot, i), b = readWordRecord(slot, i + 1);
      if (!a || !b) abort();
      int expected = collate(a->key, b->key, slot.order());
      int got = sortKey(a->key, compiled).compare(sortKey(b->key, compiled));
      if (sign(got) != expected) abort();
    }
    sortRecordBlock(records, r, slot.keyWidth(), direction, slot.order());
    for (size_t i = 0; i + 1 < records.size() / size_t(r) && i < 64; ++i)
      if (compareRecords(records.data() + i * r, records.data() + (i + 1) * r, slot.keyWidth(),
                         direction, slot.order()) > 0)
        abort();
    removeRepeatedInBlock(records, slot.keyWidth(), slot.valueWidth());
  }
  return 0;
}
