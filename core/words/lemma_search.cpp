/*
 * Matches words against a query by precomputing a 32-bit mask of fitting morpheme positions for
 * each distinct lemma string and each distinct morph string. A word matches when its lemma mask
 * and morph mask share a bit, so the number and the pattern must hit the same morpheme.
 * tagVerseRange binary-searches verse positions to bound the scan, and OccurrenceTable counts each
 * Strong's number over all verses in one pass.
 */
#include "words/lemma_search.h"

#include <algorithm>

#include "words/morph.h"

namespace selin {
namespace {

// Morphemes past this index are not searched (no real word has nearly so many).
constexpr int kMaxPositions = 32;
// Counts are kept for numbers below this; the Hebrew numbers end at 8674.
constexpr int kMaxCountedNumber = 100000;

// Positions from 32 on yield no bit and so can never match.
uint32_t bit(int position) { return position < kMaxPositions ? uint32_t(1) << position : 0; }

// Per lemma string: the morphemes whose number the query names. The tables cover every index a
// word can hold, so a damaged index finds 0 there.
constexpr size_t kIndexes = 65536;

std::vector<uint32_t> lemmaMasks(const WordTags& tags, const LemmaQuery& q) {
  std::vector<uint32_t> masks(kIndexes, 0);
  // Without a number every lemma gets all bits, leaving the morph mask alone to decide; entries
  // past lemmaCount stay 0.
  std::fill_n(masks.begin(), tags.lemmaCount(), q.number == 0 ? ~uint32_t(0) : 0);
  if (q.number == 0) return masks;
  for (size_t i = 0; i < tags.lemmaCount(); ++i)
    for (const LemmaEntry& e : tags.lemmaEntries(uint16_t(i)))
      if (e.number == q.number && (q.sense == 0 || e.sense == q.sense)) masks[i] |= bit(e.position);
  return masks;
}

// Per morph string: the segments that the pattern matches as language letter + segment.
std::vector<uint32_t> morphMasks(const WordTags& tags, const LemmaQuery& q) {
  std::vector<uint32_t> masks(kIndexes, 0);
  std::fill_n(masks.begin(), tags.morphCount(), q.morphPattern.empty() ? ~uint32_t(0) : 0);
  if (q.morphPattern.empty()) return masks;
  std::string candidate;
  for (size_t i = 0; i < tags.morphCount(); ++i) {
    TagWord probe;
    probe.morph = uint16_t(i);
    const std::string_view morph = tags.morph(probe);
    const std::vector<std::string_view> segments = morphSegments(morph);
    for (size_t s = 0; s < segments.size(); ++s) {
      // Each segment is tried behind the language letter: "HR/Ncfsa" tries "HR" as bit 0 and
      // "HNcfsa" as bit 1. morph[0] exists here because segments is non-empty only for codes of
      // two or more bytes.
      candidate.assign(1, morph[0]);
      candidate += segments[s];
      if (matchWhole(candidate, q.morphPattern)) masks[i] |= bit(int(s));
    }
  }
  return masks;
}

}  // namespace

bool parseStrongNumber(std::string_view text, int& number, char& sense) {
  if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) text.remove_prefix(1);
  size_t i = 0;
  number = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && i < 6; ++i)
    number = number * 10 + (text[i] - '0');
  // Reading stops after six digits or at the first non-digit; no digit at all or a value of 0
  // fails.
  if (i == 0 || number == 0) return false;
  sense = 0;
  if (i == text.size()) return true;
  // At most one byte may follow the digits: "1254ab" fails.
  if (i + 1 != text.size()) return false;
  const char c = text[i];
  if (!((c >= 'a' && c <= 'z') || c == '+')) return false;
  sense = c;
  return true;
}

bool matchWhole(std::string_view text, std::string_view pattern) {
  size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
  // Greedy wildcard match with backtracking: on a mismatch after a "*", the star absorbs one more
  // text byte and matching resumes just past it. Example: "HVqp3ms" against "*3ms" retries until
  // the star covers "HVqp".
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

VerseRange tagVerseRange(const WordTags& tags, const VersePosition& from, const VersePosition& to) {
  auto key = [](const VersePosition& p) {
    // Packs the position so that integer order follows book, then chapter, then verse; the binary
    // search needs the tags' verses sorted in that order.
    return (int64_t(p.book) << 32) | (int64_t(p.chapter) << 16) | int64_t(p.verse);
  };
  auto lower = [&](int64_t k) {
    size_t lo = 0, hi = tags.verseCount();
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (key(tags.verseAt(mid)) < k)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  };
  // key(to) + 1 makes the end the first verse after `to`, so `to` itself is included.
  VerseRange r{lower(key(from)), lower(key(to) + 1)};
  // A `from` after `to` gives an empty range instead of an inverted one.
  if (r.end < r.first) r.end = r.first;
  return r;
}

std::vector<WordHit> searchLemma(const WordTags& tags, const LemmaQuery& query, VerseRange range) {
  const std::vector<uint32_t> lemmas = lemmaMasks(tags, query);
  const std::vector<uint32_t> morphs = morphMasks(tags, query);
  std::vector<WordHit> hits;
  range.end = std::min(range.end, tags.verseCount());
  for (size_t v = range.first; v < range.end; ++v) {
    const size_t first = tags.firstWord(v), end = tags.endWord(v);
    for (size_t i = first; i < end; ++i) {
      const TagWord w = tags.word(i);
      // The hit stores the word's offset within its verse, not its index across the whole book.
      if (lemmas[w.lemma] & morphs[w.morph]) hits.push_back({uint32_t(v), uint32_t(i - first)});
    }
  }
  return hits;
}

OccurrenceTable::OccurrenceTable(const WordTags& tags) {
  std::vector<size_t> lastVerse;
  for (size_t v = 0; v < tags.verseCount(); ++v) {
    for (size_t i = tags.firstWord(v); i < tags.endWord(v); ++i) {
      const auto entries = tags.lemmaEntries(tags.word(i).lemma);
      for (size_t k = 0; k < entries.size(); ++k) {
        const int n = entries[k].number;
        if (n <= 0 || n >= kMaxCountedNumber) continue;
        // A number twice in one word counts the word once.
        bool seen = false;
        for (size_t j = 0; j < k; ++j) seen = seen || entries[j].number == n;
        if (seen) continue;
        if (size_t(n) >= counts_.size()) {
          counts_.resize(size_t(n) + 1);
          // lastVerse grows along with counts_; SIZE_MAX marks a number not yet seen in any verse.
          lastVerse.resize(size_t(n) + 1, SIZE_MAX);
        }
        Occurrences& c = counts_[size_t(n)];
        ++c.words;
        // Verses are visited in order, so comparing with the last verse counted is enough to count
        // each distinct verse once.
        if (lastVerse[size_t(n)] != v) {
          ++c.verses;
          lastVerse[size_t(n)] = v;
        }
      }
    }
  }
}

Occurrences OccurrenceTable::of(int number) const {
  // Numbers outside the table, including 0 and negatives, give zero counts.
  return number > 0 && size_t(number) < counts_.size() ? counts_[size_t(number)] : Occurrences{};
}

}  // namespace selin
