#include "lexicon/search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/collation.h"
#include "platform/limits.h"
#include "text/hebrew.h"

namespace selin {
namespace {

constexpr size_t kWordBytes = 50;

LexiconListRow rowOf(const LexiconRecord& r) { return LexiconListRow{r.key, r.number, r.offset}; }
const LexiconListRow kEmptyRow{std::string(), 0, int64_t(lex::kHeaderSize)};

// Where a fill starts: the first record the walk did not pass, or the position past `high`.
struct Start {
  int64_t offset = 0;
  int number = 0;
  bool found = false;  // a record that is not below was reached
};

// Bounds, narrowing and the final walk shared by the lookup and go-to-number. `below` tells
// whether a record lies before the wanted place. False when the bounds cannot be read.
bool findStart(LexiconSlot& slot, const std::function<bool(const LexiconRecord&)>& below,
               Start& start) {
  LexiconRecord low, high, probe;
  low.offset = lex::kHeaderSize;
  if (!readLexiconRecord(slot, low, ReadDirection::Forward, false)) return false;
  high.offset = slot.fileSize;
  if (!readLexiconRecord(slot, high, ReadDirection::Backward, false)) return false;
  int64_t previousMiddle = 0;
  int skipped = 0;
  while (int64_t(high.number) - low.number - skipped > 2) {
    const int64_t middle = (low.offset + high.offset) / 2;
    if (middle == previousMiddle) break;
    previousMiddle = middle;
    probe.offset = middle;
    if (!readLexiconRecord(slot, probe, ReadDirection::Forward, false)) break;
    skipped = probe.skipped;
    if (below(probe))
      low = probe;
    else
      high = probe;
  }
  start = Start{high.offset + high.length, high.number + 1, false};
  int64_t offset = low.offset;
  for (int64_t number = low.number; number <= high.number; ++number) {
    probe.offset = offset;
    if (!readLexiconRecord(slot, probe, ReadDirection::Forward, false)) break;
    if (!below(probe)) {
      start = Start{probe.offset, probe.number, true};
      break;
    }
    offset = probe.offset + probe.length;
  }
  return true;
}

// Places a record found below the last filled row as line down and page down do.
void placeBelow(LexiconList& list, const LexiconListRow& row, bool page) {
  if (list.filled >= LexiconList::kRows) {
    list.appendAtBottom(row);
  } else if (page || list.filled < list.visible) {
    list.set(list.filled++, row);
  } else {
    list.appendAtBottom(row, list.filled - 1);
  }
}

// The end of the lexicon below the list: the rows move up and an empty row follows, until one
// row remains. False when at most one row is filled.
bool scrollPastEnd(LexiconList& list) {
  if (list.filled <= 1) return false;
  list.appendAtBottom(kEmptyRow);
  --list.filled;
  return true;
}

// The runs of the brace-filtered text of `fields` joined by line feeds, as splitBraces makes
// it, without building it: every brace switches between outside and inside; mode 0 gives the
// inside and a line feed for each brace, mode 1 the outside. Braces are found with memchr.
// `emit` receives run after run and returns true to stop the walk; the walk then returns true.
template <class Emit>
bool forEachFilteredRun(const std::string_view* fields, size_t count, int mode, Emit emit) {
  static constexpr std::string_view kLineFeed = "\n";
  bool inside = false;
  for (size_t f = 0; f < count; ++f) {
    if (f > 0 && inside == (mode == 0) && emit(kLineFeed)) return true;
    const std::string_view src = fields[f];
    size_t i = 0, open = src.find('{'), close = src.find('}');
    for (;;) {
      const size_t mark = std::min(open, close);
      const size_t end = std::min(mark, src.size());
      if (inside == (mode == 0) && end > i && emit(src.substr(i, end - i))) return true;
      if (mark == std::string_view::npos) break;
      inside = !inside;
      if (mode == 0 && emit(kLineFeed)) return true;
      i = mark + 1;
      if (mark == open)
        open = src.find('{', i);
      else
        close = src.find('}', i);
    }
  }
  return false;
}

void appendSplitBraces(const std::string_view* fields, size_t count, int mode, std::string& out) {
  forEachFilteredRun(fields, count, mode, [&](std::string_view run) {
    out.append(run);
    return false;
  });
}

// Finds a pattern in text given run after run, without joining the runs: each run is searched
// alone (sixteen places at a time, or Horspool with the shifts made once) and the last m - 1
// bytes before it together with its first m - 1, where a match across runs lies.
class RunMatcher {
 public:
  explicit RunMatcher(std::string_view pattern) : pattern_(pattern) {
    const size_t m = pattern.size();
    shift_.fill(uint16_t(std::clamp<size_t>(m, 1, 0xFFFF)));
    for (size_t i = 0; i + 1 < m; ++i)
      shift_[uint8_t(pattern[i])] = uint16_t(std::min<size_t>(m - 1 - i, 0xFFFF));
#if defined(__SSE2__)
    if (m > 0) {
      first_ = _mm_set1_epi8(pattern[0]);
      last_ = _mm_set1_epi8(pattern[m - 1]);
    }
#endif
  }
  void reset() { carried_ = 0; }
  // True once the pattern (not empty) stands in the runs given since the last reset.
  bool feed(std::string_view run) {
    const size_t keep = pattern_.size() - 1;
    if (carried_ > 0) {
      const size_t head = std::min(keep, run.size());
      std::memcpy(joint_ + carried_, run.data(), head);
      if (find(std::string_view(joint_, carried_ + head)) >= 0) return true;
    }
    if (find(run) >= 0) return true;
    if (run.size() >= keep) {
      carried_ = keep;
      std::memcpy(joint_, run.data() + run.size() - keep, keep);
    } else {
      const size_t drop = carried_ + run.size() > keep ? carried_ + run.size() - keep : 0;
      std::memmove(joint_, joint_ + drop, carried_ - drop);
      std::memcpy(joint_ + carried_ - drop, run.data(), run.size());
      carried_ += run.size() - drop;
    }
    return false;
  }

