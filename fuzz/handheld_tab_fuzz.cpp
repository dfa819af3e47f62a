// The handheld character table from arbitrary .tab text, and the export's entry writers over
// arbitrary record bytes (as a damaged dictionary or lexicon may hold them): no crash, at most
// 128 table entries, a table of exactly 768 bytes, and the code map never growing a text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "export/rtf_export.h"
#include "export/handheld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace selin;
  std::string_view in(reinterpret_cast<const char*>(data), size);

  HandheldCharTable table;
  table.entries = parseHandheldSection(in);
  table.loaded = true;
  if (table.entries.size() > size_t(mdd::kTableSlots)) std::abort();
  if (buildMddCharTable(table).size() != mdd::kTableSlots * mdd::kTableRecordSize) std::abort();
  if (handheldCodeMap(in).size() > in.size()) std::abort();
  const std::string entry = buildMddEntry(in, in, false);
  if (entry.size() < mdd::kEntryPrefix) std::abort();

  // Record texts: the first byte picks the item layout, the rest is split into key, items and
  // comment.
  static const RtfFrame frame =
      buildExportRtfFrame(238, "Arial", 12, 22, true, kDefaultLexiconColors);
  LexiconSlot slot;
  slot.keyWidth = 10;
  slot.itemCount = size > 0 ? data[0] % 4 : 0;
  for (int i = 0; i < slot.itemCount; ++i)
    slot.items[size_t(i)] = {8 * i, uint8_t(size > 1 ? data[1] >> (2 * i) : 0), {0, 0}, "L{\\"};
  LexiconRecord record;
  const size_t third = size / 3;
  record.key = std::string(in.substr(0, third));
  for (int i = 0; i < slot.itemCount; ++i)
    record.items[size_t(i)] = std::string(in.substr(third, third));
  record.comment = std::string(in.substr(2 * third));
  std::string out;
  writeLexiconEntry(out, frame, size % 2 == 0, true, slot, record);
  writeLexiconEntry(out, frame, false, false, slot, record);
  WordRecord word{record.key, record.comment, uint8_t(size), 0};
  writeDictionaryEntry(out, frame, false, int(size % 2), word);
  return 0;
}
