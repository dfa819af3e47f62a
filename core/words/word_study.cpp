/*
 * Keeps one cache entry per book file and one per lexicon file, each keyed by name and size, so a
 * file that changes size is reloaded and its old entry dropped. The book entries hold the word
 * tags and their lazily built occurrence table. The lexicon entries map Strong's numbers to record
 * offsets, found by one forward scan of the whole lexicon. The tooltip, lemma search and
 * occurrence line read from these caches, the word tags and the morphology parser.
 */
#include "words/word_study.h"

#include <algorithm>

#include "lexicon/search.h"
#include "resources/strings.h"
#include "text/codepage.h"
#include "text/unicode.h"
#include "words/morph.h"

namespace selin {
namespace {

// A gloss longer than this is cut at a word boundary.
constexpr size_t kMaxGloss = 60;

// Inserts a space wherever a multiple of three digits remains, e.g. 2600 gives "2600", and at i=1
// three digits remain, so the result is "2 600".
std::string grouped(long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

// The first gloss of a Strong's record: the line of the meaning (the derivation comes before
// it, the KJV renderings after it), up to its first ";", in UTF-8.
std::string firstGloss(const LexiconRecord& r, int codePage) {
  // Empty lines and KJV lines are dropped, so with more than one line left the second is taken as
  // the meaning and a single remaining line is used as it stands.
  std::vector<std::string_view> lines;
  std::string_view c = r.comment;
  while (!c.empty()) {
    size_t end = c.find("\r\n");
    std::string_view line = c.substr(0, end);
    if (!line.empty() && !line.starts_with("KJV:")) lines.push_back(line);
    if (end == std::string_view::npos) break;
    c.remove_prefix(end + 2);
  }
  if (lines.empty()) return {};
  std::string gloss = filterLexiconText(lines.size() > 1 ? lines[1] : lines[0], 1);
  // When there is no ";", find gives npos and the whole gloss is kept.
  gloss = gloss.substr(0, gloss.find(';'));
  if (gloss.size() <= kMaxGloss) return latinToUtf8(gloss, codePage);
  // Finds the last space at or before byte 60 of the code-page text; without one the gloss is cut
  // hard at 60 bytes.
  const size_t cut = gloss.rfind(' ', kMaxGloss);
  return latinToUtf8(gloss.substr(0, cut == std::string::npos ? kMaxGloss : cut), codePage) + " …";
}

}  // namespace

// Reads at most six digits after the letter (i stops at 7), e.g. "H1254a" gives 1254 and " h430"
// gives 430; "H" with no digit gives 0.
int strongNumberOfItem(std::string_view item) {
  while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
  if (item.empty() || (item[0] != 'H' && item[0] != 'h')) return 0;
  int number = 0;
  size_t i = 1;
  for (; i < item.size() && item[i] >= '0' && item[i] <= '9' && i < 7; ++i)
    number = number * 10 + (item[i] - '0');
  return i > 1 ? number : 0;
}

// The returned pointer points into books_ and stays valid only until a later call adds a book. A
// file whose tags failed to load is still cached with null tags, so its warning is not shown
// again.
WordStudy::Book* WordStudy::book(const BookSlot& slot, Ui& ui) {
  if (!slot.hasFile() || !slot.hebrew) return nullptr;
  for (Book& b : books_)
    if (b.fileName == slot.fileName && b.fileSize == slot.fileSize) return &b;
  // Drops the entry of the same file name with another size before loading it afresh.
  std::erase_if(books_, [&](const Book& b) { return b.fileName == slot.fileName; });
  Book b;
  b.fileName = slot.fileName;
  b.fileSize = slot.fileSize;
  b.tags = openWordTags(slot.fileName, ui);
  books_.push_back(std::move(b));
  return &books_.back();
}

const WordTags* WordStudy::tags(const BookSlot& slot, Ui& ui) {
  Book* b = book(slot, ui);
  return b ? b->tags.get() : nullptr;
}

const OccurrenceTable* WordStudy::occurrences(const BookSlot& slot, Ui& ui) {
  Book* b = book(slot, ui);
  if (!b || !b->tags) return nullptr;
  // Built on first request from the loaded tags and kept with the book entry.
  if (!b->counts) b->counts = std::make_unique<OccurrenceTable>(*b->tags);
  return b->counts.get();
}

std::optional<StrongRecord> WordStudy::strongRecord(LexiconSlot& slot, int number) {
  if (!slot.usable()) return std::nullopt;
  auto it = std::find_if(lexicons_.begin(), lexicons_.end(), [&](const Lexicon& l) {
    return l.fileName == slot.fileName && l.fileSize == slot.fileSize;
  });
  if (it == lexicons_.end()) {
    std::erase_if(lexicons_, [&](const Lexicon& l) { return l.fileName == slot.fileName; });
    Lexicon l;
    l.fileName = slot.fileName;
    l.fileSize = slot.fileSize;
    LexiconRecord r;
    r.offset = int64_t(lex::kHeaderSize);
    // Only records whose first item is a Strong's number are indexed, and emplace keeps the first
    // record for a number that occurs more than once.
    while (readLexiconRecord(slot, r, ReadDirection::Forward, true)) {
      if (int n = strongNumberOfItem(r.items[0]); n > 0)
        l.records.emplace(n, StrongRecord{r.offset, r.number});
      // Advancing by at least one byte keeps the scan moving when a record reports length 0.
      r.offset += std::max(1, r.length);
    }
    lexicons_.push_back(std::move(l));
    it = lexicons_.end() - 1;
  }
  auto found = it->records.find(number);
  if (found == it->records.end()) return std::nullopt;
  return found->second;
}

// Readings (variant words) have no span in the verse text, so only written words are matched, over
// the half-open range [start, start + length).
std::optional<size_t> wordAtOffset(const WordTags& tags, size_t verse, size_t offset) {
  if (verse >= tags.verseCount()) return std::nullopt;
  for (size_t i = tags.firstWord(verse); i < tags.endWord(verse); ++i) {
    const TagWord w = tags.word(i);
    if (!w.variant() && offset >= w.start && offset < size_t(w.start) + w.length) return i;
  }
  return std::nullopt;
}

std::vector<std::string> strongLabels(const WordTags& tags, size_t word) {
  std::vector<std::string> out;
  for (const LemmaEntry& e : tags.lemmaEntries(tags.word(word).lemma)) {
    if (e.number == 0) continue;
    // A sense letter is appended when present, e.g. number 1254 with sense 'a' gives "H1254a".
    out.push_back("H" + std::to_string(e.number) + (e.sense ? std::string(1, e.sense) : ""));
  }
  return out;
}

// For each Strong's number, the first lexicon that has a readable record supplies the headword and
// gloss, and the others are skipped.
std::string wordTipText(WordStudy& study, const WordTags& tags, size_t word,
                        std::string_view verseText, std::span<LexiconSlot> lexicons) {
  std::string out;
  auto describe = [&](size_t i, std::string_view glyphs, const char* prefix) {
    out += prefix;
    out += glyphsToUnicode(glyphs);
    const TagWord w = tags.word(i);
    for (const LemmaEntry& e : tags.lemmaEntries(w.lemma)) {
      if (e.number == 0) continue;
      out += "\nH" + std::to_string(e.number) + (e.sense ? std::string(1, e.sense) : "");
      for (LexiconSlot& lexicon : lexicons) {
        std::optional<StrongRecord> rec = study.strongRecord(lexicon, e.number);
        if (!rec) continue;
        LexiconRecord r;
        r.offset = rec->offset;
        if (!readLexiconRecord(lexicon, r, ReadDirection::Forward, true)) continue;
        out += "  " + visualGlyphsToUnicode(r.key);
        const std::string gloss = firstGloss(r, lexicon.codePage);
        if (!gloss.empty()) out += " – " + gloss;
        break;
      }
    }
    const std::string parse = morphText(tags.morph(w), MorphLanguage::Czech);
    if (!parse.empty()) out += "\n" + parse;
  };
  const TagWord w = tags.word(word);
  // Clamping the start keeps substr from throwing when a tag points past the stored verse text.
  describe(word, verseText.substr(std::min<size_t>(w.start, verseText.size()), w.length), "");
  // The readings of a written word are the variant words that directly follow it.
  for (size_t i = word + 1; i < tags.wordCount() && tags.word(i).variant(); ++i)
    describe(i, tags.variantText(i),
             ("\n" + std::string(stringText(Msg::KereLabel)) + " ").c_str());
  return out;
}

SearchOutcome runLemmaSearch(BookSearchState& state, const BookSlots& slots, int slotIndex,
                             const WordTags& tags, const LemmaQuery& query,
                             const VersePosition& from, const VersePosition& to, Ui& ui) {
  // Only indexing into slots is clamped; searchedBook keeps the raw index.
  const BookSlot& slot = slots[size_t(std::clamp(slotIndex, 0, kBookSlots - 1))];
  const std::vector<WordHit> hits = searchLemma(tags, query, tagVerseRange(tags, from, to));
  state.hits.clear();
  state.hitSpans.clear();
  state.pattern.clear();
  state.lastText.clear();
  state.searchedBook = slotIndex;
  state.searchedHebrew = slot.hebrew;
  // Hits are grouped by consecutive equal verse numbers, one result per verse.
  for (size_t k = 0; k < hits.size();) {
    const uint32_t verse = hits[k].verse;
    VersePosition p = tags.verseAt(verse);
    p.slot = slotIndex;
    const int64_t offset = LocateVerse(slot, p);
    std::vector<MatchSpan> spans;
    for (; k < hits.size() && hits[k].verse == verse; ++k) {
      const TagWord w = tags.word(tags.firstWord(verse) + hits[k].word);
      if (w.length == 0) continue;
      // Span ends are inclusive, so a word at start 10 with length 4 covers 10..13.
      const MatchSpan s{w.start, size_t(w.start) + w.length - 1};
      // A reading shares the span of its written word.
      if (spans.empty() || spans.back().first != s.first) spans.push_back(s);
    }
    // A verse the book cannot locate is dropped after its hits have been consumed.
    if (offset == 0) continue;
    state.hits.push_back(offset);
    state.hitSpans.push_back(std::move(spans));
  }
  return finishSearch(state, ui);
}

// Words and verses are formatted with grouped(), e.g. 2249 becomes "2 249".
std::string occurrenceText(const Occurrences& counts) {
  return fillMessage(stringText(Msg::Occurrences), {grouped(counts.words), grouped(counts.verses)});
}

}  // namespace selin