  // The first position of the pattern (not empty) in `text`, or -1. Horspool, for what is left
  // after the sixteen-byte steps: after the last byte of a window matched or not, the window
  // moves to the next place where its last byte could line up; no match is ever skipped.
  int64_t find(std::string_view text) const {
    const size_t m = pattern_.size(), n = text.size();
    if (m > n) return -1;
    const auto* t = reinterpret_cast<const uint8_t*>(text.data());
    const auto* p = reinterpret_cast<const uint8_t*>(pattern_.data());
    if (m == 1) {
      const void* hit = std::memchr(t, p[0], n);
      return hit ? static_cast<const uint8_t*>(hit) - t : -1;
    }
    size_t from = 0;
#if defined(__SSE2__)
    // Sixteen places at a time: those where both the first and the last byte of the pattern
    // stand are checked whole.
    const __m128i first = first_, last = last_;
    for (; from + m - 1 + 16 <= n; from += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + from));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + from + m - 1));
      unsigned mask = unsigned(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
      for (; mask != 0; mask &= mask - 1) {
        const size_t at = from + size_t(__builtin_ctz(mask));
        if (std::memcmp(t + at + 1, p + 1, m - 2) == 0) return int64_t(at);
      }
    }
#endif
    const uint8_t lastByte = p[m - 1];
    for (size_t i = from + m - 1; i < n; i += shift_[t[i]])
      if (t[i] == lastByte && std::memcmp(t + i - (m - 1), p, m - 1) == 0)
        return int64_t(i - (m - 1));
    return -1;
  }

 private:
  std::string_view pattern_;
  std::array<uint16_t, 256> shift_;
#if defined(__SSE2__)
  __m128i first_{}, last_{};  // the pattern's first and last byte in every lane
#endif
  // The bytes carried from the runs before, followed by the head of the next run.
  char joint_[2 * kSearchPatternBuffer];
  size_t carried_ = 0;
};

