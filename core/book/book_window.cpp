/*
 * Renders a book slot's verse window as an RTF page, and moves a slot through its file by verse,
 * chapter, start, end or scroll thumb. Hebrew verses are broken into lines measured against the
 * text width, then copied byte by byte in reverse with the search highlights. Every move first
 * locates a file offset and changes slot.position and slot.offset together only when that offset
 * is not 0, so the two stay paired. Synchronisation and file switching carry a position across
 * slots or files by the book's syncCode. The file also fills the book, chapter and verse selectors
 * and sums a byte-value table over a range of text.
 */
#include "book/book_window.h"

#include <algorithm>
#include <cstring>

namespace selin {

namespace {

// Without a measure function every width is 0; the Latin line estimate then rests on the one-line
// floor in renderBookWindow.
int width(const BookDisplay& display, std::string_view bytes, MeasureFont font) {
  return display.measure ? display.measure(bytes, font) : 0;
}

// A chapter list longer than any chapter number a record can hold comes from a damaged table.
constexpr int kMaxListedChapters = 65535;

}  // namespace

BookRtfFrame bookFrameFor(const BookDisplay& display, int charset) {
  RtfFrameInputs in;
  in.charset = charset;
  in.latinFace = display.latinFace;
  in.latinSize = display.latinSize;
  in.hebrewSize = display.hebrewSize;
  return buildBookRtfFrames(in, display.colors);
}

// Example: a Hebrew window 300 high at size 20 holds int(1.2 * 300 / 20) = 18 lines; a Latin one
// at size 15 holds 300 / 15 = 20.
int bookLineCapacity(bool hebrew, int height, const BookDisplay& display) {
  // Sizes come from the settings; a size of 0 or below is taken as 1 instead of dividing by it.
  if (hebrew) return int(1.2 * height / std::max(1, display.hebrewSize));
  return height / std::max(1, display.latinSize);
}

// Lines are [begin, end) byte ranges that end at the first zero byte or at the text's end. The
// first line starts with the reference's width already used. At each space or at the end, the run
// from lineStart is measured; if it plus 14 and the used width reaches textWidth, the line closes
// after the previous space. Example: textWidth 200, reference 30, "ab cd" with "ab" 50 and "ab cd"
// 170 wide: 94 fits, 214 does not, giving {0,3} and {3,5}.
std::vector<HebrewLine> breakHebrewVerse(std::string_view text, int referenceWidth, int textWidth,
                                         const MeasureText& measure) {
  size_t end = text.find('\0');
  if (end == std::string_view::npos) end = text.size();
  std::vector<HebrewLine> lines;
  int acc = referenceWidth;
  size_t lineStart = 0, lastSpace = 0;
  bool haveSpace = false;  // lastSpace marks a real word boundary of this verse
  for (size_t i = 0;; ++i) {
    if (i < end && text[i] != ' ') continue;
    int w = measure ? measure(text.substr(lineStart, i - lineStart), MeasureFont::Hebrew) : 0;
    // Before the first word boundary there is nothing to break at: the first word stays on the
    // first line even when it does not fit beside the reference, instead of being split after
    // its first byte.
    if (haveSpace && w + 14 + acc >= textWidth) {
      lines.push_back({lineStart, lastSpace + 1});
      lineStart = lastSpace + 1;
      acc = 0;
    }
    lastSpace = i;
    haveSpace = true;
    if (i >= end) break;
  }
  lines.push_back({lineStart, end});
  return lines;
}

// Each line's bytes are written from last to first, so spans must be in ascending position order.
// The highlight colour opens at a span's last byte and closes at its first, and then the previous
// span is taken. Example: line "abcde" with span {1,3} gives e, colour, d c b, text colour, a. The
// reference follows the first line. When more lines follow, the Hebrew fragment is written again
// after the paragraph mark.
void appendHebrewVerse(std::string& out, std::string_view text,
                       const std::vector<HebrewLine>& lines, const BookRtfFrame& frame,
                       const std::string& hebrewFragment, const std::string& reference,
                       const std::vector<MatchSpan>* spans) {
  out += hebrewFragment;
  for (size_t k = 0; k < lines.size(); ++k) {
    const HebrewLine& line = lines[k];
    if (line.end > line.begin) {
      // The span whose highlight the backward copy meets first: the last one that begins in or
      // before this line.
      long si = -1;
      if (spans)
        for (size_t s = 0; s < spans->size(); ++s)
          if ((*spans)[s].first < line.end) si = long(s);
      bool open = false;
      // The post-decrement test visits end-1 down to begin without wrapping when begin is 0.
      for (size_t j = line.end; j-- > line.begin;) {
        if (si >= 0 && j == (*spans)[size_t(si)].last) {
          out += frame.searchColor;
          open = true;
        }
        char c = text[j];
        out += c;
        // A backslash is doubled so that RTF reads it as text and not as a control word.
        if (c == '\\') out += c;
        if (si >= 0 && j == (*spans)[size_t(si)].first) {
          out += frame.textColor;
          open = false;
          --si;
        }
      }
      // A match that began on an earlier line is highlighted only on this one.
      if (open) out += frame.textColor;
    }
    if (k == 0) {
      out += frame.latinIndex;
      out += reference;
      if (lines.size() > 1) {
        out += "\r\n\\par ";
        out += hebrewFragment;
      } else {
        out += "\r\n\\par";
      }
    } else {
      out += "\r\n\\par ";
    }
  }
}

// Returns false and leaves page untouched for a slot without a file, a disabled or minimised slot,
// or a position LocateVerse cannot find. Verses are added until the estimated screen lines reach
// the capacity, the file ends, or the next verse would bring the page to kBookPageLimit. A verse
// that would cross that limit is left out whole.
bool renderBookWindow(BookSlot& slot, const BookDisplay& display, RtfOutput& page) {
  if (!slot.hasFile() || !slot.enabled || slot.minimised) return false;
  const BookRtfFrame frame = bookFrameFor(display, slot.charset);
  const int64_t offset = LocateVerse(slot, slot.position);
  if (offset == 0) return false;
  slot.offset = offset;

  std::string doc = frame.header;
  doc += slot.hebrew ? "\\qr" : "\\ql";
  const int capacity = bookLineCapacity(slot.hebrew, slot.windowRect.height(), display);
  const std::string& hebrewFragment = frame.hebrewFor(display.scriptFace);
  const ReferenceStyle style = slot.hebrew ? ReferenceStyle::Hebrew : ReferenceStyle::Latin;
  VerseRecord record;
  record.offset = offset;
  std::string chunk;
  int lines = 0;
  bool first = true;
  while (lines < capacity) {
    if (!readVerse(slot, record)) break;
    // Only the first verse's reference is formatted with the first flag set.
    record.reference =
        formatVerseReference(slot, record.position, ReferenceMode::Window, style, first);
    const int refWidth = width(display, record.reference, MeasureFont::Latin);
    chunk.clear();
    int added;
    if (slot.hebrew) {
      std::vector<HebrewLine> verseLines =
          breakHebrewVerse(record.text, refWidth, slot.textWidth, display.measure);
      appendHebrewVerse(chunk, record.text, verseLines, frame, hebrewFragment, record.reference);
      added = int(verseLines.size());
    } else {
      chunk += frame.latinIndex;
      chunk += record.reference;
      chunk += frame.latinText;
      chunk += record.text;
      chunk += "\r\n\\par";
      // A text view narrower than the 14-pixel margin counts every verse by its full width.
      added = (refWidth + width(display, record.text, MeasureFont::Latin)) /
              std::max(1, slot.textWidth - 14);
    }
    if (doc.size() + chunk.size() >= kBookPageLimit) break;
    doc += chunk;
    lines += added;
    // A page whose first verses add 0 lines still counts one, so the loop keeps a floor; later
    // verses that add 0 are bounded by the page limit and the end of the file.
    if (lines == 0) lines = 1;
    first = false;
    // The next record starts right after this one's head and text.
    record.offset += int64_t(record.length) + book::kRecordHeadSize;
  }
  doc += frame.trailer;
  page.clear();
  page.append(doc);
  page.terminate();
  return true;
}

std::string bookWindowTitle(const BookSlot& slot) {
  return formatVerseReference(slot, slot.position, ReferenceMode::Window, ReferenceStyle::Latin,
                              true) +
         " " + slot.title;
}

// The scroll range runs from the first data byte to the file size, and the thumb stands at the
// current verse's offset.
BookScrollBar bookScrollRange(const BookSlot& slot) {
  return {slot.dataStart(), slot.fileSize, slot.offset};
}

namespace {

bool moveTo(BookSlot& slot, const VersePosition& position) {
  int64_t offset = LocateVerse(slot, position);
  if (offset == 0) return false;
  slot.position = position;
  slot.offset = offset;
  return true;
}

// Asks StepVerse for zero steps from a raw file offset and adopts the position and offset it
// returns. This is how home, end and thumb turn a byte offset into a verse.
bool normaliseFrom(BookSlot& slot, int64_t offset) {
  VersePosition p = slot.position;
  int64_t r = StepVerse(slot, p, offset, 0);
  if (r == 0) return false;
  slot.position = p;
  slot.offset = r;
  return true;
}

}  // namespace

bool stepBookVerse(BookSlot& slot, int n) {
  VersePosition p = slot.position;
  int64_t r = StepVerse(slot, p, slot.offset, n);
  if (r == 0) return false;
  slot.position = p;
  slot.offset = r;
  return true;
}

// At verse 1 this goes to the previous chapter, otherwise to verse 1 of the current one. Chapter 0
// moves to the last chapter of the previous book. Going back past book 1 lands on 1:1.
bool previousChapter(BookSlot& slot) {
  VersePosition p = slot.position;
  if (p.verse == 1) p.chapter -= 1;
  p.verse = 1;
  if (p.chapter == 0) {
    p.book -= 1;
    if (p.book == 0) {
      p.book = 1;
      p.chapter = 1;
    } else {
      const BookEntry* e = slot.book(p.book);
      p.chapter = e ? e->chapters : 0;
    }
  }
  return moveTo(slot, p);
}

// Past the last chapter the move goes to chapter 1 of the next book; past the last book it goes to
// the end of the file.
bool nextChapter(BookSlot& slot) {
  VersePosition p = slot.position;
  p.chapter += 1;
  p.verse = 1;
  const BookEntry* e = slot.book(p.book);
  if (!e || p.chapter > e->chapters) {
    p.book += 1;
    p.chapter = 1;
    if (p.book > slot.bookCount) return normaliseFrom(slot, slot.fileSize);
  }
  return moveTo(slot, p);
}

bool bookHome(BookSlot& slot) { return normaliseFrom(slot, slot.dataStart()); }
bool bookEnd(BookSlot& slot) { return normaliseFrom(slot, slot.fileSize); }
bool bookThumb(BookSlot& slot, int64_t thumbPosition) { return normaliseFrom(slot, thumbPosition); }

// Each other slot that has a file and is enabled, visible and synchronised takes the row whose
// syncCode equals the source book's. The first such row wins, and the source's chapter and verse
// go with it. Returns the indices of the slots whose offset was updated; a source without a book
// entry moves none.
std::vector<int> synchroniseBooks(BookSlots& slots, int source) {
  std::vector<int> moved;
  if (source < 0 || source >= kBookSlots) return moved;
  const BookSlot& src = slots[size_t(source)];
  const BookEntry* entry = src.book(src.position.book);
  if (!entry) return moved;
  const std::string code = entry->syncCode;
  for (BookSlot& target : slots) {
    if (target.index == source || !target.hasFile() || !target.enabled || !target.visible ||
        !target.synchronised)
      continue;
    auto row = std::find_if(target.books.begin(), target.books.end(),
                            [&](const BookEntry& e) { return e.syncCode == code; });
    if (row == target.books.end()) continue;
    target.position = {target.index, int(row - target.books.begin()) + 1, src.position.chapter,
                       src.position.verse};
    int64_t offset = LocateVerse(target, target.position);
    if (offset == 0) continue;
    target.offset = offset;
    moved.push_back(target.index);
  }
  return moved;
}

// In Single mode each list holds only the current book name, chapter and verse, selected at index
// 0. Otherwise all book names are listed, the chapters are capped at kMaxListedChapters, and the
// verses come from countVerses. A chapter or verse outside its list leaves that selection as
// initialised.
BookSelectors fillBookSelectors(const BookSlot& slot, const VersePosition& position,
                                SelectorMode mode) {
  BookSelectors s;
  if (!slot.hasFile() || !slot.enabled || !slot.visible) return s;
  const BookEntry* entry = slot.book(position.book);
  if (mode == SelectorMode::Single) {
    s.books = {entry ? entry->name : std::string()};
    s.chapters = {std::to_string(position.chapter)};
    s.verses = {std::to_string(position.verse)};
    s.book = s.chapter = s.verse = 0;
    return s;
  }
  for (const BookEntry& e : slot.books) s.books.push_back(e.name);
  if (entry) s.book = position.book - 1;
  const int chapters = entry ? std::min(entry->chapters, kMaxListedChapters) : 0;
  for (int c = 1; c <= chapters; ++c) s.chapters.push_back(std::to_string(c));
  if (position.chapter >= 1 && position.chapter <= chapters) s.chapter = position.chapter - 1;
  const int verses = countVerses(slot, position);
  for (int v = 1; v <= verses; ++v) s.verses.push_back(std::to_string(v));
  if (position.verse >= 1 && position.verse <= verses) s.verse = position.verse - 1;
  return s;
}

// Selector indices are 0-based and positions 1-based. Example: a chapter change with indices 2, 4,
// 7 gives book 3, chapter 5, verse 1, because only a verse change keeps the verse.
VersePosition selectorPosition(int slot, SelectorList changed, int bookIndex, int chapterIndex,
                               int verseIndex) {
  VersePosition p{slot, bookIndex + 1, chapterIndex + 1, verseIndex + 1};
  if (changed == SelectorList::Book) p.chapter = 1;
  if (changed != SelectorList::Verse) p.verse = 1;
  return p;
}

// The file of another enabled slot with the same file name is shared and not opened again.
// Afterwards the slot tries the same book by syncCode, chapter and verse, and falls back to 1:1:1
// when that book is absent or the verse cannot be located. Returns false only for a bad index or a
// file that fails to open.
bool switchBookFile(BookSlots& slots, int index, const std::string& fileName, Ui& ui) {
  if (index < 0 || index >= kBookSlots) return false;
  BookSlot& slot = slots[size_t(index)];
  std::string code;
  if (const BookEntry* e = slot.book(slot.position.book)) code = e->syncCode;
  const VersePosition old = slot.position;

  const BookSlot* sharer = nullptr;
  for (const BookSlot& other : slots)
    if (other.index != index && other.enabled && other.hasFile() &&
        sameBookFileName(other.fileName, fileName)) {
      sharer = &other;
      break;
    }
  if (sharer) {
    shareBookFile(slot, *sharer);
    slot.fileName = sharer->fileName;
  } else {
    slot.fileName = fileName;
    // Only this slot lets go of its previous stream; other slots sharing it keep it open.
    slot.file.reset();
    if (!openBookFile(slot, ui, OpenContext::Startup)) return false;
  }

  VersePosition p{index, 1, 1, 1};
  auto row = std::find_if(slot.books.begin(), slot.books.end(),
                          [&](const BookEntry& e) { return e.syncCode == code; });
  if (!code.empty() && row != slot.books.end()) {
    VersePosition same{index, int(row - slot.books.begin()) + 1, old.chapter, old.verse};
    if (LocateVerse(slot, same) != 0) p = same;
  }
  slot.position = p;
  slot.offset = LocateVerse(slot, p);
  return true;
}

std::array<int, 3> NumericValue(std::string_view text, size_t start, size_t end) {
  // The table is built once, on first use. Each byte listed in a row maps to that row's value, and
  // every other byte maps to 0.
  static const auto table = [] {
    std::array<int, 256> t{};
    struct Row {
      int value;
      const char* codes;
    };
    static const Row rows[] = {
        {1, "\x40\x63"},
        {2, "\x41\x64"},
        {3, "\x42\x65"},
        {4, "\x43\x66"},
        {5, "\x44\x67"},
        {6, "\x45\x5D\x68"},
        {7, "\x46\x69"},
        {8, "\x47\x6A"},
        {9, "\x48\x6B"},
        {10, "\x49\x6C"},
        {20, "\x4A\x4B\x5E\x5F\x60\x6D"},
        {30, "\x4C\x6E"},
        {40, "\x4D\x4E\x6F"},
        {50, "\x4F\x50\x70"},
        {60, "\x51\x71"},
        {70, "\x52\x72"},
        {80, "\x53\x54\x73"},
        {90, "\x55\x56\x74"},
        {100, "\x57\x75"},
        {200, "\x58\x76"},
        {300, "\x59\x5B\x5C\x77\x79\x7A"},
        {400, "\x5A\x78"},
    };
    for (const Row& r : rows)
      for (const char* c = r.codes; *c; ++c) t[uint8_t(*c)] = r.value;
    return t;
  }();
  auto digitSum = [](int v) {
    int s = 0;
    for (; v > 0; v /= 10) s += v % 10;
    return s;
  };
  // A range past the text is cut at its end, and start at or beyond end sums nothing, giving {0,
  // 0, 0}. Example: a sum of 789 gives {789, 24, 6}.
  end = std::min(end, text.size());
  int sum = 0;
  for (size_t i = start; i < end; ++i) sum += table[uint8_t(text[i])];
  int second = digitSum(sum);
  return {sum, second, digitSum(second)};
}

}  // namespace selin
