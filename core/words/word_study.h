// Word study in the program: the word tags of the open Hebrew books and the Strong's numbers
// of the open lexicons, loaded when first needed and kept while the files stay the same, and
// what the book windows, the results window and the lexicon view make of them: the word at a
// place of a verse, its tooltip, a lemma search that fills the results window with the
// matched words highlighted, and the occurrence line of a Strong's record.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "book/book_search.h"
#include "lexicon/lexicon_file.h"
#include "words/lemma_search.h"
#include "words/word_tags.h"

namespace selin {

// A record of a lexicon that carries a Strong's number in its first item ("H430").
struct StrongRecord {
  int64_t offset = 0;
  int number = 0;  // the record's number in the file
};

class WordStudy {
 public:
  // The tags of a slot's Hebrew book file, or null when it has none. A tag file that is
  // damaged or belongs to another text is named through `ui` once, when it is first needed.
  const WordTags* tags(const BookSlot& slot, Ui& ui);
  // The occurrence counts of the same tags, computed once.
  const OccurrenceTable* occurrences(const BookSlot& slot, Ui& ui);
  // The record of Strong's number `number` in a lexicon, if it has one.
  std::optional<StrongRecord> strongRecord(LexiconSlot& slot, int number);

 private:
  struct Book {
    std::string fileName;
    int64_t fileSize = 0;
    std::unique_ptr<WordTags> tags;
    std::unique_ptr<OccurrenceTable> counts;
  };
  struct Lexicon {
    std::string fileName;
    int64_t fileSize = 0;
    std::map<int, StrongRecord> records;
  };
  Book* book(const BookSlot& slot, Ui& ui);
  std::vector<Book> books_;
  std::vector<Lexicon> lexicons_;
};

// The Strong's number of a lexicon record's first item ("H430", "H1254"), or 0.
int strongNumberOfItem(std::string_view item);

// The written word of a verse (index in the tags) whose span holds byte `offset` of the stored
// verse text; none on a blank or outside every word.
std::optional<size_t> wordAtOffset(const WordTags& tags, size_t verse, size_t offset);

// The Strong's numbers of a word as the program writes them: "H1254a", "H7225".
std::vector<std::string> strongLabels(const WordTags& tags, size_t word);

// The tooltip of a written word, UTF-8 lines: the word, one line per Strong's number with the
// headword and first gloss of the first lexicon that has it, the Czech parse, and the same for
// each reading (qere) of the word.
std::string wordTipText(WordStudy& study, const WordTags& tags, size_t word,
                        std::string_view verseText, std::span<LexiconSlot> lexicons);

// A lemma search over the verses from..to of slot `slotIndex` into the results of `state`:
// one hit per verse with the matched words as its spans. Shows NoVerseMatches and returns
// NoHits when nothing matches.
SearchOutcome runLemmaSearch(BookSearchState& state, const BookSlots& slots, int slotIndex,
                             const WordTags& tags, const LemmaQuery& query,
                             const VersePosition& from, const VersePosition& to, Ui& ui);

// "Výskyty: 2 600× v 2 249 verších" (string Occurrences), thousands grouped with a space.
std::string occurrenceText(const Occurrences& counts);

}  // namespace selin