// A full-text query prepared once for a whole search.
struct LexiconQuery {
  std::string pattern;  // prepared: folded when vowels are ignored
  LexiconSearchOptions options;
  // A byte every matching record holds among its field bytes: the pattern's byte rarest in the
  // block where the search starts (none when the pattern holds a line feed, which the joined
  // text adds, or is folded: then the record holds one of the variants of its letters).
  int mustHold = -1;
  size_t mustHoldAt = 0;               // its place in the pattern
  bool hebrewWhole = false;            // a match must stand as it is in the record's bytes
  std::optional<FoldedFinder> folded;  // a folded match must stand in the vowelled bytes
  RunMatcher runs{pattern};
  std::string inside, foldedText;
  // Records from cleanFrom on that end at or before cleanTo cannot match: no place in the
  // file's bytes between holds what every match needs.
  int64_t cleanFrom = -1, cleanTo = -1;
  // Where to look again after a look found only a short stretch (many matches close together).
  int64_t nextLook = 0;

  LexiconQuery(LexiconSlot& slot, std::string pattern_, const LexiconSearchOptions& options_,
               int64_t from)
      : pattern(std::move(pattern_)), options(options_) {
    if (pattern.empty() || pattern.find('\n') != std::string::npos) return;
    std::string block(16 * 1024, '\0');
    block.resize(readLexiconBytes(slot, from, block.data(), block.size()));
    if (options.hebrewPattern && options.ignoreVowels) {
      // The finder picks its anchor letter by this first block.
      size_t end, clear;
      folded.emplace(pattern);
      folded->find(reinterpret_cast<const uint8_t*>(block.data()), block.size(), true, end, clear);
      return;
    }
    hebrewWhole = options.hebrewPattern;
    size_t counts[256] = {};
    for (char c : block) ++counts[uint8_t(c)];
    for (size_t i = 0; i < pattern.size(); ++i)
      if (counts[uint8_t(pattern[i])] < counts[uint8_t(pattern[mustHoldAt])]) mustHoldAt = i;
    mustHold = uint8_t(pattern[mustHoldAt]);
  }
};

// Where the records from `from` on that cannot match end: what every match needs (the pattern
// as it stands, the folded pattern among the vowels, or the rarest byte) is looked for once in
// the rest of the read-ahead block, so a search through a stretch without it costs one pass
// over the bytes and a walk over the record lengths.
int64_t cleanUntil(LexiconSlot& slot, LexiconQuery& q, int64_t from) {
  if (from >= q.cleanFrom && from <= q.cleanTo) return q.cleanTo;
  if (from < q.nextLook || q.pattern.empty() || (q.mustHold < 0 && !q.folded)) return from;
  size_t got = 0;
  const char* block = viewLexiconBlock(slot, from, got);
  if (!block) return from;
  // A record holds a match only if the match ends inside it; the first match found in the
  // block (or the end of the block) bounds the records that cannot hold one.
  size_t clean = got;
  if (q.folded) {
    size_t end, clear;
    const bool final = from + int64_t(got) >= slot.fileSize;
    const size_t at =
        q.folded->find(reinterpret_cast<const uint8_t*>(block), got, final, end, clear);
    clean = at == std::string_view::npos ? clear : end - 1;
  } else {
    // The rarest byte with memchr; the pattern (when it must stand whole) checked around it.
    const size_t m = q.pattern.size(), k = q.mustHoldAt;
    for (const char* p = block;
         const void* hit = std::memchr(p, q.mustHold, got - size_t(p - block));
         p = static_cast<const char*>(hit) + 1) {
      const size_t at = size_t(static_cast<const char*>(hit) - block);
      if (!q.hebrewWhole) {
        clean = at;
        break;
      }
      if (at >= k && at - k + m <= got && std::memcmp(block + at - k, q.pattern.data(), m) == 0) {
        clean = at - k + m - 1;
        break;
      }
    }
  }
  q.cleanFrom = from;
  q.cleanTo = from + int64_t(clean);
  constexpr int64_t kWorthALook = 2048;
  if (int64_t(clean) < kWorthALook) q.nextLook = from + int64_t(got);
  return q.cleanTo;
}

