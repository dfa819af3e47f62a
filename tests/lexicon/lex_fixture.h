// Small lexicon files for the lexicon tests, built with the core's own header and record
// writers, and a slot opened on them.
#pragma once

#include <string>
#include <vector>

#include "lexicon/lexicon_file.h"
#include "platform/bytes.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "text/hebrew.h"

namespace selin::test {

struct FixtureRecord {
  std::string key;  // reading order; stored reversed (visual order)
  std::vector<std::string> items;
  std::string comment;
  bool deleted = false;
};

inline LexiconHeaderItem item(int width, uint8_t attribute, std::string label) {
  LexiconHeaderItem h;
  h.width = width;
  h.attribute = attribute;
  h.label = std::move(label);
  return h;
}

// Writes `name` with the given items and records (numbered 1, 2, ... in order) and returns the
// file's bytes.
inline std::string makeLexicon(const std::string& name, const std::vector<LexiconHeaderItem>& items,
                               const std::vector<FixtureRecord>& records, int keyWidth = 30,
                               int codePage = 238) {
  NewLexiconHeader h;
  h.title = "Test lexicon";
  h.keyWidth = keyWidth;
  h.codePage = codePage;
  h.items = items;
  h.date = "20240102";
  std::string bytes = buildLexiconHeader(h);
  LexiconSlot layout;
  layout.keyWidth = keyWidth;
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
      rec[1] = 1;
      ++deleted;
    }
    bytes += rec;
  }
  auto* p = reinterpret_cast<uint8_t*>(bytes.data());
  storeLe32(p + lex::kRecordCountOffset, uint32_t(records.size()));
  storeLe32(p + lex::kDeletedCountOffset, uint32_t(deleted));
  writeFile(name, bytes);
  return bytes;
}

inline void openSlot(LexiconSlot& slot, const std::string& name, Ui& ui) {
  slot.open = 1;
  slot.fileName = name;
  openLexiconSlot(slot, ui, "Arial");
}

// Keys in reading order, for readable expectations.
inline std::string readingKey(const std::string& stored) { return reversed(stored); }

}  // namespace selin::test
