/*
 * Keeps the twenty-row list in step with a dictionary slot by reading records with readWordRecord
 * and keeping those recordMatches accepts. Each row stores its record's index, and the scrolling
 * functions search onward from row 0's or row 19's index. `filled` counts the rows holding records
 * from the top. A result of 0 tells the caller nothing moved.
 */
#include "dictionary/word_list.h"

#include <algorithm>

#include "dictionary/lookup.h"
#include "platform/ui.h"
#include "resources/strings.h"
#include "text/codepage.h"

namespace selin {

void clearRows(WordList& list) {
  for (WordListRow& row : list.rows) row = WordListRow{};
  list.filled = 0;
}

uint8_t readTypeFilter(std::string& filterField) {
  // Only a first byte above the blank sets a filter: "n" gives 'n', while " n" or an empty field
  // gives 0 and empties the field.
  if (!filterField.empty() && uint8_t(filterField[0]) > 0x20) return uint8_t(filterField[0]);
  filterField.clear();
  return 0;
}

bool recordMatches(const WordRecord& record, uint8_t typeFilter) {
  if (record.type == dict::kDeletedType) return false;
  return typeFilter == 0 || record.type == typeFilter;
}

namespace {

WordListRow toRow(WordRecord&& rec) {
  WordListRow row;
  row.key = std::move(rec.key);
  row.value = std::move(rec.value);
  row.type = rec.type;
  row.index = rec.index;
  return row;
}

// The nearest matching record at or before i (going down), or at or after i (going up).
std::optional<WordRecord> findMatching(const DictionarySlot& slot, int i, int step,
                                       uint8_t filter) {
  // A record that cannot be read ends the search as if nothing matched.
  for (; i >= 0 && i < slot.count; i += step) {
    auto rec = readWordRecord(slot, i);
    if (!rec) return std::nullopt;
    if (recordMatches(*rec, filter)) return rec;
  }
  return std::nullopt;
}

void insertAtTop(WordList& list, WordRecord&& rec) {
  // Every row moves down one and row 19 drops off; `filled` grows by one but never past 20.
  std::move_backward(list.rows.begin(), list.rows.end() - 1, list.rows.end());
  list.rows[0] = toRow(std::move(rec));
  list.filled = std::min(list.filled + 1, kListRows);
}

void fillFrom(WordList& list, const DictionarySlot& slot, int i) {
  clearRows(list);
  // Stops at 20 rows, the slot's end, or the first unreadable record; rows past `filled` stay
  // empty from clearRows.
  for (; i < slot.count && list.filled < kListRows; ++i) {
    auto rec = readWordRecord(slot, i);
    if (!rec) break;
    if (recordMatches(*rec, list.typeFilter))
      list.rows[size_t(list.filled++)] = toRow(std::move(*rec));
  }
}

// A page size of 0 gives 1 and one of 25 gives 20.
int pageRows(const WordList& list) { return std::clamp(list.pageSize, 1, kListRows); }

}  // namespace

int lineUp(WordList& list, const DictionarySlot& slot) {
  const int top = list.rows[0].index;
  // Index 0 in row 0 means record 0 or an empty list, and both stop here.
  if (top == 0) return 0;
  auto rec = findMatching(slot, top - 1, -1, list.typeFilter);
  if (!rec) return 0;
  insertAtTop(list, std::move(*rec));
  return 1;
}

int lineDown(WordList& list, const DictionarySlot& slot) {
  const int top = list.rows[0].index;
  // The result is taken before the refill. With 10 records and row 0 at 9 it is 0, and the search
  // from 10 finds nothing, so the rows stay.
  const int result = top < slot.count - 1 ? 1 : 0;
  if (auto rec = findMatching(slot, top + 1, 1, list.typeFilter)) fillFrom(list, slot, rec->index);
  return result;
}

int pageUp(WordList& list, const DictionarySlot& slot) {
  int i = list.rows[0].index;
  if (i == 0) return 0;
  // Each record found goes on top, so the list shows the earlier records above the old rows. The
  // result is 1 even when nothing was found.
  for (int moved = 0; moved < pageRows(list); ++moved) {
    auto rec = findMatching(slot, i - 1, -1, list.typeFilter);
    if (!rec) break;
    i = rec->index;
    insertAtTop(list, std::move(*rec));
  }
  return 1;
}

int pageDown(WordList& list, const DictionarySlot& slot) {
  int i = list.rows[kListRows - 1].index;
  // An empty row 19 has index 0.
  if (i == 0) {
    lineDown(list, slot);
    return 0;
  }
  for (int moved = 0; moved < pageRows(list); ++moved) {
    std::optional<WordRecord> rec;
    // Once i is -1 no further search is made; each step still shifts the rows up one and adds a
    // record or an empty row.
    if (i >= 0) rec = findMatching(slot, i + 1, 1, list.typeFilter);
    std::move(list.rows.begin() + 1, list.rows.end(), list.rows.begin());
    if (rec) {
      i = rec->index;
      list.rows[kListRows - 1] = toRow(std::move(*rec));
    } else {
      i = -1;  // nothing more to find: the rest are empty rows
      list.rows[kListRows - 1] = WordListRow{};
      list.filled = std::max(list.filled - 1, 0);
    }
  }
  return 1;
}

int showFrom(WordList& list, const DictionarySlot& slot, int i) {
  if (!slot.usable()) return 0;
  // A negative i starts at record 0. With no match the list is emptied, but the result is still 1.
  auto rec = findMatching(slot, std::max(i, 0), 1, list.typeFilter);
  if (rec)
    fillFrom(list, slot, rec->index);
  else
    clearRows(list);
  return 1;
}

ScrollRange scrollRange(const WordList& list, const DictionarySlot& slot) {
  if (!slot.usable()) return {};
  // With no records the range is 0..0; the thumb sits at row 0's index.
  return {0, std::max(slot.count - 1, 0), list.rows[0].index};
}

std::string statusWordCount(const DictionarySlot& slot, int direction) {
  // Live words are all records minus the deleted ones.
  long long words = slot.usable() ? slot.count - slot.deleted : 0;
  return fillMessage(
      stringText(direction == kIntoHebrew ? Msg::WordCountIntoHebrew : Msg::WordCountFromHebrew),
      {words});
}

std::string statusTitle(const DictionarySlot& slot, int direction, int pair) {
  // Pairs are shown counting from 1, so pair 0 reads "[1] ".
  std::string out = "[" + std::to_string(pair + 1) + "] ";
  if (slot.usable())
    out += latinToUtf8(slot.title, slot.displayCodePage);
  else
    out += stringText(direction == kIntoHebrew ? Msg::NoDictionaryIntoHebrew
                                               : Msg::NoDictionaryFromHebrew);
  return out;
}

std::string keyForOppositeDirection(const WordList& list) { return list.rows[0].value; }

std::string keyForPairSwitch(const DictionarySlot& slot, std::string_view searchText,
                             const WordList& list) {
  std::string key = searchText.empty() ? list.rows[0].key : std::string(searchText);
  if (slot.usable() && slot.count > 0) {
    auto last = readWordRecord(slot, slot.count - 1);
    // A key that sorts after the last record is replaced by that record's key. With "zz" searched
    // and "yak" last, the key becomes "yak".
    if (last && compareStoredKeys(last->key, key, slot.direction, slot.order()) < 0)
      key = last->key;
  }
  return key;
}

}  // namespace selin