// The full-text predicate decided on the record's bytes in place: 0 no match, 1 a match, -1
// when the record must be read (a match when whole words are wanted, an empty pattern).
int matchInPlace(const LexiconSlot& slot, std::string_view bytes, LexiconQuery& q) {
  if (q.pattern.empty()) return -1;
  const size_t itemsAt = lex::kRecordPrefix + size_t(std::max(slot.keyWidth, 0));
  const std::string_view items = bytes.substr(itemsAt);
  if (q.mustHold >= 0 && std::memchr(items.data(), q.mustHold, items.size()) == nullptr) return 0;
  // A Hebrew pattern is looked for inside braces only: a record without a brace holds no match
  // (Latin text spells folded Hebrew patterns often: 'g' and 'h' are dalet and he with dagesh).
  if (q.options.hebrewPattern && !std::memchr(items.data(), '{', items.size()) &&
      !std::memchr(items.data(), '}', items.size()))
    return 0;
  // Inside braces every brace and every join of fields adds a line feed, so a Hebrew pattern
  // without one lies whole in the bytes of one field.
  if (q.hebrewWhole && q.runs.find(items) < 0) return 0;
  // So does a folded one, found in the vowelled bytes.
  if (q.folded) {
    size_t end, clear;
    if (q.folded->find(reinterpret_cast<const uint8_t*>(items.data()), items.size(), true, end,
                       clear) == std::string_view::npos)
      return 0;
  }
  auto field = [&](size_t at, size_t width) {
    std::string_view t = bytes.substr(std::min(at, bytes.size()), width);
    return t.substr(0, t.find('\0'));
  };
  const size_t fixed = size_t(slot.fixedRecordSize());
  const std::string_view comment = field(fixed, std::min(bytes.size() - fixed, lex::kMaxComment));
  const int chosen = q.options.field;
  if (q.mustHold >= 0 && !q.hebrewWhole) {
    // A Latin pattern holds no brace or line feed. Outside braces the fields are joined by
    // line feeds, so a record without braces matches only where its bytes hold the pattern.
    // The comment's text outside braces begins the filtered text, so a match in the comment's
    // bytes with an even number of braces before it is a match there.
    const int64_t found = q.runs.find(items);
    if (found < 0) {
      if (!std::memchr(items.data(), '{', items.size()) &&
          !std::memchr(items.data(), '}', items.size()))
        return 0;
    } else if ((chosen == kSearchComment || chosen == kSearchAllFields) &&
               itemsAt + size_t(found) >= fixed &&
               itemsAt + size_t(found) + q.pattern.size() <= fixed + comment.size()) {
      const auto* c = reinterpret_cast<const uint8_t*>(comment.data());
      size_t braces = 0;
      for (size_t i = 0, at = itemsAt + size_t(found) - fixed; i < at; ++i)
        braces += c[i] == '{' || c[i] == '}';
      if (braces % 2 == 0) return q.options.wholeWords ? -1 : 1;
    }
  }
  std::string_view fields[lex::kMaxItems + 1];
  size_t count = 0;
  if (chosen == kSearchComment || chosen == kSearchAllFields) fields[count++] = comment;
  size_t at = itemsAt;
  for (int i = 0; i < slot.itemCount && i < lex::kMaxItems; ++i) {
    const LexiconHeaderItem& item = slot.items[size_t(i)];
    if (chosen == kSearchAllFields && !isSystemData(item.attribute))
      fields[count++] = field(at, std::min(size_t(item.width), size_t(50)));
    if (chosen == i + 1) {
      if (isSystemData(item.attribute)) return 0;
      fields[count++] = field(at, std::min(size_t(item.width), size_t(49)));
    }
    at += size_t(item.width);
  }
  if (count == 0) return 0;
  bool found;
  if (q.options.hebrewPattern) {
    // The text inside braces is short: it is gathered (and folded) and searched once.
    q.inside.clear();
    appendSplitBraces(fields, count, 0, q.inside);
    if (q.options.ignoreVowels) {
      foldHebrewInto(q.inside, q.foldedText);
      q.inside.swap(q.foldedText);
    }
    found = q.runs.find(q.inside) >= 0;
  } else {
    q.runs.reset();
    found = forEachFilteredRun(fields, count, 1,
                               [&](std::string_view run) { return q.runs.feed(run); });
  }
  if (!found) return 0;
  return q.options.wholeWords ? -1 : 1;
}

