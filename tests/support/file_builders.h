// Small dictionary and lexicon files for the tests, built with the core's own header and record
// writers, and slots opened on them.
#pragma once

#include <string>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "dictionary/new_file.h"
#include "lexicon/lexicon_file.h"
#include "platform/bytes.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "text/hebrew.h"

namespace selin::test {

struct DictRecord {
  std::string key;
  std::string value;
  uint8_t type = 0;
};

// What a dictionary header says besides its records.
struct DictionaryShape {
  int latinWidth = 30;
  int hebrewWidth = 30;
  std::string title = "Test";
  const SortTable* order = &StandardLatinOrder;
  int codePage = 238;
  std::string date = "20240131";
};

// The bytes of a dictionary of `direction` holding recs in the given order; the header counts
// them (deleted ones marked with type 1).
inline std::string dictionaryBytes(int direction, const std::vector<DictRecord>& recs,
                                   const DictionaryShape& shape = {}) {
  NewFilePlan plan;
  plan.type = direction == kFromHebrew ? kNewFromHebrew : kNewIntoHebrew;
  plan.title = shape.title;
  plan.codePage = shape.codePage;
  HeaderBytes h = newDictionaryHeader(plan, *shape.order, shape.date);
  h[dict::kLatinWidthOffset] = uint8_t(shape.latinWidth);
  h[dict::kHebrewWidthOffset] = uint8_t(shape.hebrewWidth);
  int deleted = 0;
  for (const DictRecord& r : recs) deleted += r.type == dict::kDeletedType;
  putHeaderInt(h, dict::kCountOffset, int(recs.size()));
  putHeaderInt(h, dict::kDeletedOffset, deleted);
  std::string out(h.begin(), h.end());
  const int keyWidth = direction == kFromHebrew ? shape.hebrewWidth : shape.latinWidth;
  const int valueWidth = direction == kFromHebrew ? shape.latinWidth : shape.hebrewWidth;
  std::vector<uint8_t> rec(size_t(keyWidth + valueWidth + 1));
  for (const DictRecord& r : recs) {
    encodeRecord(rec.data(), r.key, r.value, r.type, keyWidth, valueWidth);
    out.append(rec.begin(), rec.end());
  }
  return out;
}

// Both widths `width`.
inline DictionaryShape sameWidths(int width) {
  DictionaryShape shape;
  shape.latinWidth = shape.hebrewWidth = width;
  return shape;
}

// The narrow fields (Latin 12, Hebrew 8) that the export tests' expected outputs are written for.
inline DictionaryShape narrowShape(std::string title, const SortTable& order = StandardLatinOrder) {
  return {.latinWidth = 12,
          .hebrewWidth = 8,
          .title = std::move(title),
          .order = &order,
          .date = "20240101"};
}

inline void writeDictionary(const std::string& name, int direction,
                            const std::vector<DictRecord>& recs,
                            const DictionaryShape& shape = {}) {
  writeFile(name, dictionaryBytes(direction, recs, shape));
}

inline bool openDictionaryFixture(DictionarySlot& slot, const std::string& name, int direction,
                                  Ui& ui) {
  slot.open = 1;
  slot.fileName = name;
  slot.direction = direction;
  return openDictionarySlot(slot, OpenMode::ReadWrite, ui, "Arial");
}

// Opens `name` into a slot of its direction; asserts nothing, the caller checks usable().
inline void openInto(DictionarySlot& slot, const std::string& name, int direction) {
  RecordingUi ui;
  (void)openDictionaryFixture(slot, name, direction, ui);
}

// Every record of the slot in file order, as "key|value|type" (type as a number).
inline std::vector<std::string> dumpRecords(const DictionarySlot& slot) {
  std::vector<std::string> out;
  for (int i = 0; i < slot.count; ++i) {
    auto r = readWordRecord(slot, i);
    if (!r) break;
    out.push_back(r->key + "|" + r->value + "|" + std::to_string(r->type));
  }
  return out;
}

struct LexRecord {
  std::string key;  // reading order; stored reversed (visual order)
  std::vector<std::string> items;
  std::string comment;
  bool deleted = false;
};

// What a lexicon header says besides its items and records.
struct LexiconShape {
  std::string title = "Test lexicon";
  int keyWidth = 30;
  int codePage = 238;
  std::string date = "20240102";
};

inline LexiconHeaderItem item(int width, uint8_t attribute, std::string label) {
  LexiconHeaderItem h;
  h.width = width;
  h.attribute = attribute;
  h.label = std::move(label);
  return h;
}

// A lexicon with the given items and records (numbered 1, 2, ... in order).
inline std::string lexiconBytes(const std::vector<LexiconHeaderItem>& items,
                                const std::vector<LexRecord>& records,
                                const LexiconShape& shape = {}) {
  NewLexiconHeader h;
  h.title = shape.title;
  h.keyWidth = shape.keyWidth;
  h.codePage = shape.codePage;
  h.items = items;
  h.date = shape.date;
  std::string bytes = buildLexiconHeader(h);
  LexiconSlot layout;
  layout.keyWidth = shape.keyWidth;
  layout.itemCount = int(items.size());
  for (size_t i = 0; i < items.size(); ++i) layout.items[i] = items[i];
  int deleted = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    LexiconRecord r;
    r.number = int(i + 1);
    r.key = reversed(records[i].key);
    for (size_t k = 0; k < records[i].items.size(); ++k) r.items[k] = records[i].items[k];
    r.comment = records[i].comment;
    std::string rec = encodeLexiconRecord(layout, r).value();
    if (records[i].deleted) {
      rec[1] = char(lex::kStatusDeleted);
      ++deleted;
    }
    bytes += rec;
  }
  auto* p = reinterpret_cast<uint8_t*>(bytes.data());
  storeLe32(p + lex::kRecordCountOffset, uint32_t(records.size()));
  storeLe32(p + lex::kDeletedCountOffset, uint32_t(deleted));
  return bytes;
}

// Writes `name` as lexiconBytes() and returns the file's bytes.
inline std::string makeLexicon(const std::string& name, const std::vector<LexiconHeaderItem>& items,
                               const std::vector<LexRecord>& records,
                               const LexiconShape& shape = {}) {
  std::string bytes = lexiconBytes(items, records, shape);
  writeFile(name, bytes);
  return bytes;
}

inline bool openLexiconFixture(LexiconSlot& slot, const std::string& name, Ui& ui) {
  slot.open = 1;
  slot.fileName = name;
  return openLexiconSlot(slot, ui, "Arial") == LexiconFileCheck::Ok;
}

// The small lexicon header of the export tests.
inline LexiconShape exportLexiconShape() {
  return {.title = "Lexikon", .keyWidth = 10, .date = "20240101"};
}

// Keys in reading order, for readable expectations.
inline std::string readingKey(const std::string& stored) { return reversed(stored); }

}  // namespace selin::test
