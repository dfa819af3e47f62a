// Small dictionary files for the tests, built byte by byte from records.
#pragma once

#include <string>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "dictionary/new_file.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace selin::test {

struct Rec {
  std::string key;
  std::string value;
  uint8_t type = 0;
};

// The bytes of a dictionary of `direction` holding recs in the given order; the header counts
// them (deleted ones marked with type 1).
inline std::string dictionaryBytes(int direction, const std::vector<Rec>& recs, int width = 30,
                                   const std::string& title = "Test",
                                   const SortTable& order = StandardLatinOrder) {
  NewFilePlan plan;
  plan.type = direction;
  plan.title = title;
  plan.width = width;
  HeaderBytes h = newDictionaryHeader(plan, order, "20240131");
  int deleted = 0;
  for (const Rec& r : recs) deleted += r.type == dict::kDeletedType;
  putHeaderInt(h, dict::kCountOffset, int(recs.size()));
  putHeaderInt(h, dict::kDeletedOffset, deleted);
  std::string out(reinterpret_cast<const char*>(h.data()), h.size());
  std::vector<uint8_t> rec(size_t(2 * width + 1));
  for (const Rec& r : recs) {
    encodeRecord(rec.data(), r.key, r.value, r.type, width, width);
    out.append(reinterpret_cast<const char*>(rec.data()), rec.size());
  }
  return out;
}

inline void writeDictionary(const std::string& name, int direction, const std::vector<Rec>& recs,
                            int width = 30) {
  writeFile(name, dictionaryBytes(direction, recs, width));
}

// Opens `name` into a slot of its direction; asserts nothing, the caller checks usable().
inline void openInto(DictionarySlot& slot, const std::string& name, int direction) {
  RecordingUi ui;
  slot.direction = direction;
  slot.open = 1;
  slot.fileName = name;
  openDictionarySlot(slot, OpenMode::ReadWrite, ui, "Arial");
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

}  // namespace selin::test