// The next live record from r.offset on, as readLexiconRecord reads forward, and whether it
// matches the query. The record is read whole only when its bytes alone cannot tell, or when it
// matches and `wantRecord` asks for it; otherwise r receives its offset, length and number.
bool readNextMatching(LexiconSlot& slot, LexiconRecord& r, LexiconQuery& q, bool wantRecord,
                      bool& matched) {
  ++slot.recordReads;
  r.skipped = 0;
  LexiconRecordSpan span;
  for (int64_t pos = r.offset;; pos = span.offset + span.length) {
    if (const int64_t clean = cleanUntil(slot, q, pos); clean > pos)
      pos = skipLexiconRecords(slot, pos, clean, slot.recordCount);
    if (!scanLexiconRecord(slot, pos, span)) return false;
    if (span.deleted()) {
      ++r.skipped;
      continue;
    }
    const char* bytes = viewLexiconBytes(slot, span.offset, size_t(span.length));
    const int decided =
        bytes ? matchInPlace(slot, std::string_view(bytes, size_t(span.length)), q) : -1;
    if (decided == 0 || (decided == 1 && !wantRecord)) {
      r.offset = span.offset;
      r.length = span.length;
      r.number = span.number;
      matched = decided == 1;
      return true;
    }
    const int skipped = r.skipped;
    if (!readLexiconRecordSpan(slot, span, r)) return false;
    r.skipped = skipped;
    matched = decided == 1 || recordMatchesQuery(slot, r, q.pattern, q.options);
    return true;
  }
  return false;
}

// Fills rows from `start` with the next records, or the next hits of `query` when it is set.
void fillFrom(LexiconSlot& slot, LexiconList& list, Start start, LexiconQuery* query) {
  LexiconRecord r;
  int64_t offset = start.offset;
  int64_t nextNumber = start.number;
  while (list.filled < LexiconList::kRows && nextNumber <= slot.recordCount) {
    r.offset = offset;
    bool matched = true;
    if (query ? !readNextMatching(slot, r, *query, true, matched)
              : !readLexiconRecord(slot, r, ReadDirection::Forward, false))
      break;
    offset = r.offset + r.length;
    nextNumber = int64_t(r.number) + 1;
    if (matched) list.set(list.filled++, rowOf(r));
  }
}

}  // namespace

std::string filterLexiconText(std::string_view text, int mode) {
  std::string out;
  appendSplitBraces(&text, 1, mode, out);
  return out;
}

int64_t FindInText(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return 0;
  // The shifts are kept for the last pattern: a full-text search looks for one pattern in
  // every record.
  thread_local std::string lastPattern;
  thread_local std::optional<RunMatcher> matcher;
  if (!matcher || lastPattern != pattern) {
    lastPattern = std::string(pattern);
    matcher.emplace(lastPattern);
  }
  return matcher->find(text);
}

bool prepareLexiconPattern(std::string_view raw, const LexiconSearchOptions& options,
                           std::string& pattern) {
  std::string_view p = raw.substr(0, kSearchPatternBuffer - 1);
  if (size_t nul = p.find('\0'); nul != std::string_view::npos) p = p.substr(0, nul);
  if (p.find_first_of("{}#") != std::string_view::npos) return false;
  pattern = options.hebrewPattern && options.ignoreVowels ? foldHebrew(p) : std::string(p);
  return true;
}

bool recordMatchesQuery(const LexiconSlot& slot, const LexiconRecord& record,
                        std::string_view pattern, const LexiconSearchOptions& options) {
  // Reused between calls: a full-text search calls this once per record.
  thread_local std::string raw, text, folded;
  raw.clear();
  auto itemText = [&](int i, size_t cap) {
    std::string_view t = record.items[size_t(i)];
    return t.substr(0, cap);
  };
  if (options.field == kSearchComment) {
    raw = record.comment;
  } else if (options.field == kSearchAllFields) {
    raw = record.comment;
    for (int i = 0; i < slot.itemCount && i < lex::kMaxItems; ++i) {
      if (isSystemData(slot.items[size_t(i)].attribute)) continue;
      raw += '\n';
      raw += itemText(i, 50);
    }
  } else if (options.field >= 1 && options.field <= slot.itemCount &&
             options.field <= lex::kMaxItems) {
    if (isSystemData(slot.items[size_t(options.field - 1)].attribute)) return false;
    raw = itemText(options.field - 1, 49);
  } else {
    return false;
  }
  if (size_t nul = raw.find('\0'); nul != std::string::npos) raw.resize(nul);
  text.clear();
  const std::string_view all = raw;
  appendSplitBraces(&all, 1, options.hebrewPattern ? 0 : 1, text);
  if (options.hebrewPattern && options.ignoreVowels) {
    foldHebrewInto(text, folded);
    text.swap(folded);
  }
  int64_t position = FindInText(text, pattern);
  if (position < 0) return false;
  if (!options.wholeWords) return true;
  const size_t m = pattern.size();
  while (!isWholeWord(text, size_t(position), m)) {
    const size_t from = size_t(position) + m;
    const int64_t next = FindInText(std::string_view(text).substr(from), pattern);
    if (next < 0) return false;
    position = int64_t(from) + next;
  }
  return true;
}

