// Full-text search in a book file: the wildcard match, the search over a range of verses
// (vowel-insensitive for Hebrew, optionally whole words only, one hit per verse), and the
// results page with the matches highlighted.
//
// Hits are stored as record offsets, so a results page reads only the verses it shows. The
// search reads each verse of the range once and stops matching in a verse at its first hit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_file.h"
#include "book/book_window.h"
#include "platform/ui.h"
#include "rtf/frame.h"

namespace selin {

struct WildcardMatch {
  bool matched = false;
  // Index of the last text byte the match covers (on a match), or how far the literal part got
  // (on a failure). -1 for an empty pattern on an empty text.
  int last = 0;
};

// Matches `pattern` at the start of `text`; the text may go on after the match. `*` matches
// any run of bytes (also none), `?` one byte, every other byte itself. Both end at their end or
// at a zero byte. A lone star matches any non-empty text with last = 0.
WildcardMatch matchWildcard(std::string_view text, std::string_view pattern);

// The hit array holds a multiple of this many offsets.
inline constexpr size_t kHitGrowth = 256;
// Longest pattern, in bytes, that the pattern field holds.
inline constexpr size_t kMaxPatternLength = 99;

// The search state, one for the whole run of the program.
struct BookSearchState {
  bool dialogOpen = false;
  int bookToSearch = 0;
  std::string initialText;
  bool newSearch = false;
  bool ignoreVowels = false;
  bool wholeWords = false;
  VersePosition rangeFrom, rangeTo;
  std::string lastText;  // the pattern as typed in the last search
  std::string pattern;   // the pattern as matched (reading order, folded when ignoring vowels)
  int searchedBook = 0;
  bool searchedHebrew = false;
  std::vector<int64_t> hits;  // record offsets in file order
  // The words to highlight in each hit (a lemma search); empty: the pattern's matches.
  std::vector<std::vector<MatchSpan>> hitSpans;
  int top = 0;       // first hit shown
  int pageSize = 0;  // hits on the current page
  bool resultsShown = false;
  bool resultsMinimised = false;
  BookRect resultsRect;
  int resultsTextWidth = 0;
  // The most hits the array may hold; a growth past it fails like an allocation failure.
  size_t hitCapacityLimit = SIZE_MAX;

  int hitCount() const { return int(hits.size()); }
};

enum class SearchOutcome {
  EmptyPattern,  // beep; the dialog stays open
  BadRange,      // "Nesprávný rozsah prohledávání"; the dialog stays open
  NoMemory,      // OutOfMemory before any verse was searched; the dialog stays open
  NoHits,  // "Žádný verš neodpovídá zadanému požadavku"; dialog closed, results hidden
  Hits,    // top = 0; the caller renders the first page and shows the results
};

// After a search has filled state.hits: the results page from its top, the dialog closed, and
// NoVerseMatches shown when nothing was found.
SearchOutcome finishSearch(BookSearchState& state, Ui& ui);

// Runs the search of the dialog: `fieldText` is the pattern field as it stands (visual order in
// a Hebrew book), state.bookToSearch, rangeFrom/rangeTo, ignoreVowels and wholeWords are the
// dialog's choices. Messages go through `ui`. When the hit array cannot grow the search stops
// with the hits found so far after showing OutOfMemory.
SearchOutcome runBookSearch(BookSearchState& state, const BookSlots& slots, Ui& ui,
                            std::string_view fieldText);

// Whether a verse has a match: the pattern prepared once for a whole search. A match can only
// start where the pattern's literal beginning (up to its first wildcard) stands in the text, so
// the matcher finds those places with a Horspool scan and tries the wildcard match there alone.
class VerseMatcher {
 public:
  VerseMatcher(std::string_view pattern, bool wholeWords);
  // True when the verse text (already folded when vowels are ignored) has a match that passes
  // the whole-word condition. `from`: the caller knows that the prefix does not stand in the
  // text before this position.
  bool matches(std::string_view text, size_t from = 0) const;
  // The pattern's literal beginning: every match starts with these bytes.
  const std::string& prefix() const { return prefix_; }

 private:
  size_t findPrefix(std::string_view text, size_t from) const;

  std::string pattern_;
  std::string prefix_;
  bool wholeWords_;
  std::array<uint8_t, 256> shift_{};
};

bool verseMatches(std::string_view text, std::string_view pattern, bool wholeWords);

// The spans to highlight in a verse as stored (at most 127): the matches of the pattern. A
// leading star stays inside a word: the span starts at the first letter of the word in which the
// rest of the pattern matches (stars alone mark the whole verse). With wholeWords only
// whole-word matches count, the search's own test, so every verse it found shows a span.
std::vector<MatchSpan> matchSpans(std::string_view text, std::string_view pattern, bool wholeWords);

// The spans to highlight in a Hebrew verse. With ignoreVowels the pattern is folded and the
// verse keeps its vowels: the matches are found on the folded verse, as the search found them,
// and each is mapped back to run from its first letter to its last, with the vowels between.
std::vector<MatchSpan> hebrewMatchSpans(std::string_view text, std::string_view pattern,
                                        bool ignoreVowels, bool wholeWords);

// Renders the results page from hit `first` into `page` and sets state.top. Returns the number
// of hits rendered (0 and nothing written when the searched slot has no file or is not
// enabled, the results window is minimised, or first is past the last hit). `paragraphHits`,
// when given, receives the hit each paragraph of the page belongs to: one paragraph per Latin
// verse, one per line of a Hebrew verse.
int renderResults(BookSearchState& state, const BookSlots& slots, const BookDisplay& display,
                  int first, RtfOutput& page, std::vector<int>* paragraphHits = nullptr);

// The results window caption "%d/%d  %s".
std::string resultsCaption(const BookSearchState& state);

// Keys and scroll requests of the results window. Each returns true when the page must be
// rendered again; where nothing can move, the Ui beeps.
enum class ResultsMove { LineUp, LineDown, PageUp, PageDown, Home, End };
bool moveResults(BookSearchState& state, ResultsMove move, Ui& ui);
// The scroll thumb dragged or released at `position`.
bool moveResultsThumb(BookSearchState& state, int position);

}  // namespace selin
