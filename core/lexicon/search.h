// Lexicon lookup, list navigation and full-text search.
//
// Everything works on the open file through single-record reads: the lookup narrows by binary
// search over byte offsets (a forward read from any offset lands on the next record), then
// walks to the first record whose key is not below the word and fills the twenty-row list. A
// full-text search starts at the search word, reads every record from there and collects up to
// twenty records whose text contains the pattern; the hit steps of line down and line up move
// from hit to hit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lexicon/lexicon_file.h"
#include "lexicon/lexicon_list.h"
#include "platform/ui.h"

namespace selin {

// Field codes of the full-text search.
inline constexpr int kSearchAllFields = 0;
inline constexpr int kSearchComment = 100;  // 1..10: header item n

struct LexiconSearchOptions {
  bool hebrewPattern = false;  // the pattern is Hebrew glyph text (else Latin text)
  bool ignoreVowels = false;   // with a Hebrew pattern: fold vowels and letter variants
  bool wholeWords = false;
  int field = kSearchAllFields;
};

// First position of `pattern` in `text`, or -1 (places where its first and last bytes stand,
// sixteen at a time, then Boyer-Moore-Horspool over unsigned bytes). An empty pattern is found
// at 0.
int64_t FindInText(std::string_view text, std::string_view pattern);

// The brace filter of the full-text search, equal to splitBraces(text, mode) (mode 0 keeps
// the Hebrew runs, mode 1 the Latin text).
std::string filterLexiconText(std::string_view text, int mode);

// Prepares a full-text pattern as the search does: false when it holds "{", "}" or "#";
// otherwise `pattern` receives it (folded with a Hebrew pattern that ignores vowels).
bool prepareLexiconPattern(std::string_view raw, const LexiconSearchOptions& options,
                           std::string& pattern);

// The full-text predicate; the record must have been read with items and comment and the
// pattern prepared with prepareLexiconPattern.
bool recordMatchesQuery(const LexiconSlot& slot, const LexiconRecord& record,
                        std::string_view pattern, const LexiconSearchOptions& options);

// True when key sorts below word; both in stored (visual) order.
bool lexiconKeyBelow(std::string_view key, std::string_view word);

// The first live record whose key is not below `key` (visual order): found with its offset and
// number, or not found when every key is below. False when the file has no live record.
struct LexiconPlace {
  bool found = false;
  int64_t offset = 0;
  int number = 0;
};
bool findLexiconPlace(LexiconSlot& slot, std::string_view key, LexiconPlace& place);

// Fills the list from the first record whose key is not below `word` (visual order): with an
// empty pattern the next twenty records, otherwise the next twenty hits. Beeps and returns false
// when the slot is not usable or the pattern holds "{", "}" or "#"; false as well when the
// bounds of the file cannot be read.
bool lexiconLookup(LexiconSlot& slot, LexiconList& list, Ui& ui, std::string_view word,
                   std::string_view pattern, const LexiconSearchOptions& options);

// The number of records of the whole file that match the full-text pattern (raw, as typed),
// as lexiconLookup would find them page after page; -1 when the slot is not usable or the
// pattern holds "{", "}" or "#".
int64_t CountLexiconHits(LexiconSlot& slot, std::string_view rawPattern,
                         const LexiconSearchOptions& options);

// Navigation; each returns false when the step is not possible (the caller beeps). With a
// non-empty `pattern` (raw, as typed) line down and line up step from hit to hit.
bool lexiconLineDown(LexiconSlot& slot, LexiconList& list, std::string_view pattern = {},
                     const LexiconSearchOptions& options = {});
bool lexiconLineUp(LexiconSlot& slot, LexiconList& list, std::string_view pattern = {},
                   const LexiconSearchOptions& options = {});
bool lexiconPageDown(LexiconSlot& slot, LexiconList& list);
bool lexiconPageUp(LexiconSlot& slot, LexiconList& list);

// Refills the list from record number n (0: from the first record).
bool lexiconGoToNumber(LexiconSlot& slot, LexiconList& list, int n);

// The list's scroll bar in lexicon mode: range 1..recordCount, position the number of row 0.
struct LexiconScroll {
  int minimum = 1;
  int maximum = 0;
  int position = 0;
};
LexiconScroll lexiconScrollRange(const LexiconSlot& slot, const LexiconList& list);

}  // namespace selin
