#include "book/book_search.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/limits.h"
#include "resources/strings.h"
#include "text/hebrew.h"
#include "text/until_nul.h"

namespace selin {

namespace {

size_t matchLength(const WildcardMatch& m) { return m.last < 0 ? 0 : size_t(m.last) + 1; }

}  // namespace

WildcardMatch matchWildcard(std::string_view text, std::string_view pattern) {
  auto tAt = [&](size_t i) -> int { return i < text.size() ? (unsigned char)text[i] : 0; };
  auto pAt = [&](size_t i) -> int { return i < pattern.size() ? (unsigned char)pattern[i] : 0; };
  size_t t = 0, p = 0;
  int n = 0;
  // Literal part before the first star.
  while (tAt(t) != 0 && pAt(p) != '*') {
    if (pAt(p) != 0 && (pAt(p) == tAt(t) || pAt(p) == '?')) {
      ++t;
      ++p;
      ++n;
    } else {
      if (pAt(p) == 0) return {true, n - 1};
      return {false, n};
    }
  }
  // After a star (or at the end of the text): backtrack over the text behind the last star.
  size_t resumeP = 0, retryT = 0;
  int retryN = 0;
  bool haveResume = false;
  for (;;) {
    if (tAt(t) == 0) {
      while (pAt(p) == '*') ++p;
      if (pAt(p) == 0) return {true, n - 1};
      return {false, n};
    }
    const int pc = pAt(p);
    if (pc == '*') {
      if (pAt(p + 1) == 0) return {true, n == 0 ? 0 : n - 1};
      resumeP = p + 1;
      retryT = t + 1;
      retryN = n + 1;
      haveResume = true;
      ++p;
      continue;
    }
    if (pc != 0 && (pc == tAt(t) || pc == '?')) {
      if (pAt(p + 1) == 0) return {true, n};
      ++t;
      ++p;
      ++n;
      continue;
    }
    if (!haveResume) return {false, n};
    p = resumeP;
    t = retryT;
    n = retryN;
    ++retryT;
    ++retryN;
  }
}

VerseMatcher::VerseMatcher(std::string_view pattern, bool wholeWords)
    : pattern_(untilNul(pattern)), wholeWords_(wholeWords) {
  prefix_ = pattern_.substr(0, pattern_.find_first_of("*?"));
  // Horspool shifts (at most 255; longer prefixes shift less than they could, never wrongly).
  const size_t m = prefix_.size();
  shift_.fill(uint8_t(std::min<size_t>(m, 255)));
  for (size_t k = 0; k + 1 < m; ++k)
    shift_[(unsigned char)prefix_[k]] = uint8_t(std::min<size_t>(m - 1 - k, 255));
}

size_t VerseMatcher::findPrefix(std::string_view text, size_t from) const {
  const size_t m = prefix_.size(), n = text.size();
  if (m == 1) {
    const void* at = std::memchr(text.data() + from, prefix_[0], n - from);
    return at ? size_t(static_cast<const char*>(at) - text.data()) : std::string_view::npos;
  }
  const unsigned char last = (unsigned char)prefix_[m - 1];
  for (size_t pos = from; pos + m <= n;) {
    const unsigned char c = (unsigned char)text[pos + m - 1];
    if (c == last && std::memcmp(text.data() + pos, prefix_.data(), m - 1) == 0) return pos;
    pos += shift_[c];
  }
  return std::string_view::npos;
}

bool VerseMatcher::matches(std::string_view text, size_t from) const {
  text = untilNul(text);
  if (pattern_.empty()) return false;
  // With a leading star a match at any position is also one at the start (the star takes the
  // bytes before it), so without the whole-word test one try decides.
  if (pattern_[0] == '*' && !wholeWords_)
    return !text.empty() && matchWildcard(text, pattern_).matched;
  for (size_t i = from; i < text.size(); ++i) {
    if (!prefix_.empty()) {
      i = findPrefix(text, i);
      if (i == std::string_view::npos) return false;
    }
    WildcardMatch m = matchWildcard(text.substr(i), pattern_);
    if (m.matched && (!wholeWords_ || isWholeWord(text, i, matchLength(m)))) return true;
  }
  return false;
}

bool verseMatches(std::string_view text, std::string_view pattern, bool wholeWords) {
  return VerseMatcher(pattern, wholeWords).matches(text);
}

SearchOutcome finishSearch(BookSearchState& state, Ui& ui) {
  state.top = 0;
  state.pageSize = 0;
  state.dialogOpen = false;
  state.resultsShown = !state.hits.empty();
  if (state.hits.empty()) {
    showMessage(ui, Msg::NoVerseMatches, Icon::Information, Buttons::Ok, {}, Answer::Ok,
                std::nullopt, true);
    return SearchOutcome::NoHits;
  }
  return SearchOutcome::Hits;
}

SearchOutcome runBookSearch(BookSearchState& state, const BookSlots& slots, Ui& ui,
                            std::string_view fieldText) {
  std::string text(untilNul(fieldText.substr(0, kMaxPatternLength)));
  if (text.empty()) {
    ui.beep();
    return SearchOutcome::EmptyPattern;
  }
  const int index = std::clamp(state.bookToSearch, 0, kBookSlots - 1);
  const BookSlot& slot = slots[size_t(index)];
  state.lastText = text;
  state.searchedBook = index;
  state.searchedHebrew = slot.hebrew;
  std::string pattern = text;
  if (slot.hebrew) {
    reverseText(pattern);
    if (state.ignoreVowels) pattern = foldHebrew(pattern);
  }
  state.pattern = pattern;
  state.hitSpans.clear();

  const int64_t from = LocateVerse(slot, state.rangeFrom);
  const int64_t to = LocateVerse(slot, state.rangeTo);
  if (from == 0 || to == 0 || to < from) {
    showMessage(ui, Msg::BadSearchRange, Icon::Stop);
    return SearchOutcome::BadRange;
  }

  state.hits.clear();
  // The array grows in steps of kHitGrowth offsets and never past the limit's last step. It
  // doubles its room while it can, so that thousands of hits are not copied over and over; when
  // doubling finds no memory, one step is tried.
  auto grow = [&]() {
    const size_t room = state.hits.capacity();
    const size_t most = state.hitCapacityLimit / kHitGrowth * kHitGrowth;
    for (size_t step : {std::max(room, kHitGrowth), kHitGrowth}) {
      const size_t capacity = std::min(room + step, most);
      if (capacity <= room) return false;
      try {
        state.hits.reserve(capacity);
        return true;
      } catch (const std::bad_alloc&) {
      }
    }
    return false;
  };
  state.hits.shrink_to_fit();
  if (!grow()) {
    showMessage(ui, Msg::OutOfMemory, Icon::Warning, Buttons::Ok, {}, Answer::Ok, std::nullopt,
                true);
    return SearchOutcome::NoMemory;
  }

  {
    WaitCursor wait(ui);
    const bool fold = slot.hebrew && state.ignoreVowels;
    const VerseMatcher matcher(pattern, state.wholeWords);
    std::string buffer, folded;
    // A verse whose text does not hold the pattern's literal beginning cannot match. The file
    // is searched for that beginning a window at a time (when vowels are ignored, in the
    // vowelled bytes); verses known not to hold it are passed by their heads, and only the
    // others are matched, from the place where the beginning stands. Which verses are visited
    // does not change. Texts are matched in place in the stream's window; only a folded
    // pattern with wildcards or whole words has the verse folded first. When the folded
    // pattern is that literal alone, a verse holding it is a hit as it stands.
    const std::string& prefix = matcher.prefix();
    const int64_t m = int64_t(prefix.size());
    const bool skipAhead = m > 0;
    const bool foldedLiteral = fold && prefix.size() == pattern.size() && !state.wholeWords;
    FoldedFinder foldedFinder(prefix);
    auto findFolded = [&](int64_t begin, int64_t& clear, int64_t& end) -> int64_t {
      size_t len = 0, at = 0, last = 0, below = 0;
      const uint8_t* p = slot.file->viewNear(begin, len);
      clear = std::max(begin, slot.file->size());
      if (!p) return -1;
      at = foldedFinder.find(p, len, begin + int64_t(len) >= slot.file->size(), last, below);
      if (at == std::string_view::npos) {
        clear = begin + int64_t(below);
        return -1;
      }
      end = begin + int64_t(last);
      return begin + int64_t(at);
    };
    int64_t searchedFrom = -1, occurrence = -1, occurrenceEnd = -1, clear = -1;
    int64_t offset = from;
    VerseHead head;
    while (readVerseHead(slot, offset, head) && head.offset <= to) {
      offset = head.offset + head.length + book::kRecordHeadSize;
      size_t start = 0;
      if (skipAhead) {
        const int64_t ts = head.textStart, lastStart = head.textEnd - m;
        // What is known covers occurrences from searchedFrom on: the first is `occurrence`,
        // or there is none below `clear`.
        if (searchedFrom < 0 || ts < searchedFrom || (occurrence >= 0 && occurrence < ts) ||
            (occurrence < 0 && ts >= clear)) {
          searchedFrom = ts;
          occurrence =
              fold ? findFolded(ts, clear, occurrenceEnd) : slot.file->findNear(prefix, ts, clear);
          if (!fold) occurrenceEnd = occurrence + m;
        }
        const bool candidate = occurrence >= 0 ? occurrenceEnd <= head.textEnd : lastStart >= clear;
        if (!candidate) continue;
        if (occurrence >= ts && !fold) start = size_t(occurrence - ts);
      }
      std::string_view verse = verseText(slot, head, buffer);
      bool hit;
      if (foldedLiteral && occurrence >= head.textStart) {
        hit = occurrenceEnd - head.textStart <= int64_t(verse.size());
      } else if (fold) {
        foldHebrewInto(verse, folded);
        hit = matcher.matches(folded);
      } else {
        hit = matcher.matches(verse, start);
      }
      if (hit) {
        if (state.hits.size() == state.hits.capacity() && !grow()) {
          // Keep the hits found so far; the array never holds more than it has room for.
          showMessage(ui, Msg::OutOfMemory, Icon::Warning, Buttons::Ok, {}, Answer::Ok,
                      std::nullopt, true);
          break;
        }
        state.hits.push_back(head.offset);
      }
    }
  }

  return finishSearch(state, ui);
}

std::vector<MatchSpan> matchSpans(std::string_view text, std::string_view pattern,
                                  bool wholeWords) {
  text = untilNul(text);
  pattern = untilNul(pattern);
  std::vector<MatchSpan> spans;
  if (pattern.empty()) return spans;
  const size_t stars = std::min(pattern.find_first_not_of('*'), pattern.size());
  const std::string_view rest = pattern.substr(stars);
  const size_t len = text.size();
  size_t wordStart = 0;  // the first byte of the word that holds p, never inside a span
  for (size_t p = 0; p < len && spans.size() < kMaxSpansPerVerse; ++p) {
    if (p > 0 && isWordDelimiter(uint8_t(text[p - 1]))) wordStart = std::max(wordStart, p);
    size_t first = p, end = p;
    if (rest.empty()) {
      // Stars alone match any one byte, as in the search: the whole verse, or its one-byte words.
      end = wholeWords ? p + 1 : len;
    } else {
      const WildcardMatch m = matchWildcard(text.substr(p), rest);
      if (!m.matched) continue;
      end = p + std::max<size_t>(matchLength(m), 1);
      if (stars > 0) first = wordStart;
    }
    if (wholeWords && !isWholeWord(text, first, end - first)) continue;
    spans.push_back({first, end - 1});
    p = end - 1;
    wordStart = end;
  }
  return spans;
}

std::vector<MatchSpan> hebrewMatchSpans(std::string_view text, std::string_view pattern,
                                        bool ignoreVowels, bool wholeWords) {
  if (!ignoreVowels) return matchSpans(text, pattern, wholeWords);
  text = untilNul(text);
  std::vector<size_t> letterAt;  // the verse position of each byte of the folded verse
  for (size_t i = 0; i < text.size(); ++i)
    if (!isVowel((unsigned char)text[i])) letterAt.push_back(i);
  std::vector<MatchSpan> spans = matchSpans(foldHebrew(text), pattern, wholeWords);
  for (MatchSpan& span : spans) span = {letterAt[span.first], letterAt[span.last]};
  return spans;
}

namespace {

void appendLatinHighlighted(std::string& out, std::string_view text, std::string_view pattern,
                            bool wholeWords, const BookRtfFrame& frame) {
  text = untilNul(text);
  size_t written = 0;
  for (const MatchSpan& span : matchSpans(text, pattern, wholeWords)) {
    out.append(text.substr(written, span.first - written));
    out += frame.searchColor;
    out.append(text.substr(span.first, span.last + 1 - span.first));
    out += frame.textColor;
    written = span.last + 1;
  }
  out.append(text.substr(written));
}

}  // namespace

int renderResults(BookSearchState& state, const BookSlots& slots, const BookDisplay& display,
                  int first, RtfOutput& page, std::vector<int>* paragraphHits) {
  if (state.searchedBook < 0 || state.searchedBook >= kBookSlots) return 0;
  const BookSlot& slot = slots[size_t(state.searchedBook)];
  if (!slot.hasFile() || !slot.enabled || state.resultsMinimised || first < 0 ||
      first >= state.hitCount()) {
    return 0;
  }
  state.top = first;
  const BookRtfFrame frame = bookFrameFor(display, slot.charset);
  const std::string& hebrewFragment = frame.hebrewFor(display.scriptFace);
  const int height = state.resultsRect.height();
  const int capacity = slot.hebrew ? int(1.2 * height / std::max(1, display.hebrewSize))
                                   : int(0.8 * height / std::max(1, display.latinSize));
  const ReferenceStyle style = slot.hebrew ? ReferenceStyle::Hebrew : ReferenceStyle::Latin;
  const MeasureText& measure = display.measure;
  auto width = [&](std::string_view s, MeasureFont f) { return measure ? measure(s, f) : 0; };

  std::string doc = frame.header;
  doc += slot.hebrew ? "\\qr" : "\\ql";
  VerseRecord record;
  std::string chunk;
  std::vector<int> hits;
  int lines = 0, rendered = 0;
  for (int i = first; i < state.hitCount() && lines < capacity; ++i) {
    record.offset = state.hits[size_t(i)];
    if (!readVerse(slot, record)) break;
    record.reference =
        formatVerseReference(slot, record.position, ReferenceMode::Window, style, true);
    const int refWidth = width(record.reference, MeasureFont::Latin);
    chunk.clear();
    int added;
    if (slot.hebrew) {
      std::vector<MatchSpan> spans =
          size_t(i) < state.hitSpans.size()
              ? state.hitSpans[size_t(i)]
              : hebrewMatchSpans(record.text, state.pattern, state.ignoreVowels, state.wholeWords);
      std::vector<HebrewLine> verseLines =
          breakHebrewVerse(record.text, refWidth, state.resultsTextWidth, measure);
      appendHebrewVerse(chunk, record.text, verseLines, frame, hebrewFragment, record.reference,
                        &spans);
      added = int(verseLines.size());
    } else {
      chunk += frame.latinIndex;
      chunk += record.reference;
      chunk += frame.latinText;
      appendLatinHighlighted(chunk, record.text, state.pattern, state.wholeWords, frame);
      chunk += "\r\n\\par";
      added = (refWidth + width(record.text, MeasureFont::Latin)) /
              std::max(1, state.resultsTextWidth - 14);
    }
    // Highlights can make a verse longer than the page buffer holds: such a verse ends the page.
    if (doc.size() + chunk.size() >= kBookPageLimit) break;
    doc += chunk;
    hits.insert(hits.end(), slot.hebrew ? size_t(added) : 1, i);
    lines += added;
    if (lines == 0) lines = 1;
    ++rendered;
    if (doc.size() >= kResultsPageEnd) break;
  }
  doc += frame.trailer;
  page.clear();
  page.append(doc);
  page.terminate();
  state.pageSize = rendered;
  if (paragraphHits) *paragraphHits = std::move(hits);
  return rendered;
}

std::string resultsCaption(const BookSearchState& state) {
  return std::to_string(state.top + 1) + "/" + std::to_string(state.hitCount()) + "  " +
         std::string(namedText("book.results_title"));
}

bool moveResults(BookSearchState& state, ResultsMove move, Ui& ui) {
  const int count = state.hitCount();
  if (count == 0) {
    ui.beep();
    return false;
  }
  switch (move) {
    case ResultsMove::LineUp:
      if (state.top < 1) {
        ui.beep();
        return false;
      }
      state.top -= 1;
      return true;
    case ResultsMove::LineDown:
      if (state.top + 1 < count) {
        state.top += 1;
        return true;
      }
      ui.beep();
      return false;
    case ResultsMove::PageUp:
      if (state.pageSize < state.top) {
        state.top -= state.pageSize;
      } else {
        ui.beep();
        state.top = 0;
      }
      return true;
    case ResultsMove::PageDown:
      if (state.top + 1 < count) {
        state.top += state.top + state.pageSize < count ? state.pageSize : 1;
        return true;
      }
      ui.beep();
      return false;
    case ResultsMove::Home: state.top = 0; return true;
    case ResultsMove::End: state.top = count - 1; return true;
  }
  return false;
}

bool moveResultsThumb(BookSearchState& state, int position) {
  if (position < 0 || position >= state.hitCount()) return false;
  state.top = position;
  return true;
}

}  // namespace selin