bool lexiconKeyBelow(std::string_view key, std::string_view word) {
  return collate(reversed(key), reversed(word), HebrewOrder) < 0;
}

bool findLexiconPlace(LexiconSlot& slot, std::string_view key, LexiconPlace& place) {
  place = LexiconPlace{};
  const std::string readingKey = reversed(key);
  Start start;
  if (!findStart(
          slot,
          [&](const LexiconRecord& r) {
            return collate(reversed(r.key), readingKey, HebrewOrder) < 0;
          },
          start))
    return false;
  place = LexiconPlace{start.found, start.offset, start.number};
  return true;
}

bool lexiconLookup(LexiconSlot& slot, LexiconList& list, Ui& ui, std::string_view word,
                   std::string_view rawPattern, const LexiconSearchOptions& options) {
  if (!slot.usable()) {
    ui.beep();
    return false;
  }
  std::string pattern;
  if (!prepareLexiconPattern(rawPattern, options, pattern)) {
    ui.beep();
    return false;
  }
  std::string w(word.substr(0, kWordBytes));
  if (size_t nul = w.find('\0'); nul != std::string::npos) w.resize(nul);
  bool printable = false;
  for (char c : w) printable = printable || uint8_t(c) > 0x20;
  if (!printable) w = "@";
  list.clear();
  const std::string readingWord = reversed(w);
  if (int64_t(slot.recordCount) - slot.deletedCount <= 0) return true;
  Start start;
  const bool found = findStart(
      slot,
      [&](const LexiconRecord& r) {
        return collate(reversed(r.key), readingWord, HebrewOrder) < 0;
      },
      start);
  if (!found) return false;
  if (pattern.empty()) {
    fillFrom(slot, list, start, nullptr);
  } else {
    LexiconQuery query(slot, std::move(pattern), options, start.offset);
    fillFrom(slot, list, start, &query);
  }
  return true;
}

int64_t CountLexiconHits(LexiconSlot& slot, std::string_view rawPattern,
                         const LexiconSearchOptions& options) {
  std::string pattern;
  if (!slot.usable() || !prepareLexiconPattern(rawPattern, options, pattern)) return -1;
  LexiconQuery query(slot, std::move(pattern), options, lex::kHeaderSize);
  int64_t hits = 0;
  LexiconRecord r;
  r.offset = lex::kHeaderSize;
  bool matched;
  while (readNextMatching(slot, r, query, false, matched) && r.number <= slot.recordCount) {
    if (matched) ++hits;
    r.offset += r.length;
  }
  return hits;
}

bool lexiconLineDown(LexiconSlot& slot, LexiconList& list, std::string_view rawPattern,
                     const LexiconSearchOptions& options) {
  if (list.filled <= 0 || !slot.usable()) return false;
  std::string pattern;
  if (!rawPattern.empty() && !prepareLexiconPattern(rawPattern, options, pattern)) return false;
  LexiconRecord r;
  r.offset = list.rows[size_t(list.filled - 1)].offset + 1;
  bool found = false;
  if (pattern.empty()) {
    found = readLexiconRecord(slot, r, ReadDirection::Forward, false);
  } else {
    while (readLexiconRecord(slot, r, ReadDirection::Forward, true)) {
      if (r.number > slot.recordCount) break;
      if (recordMatchesQuery(slot, r, pattern, options)) {
        found = true;
        break;
      }
      r.offset += r.length;
    }
  }
  if (!found) return scrollPastEnd(list);
  placeBelow(list, rowOf(r), false);
  return true;
}

