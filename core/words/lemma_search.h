// Lemma and form search over the word tags of a book, and occurrence counts per Strong's
// number.
//
// A query names a Strong's number ("H1254" any sense, "H1254a" only that sense), a morph
// pattern with "*" and "?" ("HVq*", "*3ms"), or both. The pattern is matched as a whole against
// the language letter followed by one segment of the code: with a number, the segment of the
// morpheme that carries the number (lemma "b/7225" with morph "HR/Ncfsa" is tried as
// "HNcfsa"); alone, every segment of the word. A word matches when any of its tried segments
// does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "words/word_tags.h"

namespace selin {

struct LemmaQuery {
  int number = 0;            // 0: no number (the pattern alone)
  char sense = 0;            // 0: every sense of the number
  std::string morphPattern;  // empty: any form
};

// "H1254", "h1254a", "1254", "1121+" -> number and sense. False for anything else.
bool parseStrongNumber(std::string_view text, int& number, char& sense);

// The whole text matches the pattern ("*" any run, "?" one byte).
bool matchWhole(std::string_view text, std::string_view pattern);

struct WordHit {
  uint32_t verse = 0;  // verse index in the tags
  uint32_t word = 0;   // word index within the verse, from 0
};

// Verse indexes [first, end) of the verses from `from` to `to` (book, chapter, verse; both
// included); empty when the range holds no verse.
struct VerseRange {
  size_t first = 0, end = 0;
};
VerseRange tagVerseRange(const WordTags& tags, const VersePosition& from, const VersePosition& to);

// The matching words of the range in file order.
std::vector<WordHit> searchLemma(const WordTags& tags, const LemmaQuery& query, VerseRange range);

// How often a Strong's number occurs (every sense): words and distinct verses.
struct Occurrences {
  int words = 0;
  int verses = 0;
};

// The counts of every number of a book's tags, computed in one pass.
class OccurrenceTable {
 public:
  explicit OccurrenceTable(const WordTags& tags);
  Occurrences of(int number) const;

 private:
  std::vector<Occurrences> counts_;
};

}  // namespace selin
