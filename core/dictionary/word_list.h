// The twenty-row word list of dictionary mode: the rows shown, the scrolling operations (line,
// page, thumb), the scroll-bar range, the type filter and the status-line texts.
//
// The rows always hold consecutive matching records in file order: live records, and while a
// type filter is set only those of that type. The GUI writes the rows into its controls after
// every operation; everything it shows is computed here. The lexicon list uses the same rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/dictionary_file.h"

namespace selin {

inline constexpr int kListRows = 20;

// One row of the list (the layout of a WordRecord); an empty row has empty texts and index 0.
struct WordListRow {
  std::string key;
  std::string value;
  uint8_t type = 0;
  int index = 0;
  int extra = 0;  // used by the lexicon list
};

struct WordList {
  std::array<WordListRow, kListRows> rows;
  int filled = 0;            // rows holding a record, from the top
  int pageSize = kListRows;  // rows that fit the window, 1..20
  uint8_t typeFilter = 0;    // 0: no filter
};

void clearRows(WordList& list);

// The type filter from the filter field: its first byte when above 0x20; otherwise there is no
// filter and the field is emptied.
uint8_t readTypeFilter(std::string& filterField);

// A record the list may show: not deleted and, with a filter, of the filter's type.
bool recordMatches(const WordRecord& record, uint8_t typeFilter);

// Line up: 0 when row 0 is record 0 or no matching record lies before it (the caller beeps);
// otherwise the nearest matching record before row 0 comes in at the top.
int lineUp(WordList& list, const DictionarySlot& slot);
// Line down: refills the list from the first matching record after row 0, when there is one.
// Returns 1 when row 0 was below the last record, else 0.
int lineDown(WordList& list, const DictionarySlot& slot);
// Page up: up to page-size matching records before row 0 come in at the top; 0 at record 0.
int pageUp(WordList& list, const DictionarySlot& slot);
// Page down: up to page-size matching records after row 19 come in at the bottom, empty rows
// for the rest. With row 19 empty it is a line down and returns 0.
int pageDown(WordList& list, const DictionarySlot& slot);
// Fills the list from the first matching record at or after index i; 0 when the slot is not
// usable.
int showFrom(WordList& list, const DictionarySlot& slot, int i);

struct ScrollRange {
  int minimum = 0;
  int maximum = 0;
  int position = 0;
};
ScrollRange scrollRange(const WordList& list, const DictionarySlot& slot);

// Status line, part 0 ("-->HEB   %d slov" / "HEB-->   %d slov" with the live word count) and
// part 1 ("[pair] " and the title, or the "not open" text of the direction). Texts in UTF-8
// except the title, which is given as stored.
std::string statusWordCount(const DictionarySlot& slot, int direction);
std::string statusTitle(const DictionarySlot& slot, int direction, int pair);

// Switching direction: the new key is the translation in row 0 (empty with an empty list).
std::string keyForOppositeDirection(const WordList& list);
// Switching pair: the search text when not empty, else row 0's key; a key that sorts after the
// last record of the new slot is replaced by that record's key.
std::string keyForPairSwitch(const DictionarySlot& slot, std::string_view searchText,
                             const WordList& list);

}  // namespace selin