bool lexiconLineUp(LexiconSlot& slot, LexiconList& list, std::string_view rawPattern,
                   const LexiconSearchOptions& options) {
  if (list.filled <= 0 || !slot.usable()) return false;
  std::string pattern;
  if (!rawPattern.empty() && !prepareLexiconPattern(rawPattern, options, pattern)) return false;
  LexiconRecord r;
  r.offset = list.rows[0].offset - 1;
  bool found = false;
  if (pattern.empty()) {
    found = readLexiconRecord(slot, r, ReadDirection::Backward, false);
  } else {
    while (readLexiconRecord(slot, r, ReadDirection::Backward, true)) {
      if (recordMatchesQuery(slot, r, pattern, options)) {
        found = true;
        break;
      }
    }
  }
  if (!found) return false;
  list.insertAtTop(rowOf(r));
  if (list.filled < LexiconList::kRows) ++list.filled;
  return true;
}

bool lexiconPageDown(LexiconSlot& slot, LexiconList& list) {
  if (list.filled <= 0 || !slot.usable()) return false;
  for (int step = 0; step < list.visible; ++step) {
    LexiconRecord r;
    r.offset = list.rows[size_t(list.filled - 1)].offset + 1;
    if (readLexiconRecord(slot, r, ReadDirection::Forward, false)) {
      placeBelow(list, rowOf(r), true);
    } else if (!scrollPastEnd(list)) {
      return false;
    }
  }
  return true;
}

bool lexiconPageUp(LexiconSlot& slot, LexiconList& list) {
  if (list.filled <= 0 || !slot.usable()) return false;
  constexpr int kDistances = 200;  // offsets by distance above row 0, 1..199
  std::array<int64_t, kDistances> offsets{};
  const int top = list.rows[0].number;
  const int v = std::max(list.visible, 1);
  bool result = true;
  int found = 0;
  int end = top - 1;  // the highest number of the next pass
  for (;;) {
    int start = end - v + 1;
    if (start < 1) {
      start = 1;
      result = false;
    }
    if (top - start >= kDistances) break;
    int foundHere = 0;
    for (int k = start; k <= end; ++k) {
      int64_t offset = FindLexiconRecordByNumber(slot, k);
      if (offset == 0) continue;
      LexiconRecord r;
      r.offset = offset;
      while (readLexiconRecord(slot, r, ReadDirection::Forward, false) && r.number <= end) {
        const int distance = top - r.number;
        if (distance >= 1 && distance < kDistances && offsets[size_t(distance)] == 0) {
          offsets[size_t(distance)] = r.offset;
          ++foundHere;
        }
        r.offset += r.length;
      }
      break;
    }
    found += foundHere;
    if (found >= v || start <= 1) break;
    end = start - 1;
  }
  // Insert the nearest records, one page at most, so the farthest of them ends up in row 0.
  int inserted = 0;
  for (int distance = 1; distance < kDistances && inserted < v; ++distance) {
    if (offsets[size_t(distance)] == 0) continue;
    LexiconRecord r;
    r.offset = offsets[size_t(distance)];
    if (!readLexiconRecord(slot, r, ReadDirection::Forward, false)) continue;
    list.insertAtTop(rowOf(r));
    if (list.filled < LexiconList::kRows) ++list.filled;
    ++inserted;
  }
  return result;
}

bool lexiconGoToNumber(LexiconSlot& slot, LexiconList& list, int n) {
  list.clear();
  if (!slot.usable()) return false;
  Start start;
  if (!findStart(
          slot, [&](const LexiconRecord& r) { return r.number < n; }, start))
    return false;
  fillFrom(slot, list, start, nullptr);
  return true;
}

LexiconScroll lexiconScrollRange(const LexiconSlot& slot, const LexiconList& list) {
  LexiconScroll s;
  s.maximum = slot.recordCount;
  s.position = list.filled > 0 ? list.rows[0].number : 0;
  return s;
}

}  // namespace selin
