// Small dictionaries and lexicons for the export tests, built with the file modules' own
// header and record writers.
#pragma once

#include <string>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "dictionary/new_file.h"
#include "lexicon/lexicon_file.h"
#include "platform/bytes.h"
#include "support/temp_dir.h"

namespace selin::test {

// One dictionary record as a test states it. A `type` equal to `dict::kDeletedType` counts toward
// the header's deleted total, and the byte is passed to `encodeRecord` unchanged.
struct DictRecord {
  std::string key;
  std::string value;
  uint8_t type = 0;
};

// A dictionary file with the given widths (Latin, Hebrew) and order; the header counts match
// the records.
inline std::string dictionaryBytes(int direction, const std::vector<DictRecord>& records,
                                   const std::string& title, const SortTable& order,
                                   int latinWidth = 12, int hebrewWidth = 8, int codePage = 238) {
  // The header comes from the real new-file writer with a fixed date string, so repeated runs give
  // identical header bytes.
  NewFilePlan plan;
  plan.type = direction == kFromHebrew ? kNewFromHebrew : kNewIntoHebrew;
  plan.title = title;
  plan.codePage = codePage;
  HeaderBytes h = newDictionaryHeader(plan, order, "20240101");
  // The widths are patched in after the header is built, overriding whatever `newDictionaryHeader`
  // put there. The `uint8_t` cast keeps only the low byte of each width.
  h[dict::kLatinWidthOffset] = uint8_t(latinWidth);
  h[dict::kHebrewWidthOffset] = uint8_t(hebrewWidth);
  int deleted = 0;
  // A bool adds 0 or 1, so this counts the records whose type is the deleted marker.
  for (const auto& r : records) deleted += r.type == dict::kDeletedType;
  // The record count includes deleted records, because they are still stored in the file.
  putHeaderInt(h, dict::kCountOffset, int32_t(records.size()));
  putHeaderInt(h, dict::kDeletedOffset, deleted);
  std::string bytes(h.begin(), h.end());
  // Key and value widths swap with the direction. With the defaults, a from-Hebrew record has an
  // 8-byte key and a 12-byte value, so each record takes 8 + 12 + 1 = 21 bytes.
  const int keyWidth = direction == kFromHebrew ? hebrewWidth : latinWidth;
  const int valueWidth = direction == kFromHebrew ? latinWidth : hebrewWidth;
  for (const auto& r : records) {
    // Each record buffer is one byte longer than its key and value widths together.
    std::vector<uint8_t> rec(size_t(keyWidth + valueWidth + 1));
    encodeRecord(rec.data(), r.key, r.value, r.type, keyWidth, valueWidth);
    bytes.append(rec.begin(), rec.end());
  }
  return bytes;
}

// The name and direction must be set before `openDictionarySlot`, which opens the file from these
// fields. The slot is opened read-write.
inline bool openDictionaryFixture(DictionarySlot& slot, const std::string& name, int direction,
                                  Ui& ui) {
  slot.open = 1;
  slot.fileName = name;
  slot.direction = direction;
  return openDictionarySlot(slot, OpenMode::ReadWrite, ui, "Arial");
}

// One lexicon record. `items` fill the record's item fields by position, and `deleted` marks the
// record deleted after it is encoded.
struct LexRecord {
  std::string key;
  std::vector<std::string> items;
  std::string comment;
  bool deleted = false;
};

// A lexicon with the given items; records are numbered from 1 in order.
inline std::string lexiconBytes(const std::vector<LexiconHeaderItem>& items,
                                const std::vector<LexRecord>& records, int keyWidth = 10) {
  NewLexiconHeader header;
  header.title = "Lexikon";
  header.keyWidth = keyWidth;
  header.items = items;
  header.date = "20240101";
  std::string bytes = buildLexiconHeader(header);
  // A slot that carries only the record layout (key width and items) and opens no file, so that
  // `encodeLexiconRecord` knows the field widths.
  LexiconSlot layout;
  layout.keyWidth = keyWidth;
  layout.itemCount = int(items.size());
  for (size_t i = 0; i < items.size(); ++i) layout.items[i] = items[i];
  int number = 0, deleted = 0;
  for (const auto& r : records) {
    LexiconRecord rec;
    // Numbers run from 1 over every record, deleted ones included.
    rec.number = ++number;
    rec.key = r.key;
    for (size_t i = 0; i < r.items.size(); ++i) rec.items[i] = r.items[i];
    rec.comment = r.comment;
    // `value()` unwraps the encoder's result; the fixture expects every record to encode.
    std::string encoded = encodeLexiconRecord(layout, rec).value();
    if (r.deleted) {
      // Only the status byte at index 1 is changed, so a deleted record keeps its encoded content.
      encoded[1] = char(lex::kStatusDeleted);
      ++deleted;
    }
    bytes += encoded;
  }
  // The counts are written last because the header was built before the records were known. For
  // example, three records with one deleted store 3 and 1.
  storeLe32(reinterpret_cast<uint8_t*>(bytes.data()) + lex::kRecordCountOffset, uint32_t(number));
  storeLe32(reinterpret_cast<uint8_t*>(bytes.data()) + lex::kDeletedCountOffset, uint32_t(deleted));
  return bytes;
}

inline bool openLexiconFixture(LexiconSlot& slot, const std::string& name, Ui& ui) {
  slot.open = 1;
  slot.fileName = name;
  // Any check result other than `LexiconFileCheck::Ok` counts as a failed open.
  return openLexiconSlot(slot, ui, "Arial") == LexiconFileCheck::Ok;
}

}  // namespace selin::test
