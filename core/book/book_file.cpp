#include "book/book_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/bytes.h"
#include "platform/files.h"

namespace selin {

namespace {

constexpr size_t kWindow = 64 * 1024;
// A backward fill keeps this much room above the requested byte, so that reading the head of
// a record just found does not refill the window at once.
constexpr int64_t kBackwardSlack = 4096;

}  // namespace

// ---------------------------------------------------------------------------------------------
// BookStream

std::shared_ptr<BookStream> BookStream::over(DataFile file) {
  std::shared_ptr<BookStream> s(new BookStream());
  s->file_ = std::move(file);
  s->open_ = true;
  s->size_ = s->file_.size();
  return s;
}

std::shared_ptr<BookStream> BookStream::openFile(const std::string& path) {
  DataFile file;
  if (!file.open(path, OpenMode::ReadOnly)) return nullptr;
  return over(std::move(file));
}

std::shared_ptr<BookStream> BookStream::fromBytes(std::string bytes) {
  DataFile file;
  file.adopt(memoryFile(std::move(bytes)));
  return over(std::move(file));
}

BookStream::~BookStream() { close(); }

void BookStream::close() {
  file_.close();
  open_ = false;
  window_.drop();
  size_ = 0;
}

BookStream::BookStream() : window_(kWindow, kBackwardSlack - 1) {}

bool BookStream::fill(int64_t offset, bool backward) {
  if (!open_ || offset < 0 || offset >= size_) return false;
  ++counters.fills;
  return window_.fill(file_, size_, offset, 1, backward);
}

size_t BookStream::read(int64_t offset, void* dest, size_t n) {
  if (!open_ || offset < 0 || offset >= size_) return 0;
  n = size_t(std::min<int64_t>(int64_t(n), size_ - offset));
  if (n == 0) return 0;
  auto* out = static_cast<uint8_t*>(dest);
  size_t done = 0;
  while (done < n) {
    int64_t at = offset + int64_t(done);
    if (!holds(at) && !fill(at, false)) break;
    size_t avail = size_t(window_.end() - at);
    size_t take = std::min(avail, n - done);
    std::memcpy(out + done, window_.at(at), take);
    done += take;
  }
  return done;
}

bool BookStream::readU16(int64_t offset, uint16_t& value) {
  uint8_t b[2];
  if (read(offset, b, 2) != 2) return false;
  value = loadLe16(b);
  return true;
}

bool BookStream::readI32(int64_t offset, int32_t& value) {
  uint8_t b[4];
  if (read(offset, b, 4) != 4) return false;
  value = loadLeI32(b);
  return true;
}

const uint8_t* BookStream::view(int64_t offset, size_t n) {
  if (!open_ || offset < 0 || n > kWindow || offset + int64_t(n) > size_) return nullptr;
  const int64_t end = window_.end();
  if (offset < window_.start() || offset + int64_t(n) > end) {
    if (!fill(offset, false)) return nullptr;
    if (offset + int64_t(n) > window_.end()) return nullptr;
  }
  return window_.at(offset);
}

int BookStream::byteAt(int64_t offset) {
  uint8_t b;
  return read(offset, &b, 1) == 1 ? b : -1;
}

int64_t BookStream::scanForward(int64_t from) {
  ++counters.forwardScans;
  int64_t pos = std::max<int64_t>(from, 0);
  // Reading record after record, the scan starts right at a marker.
  if (holds(pos) && pos + 4 <= window_.end()) {
    const uint8_t* p = window_.at(pos);
    if ((p[0] | p[1] | p[2] | p[3]) == 0) return pos;
  }
  while (open_ && pos + 3 < size_) {
    if (!holds(pos) && !fill(pos, false)) return -1;
    const uint8_t* base = window_.at(pos);
    size_t avail = size_t(window_.end() - pos);
    const void* z = std::memchr(base, 0, avail);
    if (!z) {
      pos += int64_t(avail);
      continue;
    }
    int64_t zero = pos + (static_cast<const uint8_t*>(z) - base);
    // Count the zeros that follow; a non-zero byte within the next three rules out every run
    // that would include it, so the search goes on behind it.
    int64_t k = zero + 1;
    int run = 1;
    const uint8_t* zp = static_cast<const uint8_t*>(z);
    const size_t after = avail - size_t(zp - base);  // bytes from the zero to the window's end
    while (run < 4) {
      int b;
      if (size_t(run) < after) {
        b = zp[run];
      } else {
        b = byteAt(k);
        if (b < 0) return -1;
      }
      if (b != 0) break;
      ++run;
      ++k;
    }
    if (run == 4) return zero;
    pos = k + 1;
  }
  return -1;
}

const uint8_t* BookStream::viewNear(int64_t from, size_t& len) {
  len = 0;
  if (!open_ || from < 0 || from >= size_) return nullptr;
  int64_t end = window_.end();
  if (!holds(from) || end - from < int64_t(kWindow / 4)) {
    if (!fill(from, false)) return nullptr;
    end = window_.end();
  }
  len = size_t(end - from);
  return window_.at(from);
}

int64_t BookStream::findNear(std::string_view needle, int64_t from, int64_t& clear) {
  const size_t m = needle.size();
  from = std::max<int64_t>(from, 0);
  clear = std::max(from, size_);
  if (!open_ || m == 0 || m > kWindow / 4 || from + int64_t(m) > size_) return -1;
  size_t len;
  const uint8_t* base = viewNear(from, len);
  if (!base) return -1;
  const int64_t end = from + int64_t(len);
  if (needle != findNeedle_) {
    // Count the bytes of this first window once: when one of the needle's bytes is rare in
    // the text, memchr for it finds the candidates faster than a general substring search.
    size_t counts[256] = {};
    for (size_t i = 0; i < len; ++i) ++counts[base[i]];
    findNeedle_ = std::string(needle);
    findAnchor_ = 0;
    for (size_t k = 1; k < m; ++k)
      if (counts[uint8_t(needle[k])] < counts[uint8_t(needle[findAnchor_])]) findAnchor_ = k;
    findByAnchor_ = counts[uint8_t(needle[findAnchor_])] * 256 < len;
    // Horspool shifts for the other case, made once: the search runs again for every verse
    // that holds the needle.
    findShift_.fill(uint8_t(std::min<size_t>(m, 255)));
    for (size_t k = 0; k + 1 < m; ++k)
      findShift_[uint8_t(needle[k])] = uint8_t(std::min<size_t>(m - 1 - k, 255));
  }
  if (findByAnchor_) {
    const uint8_t anchor = uint8_t(needle[findAnchor_]);
    for (size_t start = 0; start + m <= len;) {
      const void* q = std::memchr(base + start + findAnchor_, anchor, len - start - findAnchor_);
      if (!q) break;
      size_t candidate = size_t(static_cast<const uint8_t*>(q) - base) - findAnchor_;
      if (candidate + m > len) break;
      if (std::memcmp(base + candidate, needle.data(), m) == 0) return from + int64_t(candidate);
      start = candidate + 1;
    }
  } else {
    const uint8_t last = uint8_t(needle[m - 1]);
    for (size_t pos = 0; pos + m <= len;) {
      const uint8_t c = base[pos + m - 1];
      if (c == last && std::memcmp(base + pos, needle.data(), m - 1) == 0)
        return from + int64_t(pos);
      pos += findShift_[c];
    }
  }
  // An occurrence cut by the window's end starts at end - m + 1 or later.
  clear = end >= size_ ? size_ : end - int64_t(m) + 1;
  return -1;
}

int64_t BookStream::scanBackward(int64_t top, int64_t floor) {
  ++counters.backwardScans;
  floor = std::max<int64_t>(floor, 0);
  int64_t p = std::min(top, size_ - 1);
  while (open_ && p - 3 >= floor) {
    if (!holds(p) && !fill(p, true)) return -1;
    const int64_t lo = std::max(window_.start(), floor + 3);
    const uint8_t* base = window_.at(lo);  // the byte at offset `lo`
    const void* z = ::memrchr(base, 0, size_t(p - lo + 1));
    if (!z) {
      p = lo - 1;
      continue;
    }
    int64_t zero = lo + (static_cast<const uint8_t*>(z) - base);
    int64_t k = zero - 1;
    int run = 1;
    while (run < 4 && k >= floor) {
      if (byteAt(k) != 0) break;
      ++run;
      --k;
    }
    if (run == 4) return zero - 3;
    p = k - 1;
  }
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Slots, opening and sharing

BookSlots makeBookSlots() {
  BookSlots slots;
  for (int i = 0; i < kBookSlots; ++i) {
    slots[size_t(i)].index = i;
    slots[size_t(i)].position.slot = i;
  }
  return slots;
}

namespace {

// A fixed-width text field: up to the first NUL, and never more than width - 1 bytes (the
// reader always has room for the terminator).
std::string fixedField(ByteReader& in, size_t offset, size_t width) {
  std::string text;
  (void)(in.seek(offset) && in.fixedText(width - 1, text));
  return text;
}

void dropFile(BookSlot& slot) {
  slot.file.reset();
  slot.enabled = false;
  slot.visible = false;
}

}  // namespace

bool openBookFile(BookSlot& slot, Ui& ui, OpenContext context) {
  slot.file.reset();
  std::shared_ptr<BookStream> stream;
  // A name the slot cannot hold whole is refused rather than cut: a cut name would open
  // another file or none.
  if (isBareName(slot.fileName) && slot.fileName.size() <= kMaxNameLength)
    stream = BookStream::openFile(slot.fileName);
  if (!stream) {
    showMessage(ui, Msg::CannotOpenFile, Icon::Warning, Buttons::Ok, {slot.fileName});
    if (context == OpenContext::Interactive) {
      slot.enabled = false;
      slot.visible = false;
    }
    return false;
  }
  return loadBookFile(slot, std::move(stream), ui);
}

bool loadBookFile(BookSlot& slot, std::shared_ptr<BookStream> stream, Ui& ui) {
  using namespace book;
  auto refuse = [&](Msg id, MessageArg arg) {
    stream->close();
    dropFile(slot);
    showMessage(ui, id, Icon::Stop, Buttons::Ok, {arg});
    return false;
  };
  uint8_t head[kHeaderSize];
  size_t got = stream->read(0, head, sizeof head);
  // A header that is cut short, a book table that is missing or one that does not fit in the
  // file cannot be read as a book: all are reported as a wrong format.
  if (got < sizeof head || head[kVersionOffset] != 1)
    return refuse(Msg::WrongFormat, slot.fileName);
  const bool hebrew = head[kScriptOffset] != 0;
  ByteReader fields(head, sizeof head);
  int32_t charset = 0, hasTable = 0, count = 0;
  if (!hebrew) (void)(fields.seek(kCharsetOffset) && fields.leI32(charset));
  (void)(fields.seek(kHasTableOffset) && fields.leI32(hasTable));
  (void)(fields.seek(kBookCountOffset) && fields.leI32(count));
  if (hasTable != 1 || count < 0) return refuse(Msg::WrongFormat, slot.fileName);
  const int64_t tableBytes = int64_t(kEntrySize) * count;
  if (kHeaderSize + tableBytes > stream->size()) return refuse(Msg::WrongFormat, slot.fileName);

  std::vector<BookEntry> books;
  std::vector<uint8_t> table;
  try {
    books.resize(size_t(count));
    table.resize(size_t(tableBytes));
  } catch (const std::bad_alloc&) {
    return refuse(Msg::CannotAllocate, (long long)tableBytes);
  }
  if (stream->read(kHeaderSize, table.data(), table.size()) != table.size())
    return refuse(Msg::WrongFormat, slot.fileName);
  for (int32_t i = 0; i < count; ++i) {
    ByteReader row(table.data() + size_t(i) * kEntrySize, kEntrySize);
    BookEntry& e = books[size_t(i)];
    e.name = fixedField(row, 0, kNameSize);
    e.syncCode = fixedField(row, kSyncCodeOffset, kSyncCodeSize);
    (void)(row.seek(kLengthOffset) && row.leI32(e.length));
    (void)(row.seek(kFirstRecordOffset) && row.leI32(e.offset));
    (void)(row.seek(kChaptersOffset) && row.leI32(e.chapters));
  }

  slot.file = std::move(stream);
  slot.fileSize = slot.file->size();
  slot.hebrew = hebrew;
  slot.charset = charset;
  slot.hasBookTable = hasTable;
  slot.bookCount = count;
  slot.title = fixedField(fields, kTitleOffset, kTitleSize);
  slot.books = std::move(books);
  return true;
}

void shareBookFile(BookSlot& slot, const BookSlot& other) {
  slot.file = other.file;
  slot.fileSize = other.fileSize;
  slot.enabled = other.enabled;
  slot.hebrew = other.hebrew;
  slot.charset = other.charset;
  slot.hasBookTable = other.hasBookTable;
  slot.bookCount = other.bookCount;
  slot.title = other.title;
  slot.books = other.books;
}

void closeBookStream(BookSlots& slots, int index) {
  if (index < 0 || index >= kBookSlots) return;
  std::shared_ptr<BookStream> stream = slots[size_t(index)].file;
  if (!stream) return;
  stream->close();
  for (BookSlot& s : slots)
    if (s.file == stream) s.file.reset();
}

void closeBookStreams(BookSlots& slots) {
  for (int i = 0; i < kBookSlots; ++i) closeBookStream(slots, i);
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// Book, chapter and verse from the six bytes after a record's marker.
void decodeNumbers(const uint8_t* numbers, VersePosition& pos) {
  ByteReader in(numbers, 6);
  uint16_t book = 0, chapter = 0, verse = 0;
  (void)(in.le16(book) && in.le16(chapter) && in.le16(verse));
  pos.book = book;
  pos.chapter = chapter;
  pos.verse = verse;
}

// Book, chapter and verse of the record whose marker is at `marker`.
bool readNumbers(BookStream& s, int64_t marker, VersePosition& pos) {
  uint8_t b[6];
  if (s.read(marker + book::kBookOffset, b, 6) != 6) return false;
  decodeNumbers(b, pos);
  return true;
}

// Chapter and verse of the record at `marker`.
bool readChapterVerse(BookStream& s, int64_t marker, int& chapter, int& verse) {
  VersePosition pos;
  if (!readNumbers(s, marker, pos)) return false;
  chapter = pos.chapter;
  verse = pos.verse;
  return true;
}

bool lessOrEqual(int c1, int v1, int c2, int v2) { return c1 < c2 || (c1 == c2 && v1 <= v2); }

}  // namespace

namespace {

// Finds the record at or after `offset` and reads its head: numbers into `numbers`, the
// clamped length into `length`. False at the end of the file.
bool readHead(BookStream& s, int64_t offset, int64_t& marker, uint8_t numbers[6], int& length) {
  using namespace book;
  uint8_t buffer[10];
  const uint8_t* head;
  const uint8_t* here = s.view(std::max<int64_t>(offset, 0), kRecordHeadSize);
  if (here && (here[0] | here[1] | here[2] | here[3]) == 0) {
    // Reading record after record the offset is a marker already: the scan ends where it starts.
    ++s.counters.forwardScans;
    marker = std::max<int64_t>(offset, 0);
    head = here + 4;
  } else {
    marker = s.scanForward(offset);
    if (marker < 0 || s.read(marker + 4, buffer, sizeof buffer) != sizeof buffer) return false;
    head = buffer;
  }
  // `head` holds the record head from its numbers on.
  ByteReader in(head, kRecordHeadSize - kMarkerSize);
  std::span<const uint8_t> stored;
  int32_t textLength = 0;
  (void)(in.bytes(6, stored) && in.leI32(textLength));
  std::memcpy(numbers, stored.data(), 6);
  // A negative length is taken as an empty text so the next record is still found after it.
  length = std::clamp<int32_t>(textLength, 0, kMaxVerseText);
  return true;
}

// The text holds at most 32,767 bytes; a stored length of exactly 32,768 is cut as well.
size_t textBytes(int length) { return size_t(std::min(length, book::kMaxVerseText - 1)); }

}  // namespace

namespace {

bool readVerseHead(BookStream& s, int64_t offset, VerseHead& head, uint8_t numbers[6]) {
  if (!readHead(s, offset, head.offset, numbers, head.length)) return false;
  head.textStart = head.offset + book::kRecordHeadSize;
  head.textEnd = head.textStart + int64_t(textBytes(head.length));
  return true;
}

}  // namespace

bool readVerseHead(const BookSlot& slot, int64_t offset, VerseHead& head) {
  if (!slot.hasFile() || !slot.enabled) return false;
  uint8_t numbers[6];
  return readVerseHead(*slot.file, offset, head, numbers);
}

std::string_view verseText(const BookSlot& slot, const VerseHead& head, std::string& buffer) {
  BookStream& s = *slot.file;
  const size_t want = size_t(head.textEnd - head.textStart);
  std::string_view text;
  if (const uint8_t* p = s.view(head.textStart, want)) {
    text = std::string_view(reinterpret_cast<const char*>(p), want);
  } else {
    buffer.resize(want);
    text = std::string_view(buffer.data(), want ? s.read(head.textStart, buffer.data(), want) : 0);
  }
  // Text is a C string for every consumer: it ends at the end of the file or at a stray zero.
  return text.substr(0, text.find('\0'));
}

bool readVerse(const BookSlot& slot, VerseRecord& record) {
  if (!slot.hasFile() || !slot.enabled) return false;
  VerseHead head;
  uint8_t numbers[6];
  if (!readVerseHead(*slot.file, record.offset, head, numbers)) return false;
  record.offset = head.offset;
  decodeNumbers(numbers, record.position);
  record.position.slot = slot.index;
  record.length = head.length;
  const std::string_view text = verseText(slot, head, record.text);
  if (text.data() == record.text.data())
    record.text.resize(text.size());
  else
    record.text.assign(text);
  return true;
}

int64_t LocateVerse(const BookSlot& slot, const VersePosition& position) {
  if (!slot.hasFile() || !slot.enabled) return 0;
  if (position.book <= 0 || position.chapter <= 0 || position.verse <= 0) return 0;
  const BookEntry* entry = slot.book(position.book);
  if (!entry || position.chapter > entry->chapters) return 0;
  BookStream& s = *slot.file;
  const int tc = position.chapter, tv = position.verse;

  int64_t low = entry->offset;
  int lowC, lowV;
  if (!readChapterVerse(s, low, lowC, lowV)) return 0;
  // The book's last record: the last marker below the end of the book. A length running past
  // the file is cut to the file; a scan that finds nothing above the first record stays there.
  int64_t end = std::min<int64_t>(low + int64_t(entry->length), s.size());
  int64_t high = s.scanBackward(end, low);
  int highC = lowC, highV = lowV;
  if (high < 0 || !readChapterVerse(s, high, highC, highV)) {
    high = low;
    highC = lowC;
    highV = lowV;
  }

  int64_t previousMid = -1;
  while (highC - lowC > 1) {
    int64_t mid = (low + high) / 2;
    if (mid == previousMid) break;
    previousMid = mid;
    int64_t m = s.scanForward(mid);
    int c, v;
    if (m < 0 || m > high || !readChapterVerse(s, m, c, v)) break;
    if (lessOrEqual(c, v, tc, tv)) {
      low = m;
      lowC = c;
      lowV = v;
    } else {
      high = m;
      highC = c;
      highV = v;
    }
  }

  // The linear pass follows the stored lengths. In a damaged file they may lead off the record
  // boundaries: a head without its marker ends the pass, so a verse that is found is always
  // the record readVerse reads at that offset.
  for (int64_t at = low; at <= high;) {
    uint8_t b[book::kRecordHeadSize];
    if (s.read(at, b, sizeof b) != sizeof b) return 0;
    ByteReader in(b, sizeof b);
    uint32_t marker = 1;
    uint16_t chapter = 0, verse = 0;
    int32_t length = -1;
    (void)(in.le32(marker) && in.seek(book::kChapterOffset) && in.le16(chapter) && in.le16(verse) &&
           in.leI32(length));
    if (marker != 0) return 0;
    if (chapter == tc && verse == tv) return at;
    if (length < 0) return 0;  // would not advance
    at += int64_t(length) + book::kRecordHeadSize;
  }
  return 0;
}

int64_t StepVerse(const BookSlot& slot, VersePosition& position, int64_t offset, int n) {
  if (!slot.hasFile()) return 0;
  BookStream& s = *slot.file;
  const int64_t dataStart = slot.dataStart();
  // Offsets below the data start (the header and book table) never hold a record.
  int64_t current = s.scanForward(std::max(offset, dataStart));
  int64_t steps = n;
  int64_t backFrom = -1;  // set when the request turns into one step back from there
  if (current < 0) {
    backFrom = s.size();
  } else if (steps > 0) {
    for (; steps > 0; --steps) {
      int32_t length;
      if (!s.readI32(current + 10, length) || length < 0) {
        backFrom = current;
        break;
      }
      int64_t next = current + int64_t(length) + book::kRecordHeadSize;
      if (next + book::kRecordHeadSize > s.size()) {
        backFrom = std::min(next, s.size());
        break;
      }
      current = next;
    }
  }
  if (backFrom >= 0) {
    current = backFrom;
    steps = -1;
  }
  for (; steps < 0; ++steps) {
    int64_t previous = s.scanBackward(current - 1, dataStart);
    if (previous < 0) return dataStart;
    current = previous;
  }
  VersePosition read = position;
  if (readNumbers(s, current, read)) {
    position.book = read.book;
    position.chapter = read.chapter;
    position.verse = read.verse;
  }
  return current;
}

int countVerses(const BookSlot& slot, const VersePosition& position) {
  VersePosition p = position;
  p.verse = 1;
  int64_t offset = LocateVerse(slot, p);
  if (offset == 0) return 0;
  VersePosition at = p;
  StepVerse(slot, at, offset, 0);
  const int book = at.book, chapter = at.chapter;
  int count = 0;
  for (;;) {
    int64_t next = StepVerse(slot, at, offset, 1);
    ++count;
    if (next <= offset || at.book != book || at.chapter != chapter) break;
    offset = next;
  }
  return count;
}

std::string formatVerseReference(const BookSlot& slot, const VersePosition& position,
                                 ReferenceMode mode, ReferenceStyle style, bool firstOrFull) {
  bool full = mode == ReferenceMode::Print ? firstOrFull : (firstOrFull || position.verse == 1);
  const BookEntry* entry = slot.book(position.book);
  const char* name = entry ? entry->name.c_str() : "";
  char buf[64];
  if (style == ReferenceStyle::Latin) {
    if (full)
      std::snprintf(buf, sizeof buf, "%s %d:%d ", name, position.chapter, position.verse);
    else
      std::snprintf(buf, sizeof buf, "%d ", position.verse);
  } else {
    if (full)
      std::snprintf(buf, sizeof buf, " %s %d:%d", name, position.chapter, position.verse);
    else
      std::snprintf(buf, sizeof buf, " %d", position.verse);
  }
  return buf;
}

void wholeFileRange(const BookSlot& slot, VersePosition& from, VersePosition& to) {
  from = {slot.index, 1, 1, 1};
  to = {slot.index, slot.bookCount, 0, 0};
  if (const BookEntry* last = slot.book(slot.bookCount)) {
    to.chapter = last->chapters;
    to.verse = countVerses(slot, to);
  }
}

}  // namespace selin
