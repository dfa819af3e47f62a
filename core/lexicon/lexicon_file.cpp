/*
 * Reads and writes a lexicon file: a fixed header followed by records, each made of a marker byte,
 * a status byte, eight-character length and number fields, a NUL-padded key, fixed-width items and
 * a variable-length comment. Reads go through the slot's read-ahead block via cachedView. A marker
 * is taken as a record only when its prefix passes readPrefix, so stray marker bytes inside text
 * are passed over. Opening runs checkLexiconFile, then readLexiconHeader, then the unreadable-byte
 * count. Each write drops the cached block first and then refreshes fileSize, so later reads see
 * the new bytes.
 */
#include "lexicon/lexicon_file.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <ctime>

#include "platform/bytes.h"
#include "platform/clock.h"

namespace selin {
namespace {

constexpr size_t kBlock = LexiconSlot::kReadAheadBlock;

// The bytes from `offset` to the end of the slot's read-ahead block, `got` of them: at least
// `need` (<= kBlock) unless the file ends first; null at the end of the file. Going backward a
// new block is placed to end at offset + need, so that earlier reads hit it.
inline const char* cachedView(LexiconSlot& slot, int64_t offset, size_t need, size_t& got,
                              bool backward = false) {
  got = 0;
  if (offset < 0 || !slot.file.isOpen()) return nullptr;
  return reinterpret_cast<const char*>(
      slot.cache.view(slot.file, slot.fileSize, offset, need, got, backward));
}

// True when the eight bytes of w (as read from memory) are all decimal digits.
inline bool eightDigits(uint64_t w) {
  // The first test requires the high nibble of each byte to be 3. The second adds 6 to every byte
  // and requires the high nibble to stay 3, so each low nibble is at most 9; no lane can carry
  // into the next.
  return (w & 0xF0F0F0F0F0F0F0F0u) == 0x3030303030303030u &&
         ((w + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) == 0x3030303030303030u;
}

// The value of eight decimal digits read from memory into w on a little-endian machine: pairs,
// quads and the two halves combined at once.
inline int eightDigitValue(uint64_t w) {
  // Subtracting the digit base from every byte leaves each byte's digit value. The multiply by ten
  // plus the shift pairs neighbouring digits. The masked multiply then weights the pairs. For
  // "12345678" the pairs 12, 34, 56 and 78 combine to 12*1000000 + 34*10000 + 56*100 + 78.
  const uint64_t d = w - 0x3030303030303030u;
  uint64_t v = d * 10 + (d >> 8);
  v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
      32;
  return int(v);
}

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// "%08d" fields: optional blanks and sign, then decimal digits up to the end of the field or the
// first other byte. False when there is no digit.
bool parseNumber8(const char* p, int& value) {
  // Eight digits, as every record written by this program has them, are read at once.
  if constexpr (kLittleEndian) {
    // This fast path copies eight bytes, so p must always have eight readable bytes, even when the
    // field is shorter in text.
    uint64_t w;
    std::memcpy(&w, p, 8);
    if (eightDigits(w)) {
      value = eightDigitValue(w);
      return true;
    }
  }
  // Fallback for fields padded or signed in other ways. For example, "     -12" gives -12, while
  // eight blanks or a lone sign give false. Parsing stops at the first non-digit.
  size_t i = 0;
  while (i < 8 && p[i] == ' ') ++i;
  bool negative = false;
  if (i < 8 && (p[i] == '-' || p[i] == '+')) negative = p[i++] == '-';
  if (i >= 8 || p[i] < '0' || p[i] > '9') return false;
  int v = 0;
  while (i < 8 && p[i] >= '0' && p[i] <= '9') v = v * 10 + (p[i++] - '0');
  value = negative ? -v : v;
  return true;
}

std::string format08(int value) {
  char buf[16];
  // A negative value keeps its sign inside the width: -42 gives "-0000042".
  std::snprintf(buf, sizeof buf, "%08d", value);
  return buf;
}

// The prefix of a well-formed record at marker offset m: its status, length and number.
struct Prefix {
  uint8_t status = 0;
  int length = 0;
  int number = 0;
};

bool readPrefix(LexiconSlot& slot, int64_t m, Prefix& prefix) {
  size_t got = 0;
  const char* p = cachedView(slot, m, lex::kRecordPrefix, got);
  if (!p || got < lex::kRecordPrefix) return false;
  if (p[0] != lex::kMarker) return false;
  if (!parseNumber8(p + lex::kLengthOffset, prefix.length)) return false;
  if (!parseNumber8(p + lex::kNumberOffset, prefix.number)) return false;
  // A length below the fixed part or one running past the end of the file marks a stray marker or
  // a damaged record, so it is refused.
  if (prefix.length < slot.fixedRecordSize()) return false;
  if (m + prefix.length > slot.fileSize) return false;
  prefix.status = uint8_t(p[1]);
  return true;
}

// Reads a NUL-padded field of `width` bytes at `at` into `into` (up to its first NUL), straight
// from the read-ahead block when it holds the field.
void readField(LexiconSlot& slot, int64_t at, size_t width, std::string& into) {
  size_t got = 0;
  // A field wider than the read-ahead block can never be viewed in place, so it is read through a
  // buffer instead. Both paths stop at the first NUL.
  const char* p = width <= kBlock ? cachedView(slot, at, width, got) : nullptr;
  if (p && got >= width) {
    into.assign(p, strnlen(p, width));
    return;
  }
  std::string buf(width, '\0');
  got = readLexiconBytes(slot, at, buf.data(), width);
  into.assign(buf.data(), strnlen(buf.data(), got));
}

// Fills the record found at marker m from its prefix, reading the key and, with full, the items
// and the comment.
void fillRecord(LexiconSlot& slot, LexiconRecord& record, int64_t m, const Prefix& prefix,
                bool full) {
  record.offset = m;
  record.length = prefix.length;
  record.number = prefix.number;
  int64_t at = m + int64_t(lex::kRecordPrefix);
  readField(slot, at, size_t(std::max(slot.keyWidth, 0)), record.key);
  at += std::max(slot.keyWidth, 0);
  if (!full) return;
  // Slots past itemCount are cleared so that a reused record keeps no items from another lexicon.
  for (int i = 0; i < lex::kMaxItems; ++i) {
    if (i >= slot.itemCount) {
      record.items[size_t(i)].clear();
      continue;
    }
    const int w = slot.items[size_t(i)].width;
    readField(slot, at, size_t(w), record.items[size_t(i)]);
    at += w;
  }
  // The comment is whatever the record holds beyond its fixed part, capped at kMaxComment bytes.
  const size_t commentLength =
      std::min<size_t>(size_t(prefix.length - slot.fixedRecordSize()), lex::kMaxComment);
  readField(slot, at, commentLength, record.comment);
}

bool readForward(LexiconSlot& slot, LexiconRecord& record, bool full) {
  // Starts at record.offset itself, so a record beginning exactly there is returned. Every deleted
  // record passed on the way adds one to skipped.
  int64_t pos = record.offset;
  LexiconRecordSpan span;
  while (scanLexiconRecord(slot, pos, span)) {
    if (span.deleted()) {
      ++record.skipped;
      pos = span.offset + span.length;
      continue;
    }
    fillRecord(slot, record, span.offset, Prefix{span.status, span.length, span.number}, full);
    return true;
  }
  return false;
}

bool readBackward(LexiconSlot& slot, LexiconRecord& record, bool full) {
  // Searches strictly before record.offset, never into the header, in chunks of up to
  // kBackwardChunk bytes that end at `end`.
  int64_t end = std::min(record.offset, slot.fileSize);
  for (;;) {
    const int64_t chunk = std::min<int64_t>(end - int64_t(lex::kHeaderSize), lex::kBackwardChunk);
    if (chunk < 1) return false;
    size_t got = 0;
    const char* p = cachedView(slot, end - chunk, size_t(chunk), got, /*backward=*/true);
    if (!p || got < size_t(chunk)) return false;
    int64_t j = chunk - 1;
    while (j >= 0 && p[j] != lex::kMarker) --j;
    if (j < 0) {
      end -= chunk;
      continue;
    }
    const int64_t m = end - chunk + j;
    end = m;
    Prefix prefix;
    // A marker without a valid prefix is text inside an earlier record; the search goes on to the
    // left of it.
    if (!readPrefix(slot, m, prefix)) continue;
    if (prefix.status == lex::kStatusDeleted) {
      ++record.skipped;
      continue;
    }
    fillRecord(slot, record, m, prefix, full);
    return true;
  }
}

void putText(std::string& out, std::string_view text, size_t width) {
  // Text is cut to width and padded with NULs: "ab" at width 5 gives 'a', 'b' and three NULs.
  std::string_view t = text.substr(0, width);
  out.append(t);
  out.append(width - t.size(), '\0');
}

}  // namespace

int LexiconSlot::fixedRecordSize() const {
  // The prefix, key and declared item widths. A negative key width counts as zero. Only the first
  // kMaxItems items are counted, whatever itemCount says.
  int size = int(lex::kRecordPrefix) + std::max(keyWidth, 0);
  for (int i = 0; i < itemCount && i < lex::kMaxItems; ++i) size += items[size_t(i)].width;
  return size;
}

size_t readLexiconBytes(LexiconSlot& slot, int64_t offset, char* dest, size_t n) {
  // Reads larger than the read-ahead block go straight to the file, bypassing the cache.
  if (n > kBlock) {
    return slot.file.readAt(offset, dest, n);
  }
  size_t got = 0;
  const char* p = cachedView(slot, offset, n, got);
  if (!p) return 0;
  got = std::min(got, n);
  std::memcpy(dest, p, got);
  return got;
}

const char* viewLexiconBytes(LexiconSlot& slot, int64_t offset, size_t n) {
  // Null unless all n bytes lie in one cached block; the pointer points into that block.
  if (n > kBlock) return nullptr;
  size_t got = 0;
  const char* p = cachedView(slot, offset, n, got);
  return p && got >= n ? p : nullptr;
}

bool scanLexiconRecord(LexiconSlot& slot, int64_t from, LexiconRecordSpan& span) {
  // Records never start inside the header. The search is also clamped there for `from` values
  // smaller than the header.
  int64_t pos = std::max<int64_t>(from, lex::kHeaderSize);
  while (pos < slot.fileSize) {
    size_t got = 0;
    const char* p = cachedView(slot, pos, 1, got);
    if (!p || got == 0) return false;
    // memchr scans the whole cached block at once, not just the one byte requested.
    const void* hit = std::memchr(p, lex::kMarker, got);
    if (!hit) {
      pos += int64_t(got);
      continue;
    }
    const int64_t m = pos + (static_cast<const char*>(hit) - p);
    Prefix prefix;
    if (readPrefix(slot, m, prefix)) {
      span = LexiconRecordSpan{m, prefix.length, prefix.number, prefix.status};
      return true;
    }
    // A false marker is stepped over by one byte, so a real record starting right after it is
    // still found.
    pos = m + 1;
  }
  return false;
}

int64_t skipLexiconRecords(LexiconSlot& slot, int64_t from, int64_t until, int maxNumber) {
  size_t got = 0;
  // Only the block already cached at `from` is walked. The return value is where the walk stopped:
  // the first byte that is not a well-formed record, the first live record numbered above
  // maxNumber, `until`, or the end of the block.
  const char* block = cachedView(slot, from, lex::kRecordPrefix, got);
  if (!block || got < lex::kRecordPrefix) return from;
  // The same checks as readPrefix, on the block in place. When both fields are eight digits,
  // as this program writes them, the length is read at once and the number compared by its
  // bytes: read big-endian, eight digits order as their values do.
  const bool byBytes = kLittleEndian && maxNumber >= 0;
  uint64_t most = UINT64_MAX;
  if (byBytes && maxNumber <= lex::kMaxRecordNumber) {
    most = 0;
    // Builds maxNumber's eight digits with the most significant digit in the highest byte. For
    // example, 42 lays out "00000042". After bswap64, a stored number field has the same order, so
    // one integer compare orders the numbers. A maxNumber above kMaxRecordNumber leaves most at
    // its maximum, so no number stops the walk.
    for (int i = 0, n = maxNumber; i < 8; ++i, n /= 10) most |= uint64_t('0' + n % 10) << (8 * i);
  }
  const int64_t limit = std::min(until, from + int64_t(got));
  const int fixed = slot.fixedRecordSize();
  int64_t pos = from;
  while (pos + int64_t(lex::kRecordPrefix) <= limit) {
    const char* p = block + (pos - from);
    if (p[0] != lex::kMarker) break;
    uint64_t lengthBytes, numberBytes;
    std::memcpy(&lengthBytes, p + lex::kLengthOffset, 8);
    std::memcpy(&numberBytes, p + lex::kNumberOffset, 8);
    // Deleted records never stop the walk by their number; only their length is used to step over
    // them.
    const bool live = uint8_t(p[1]) != lex::kStatusDeleted;
    int length, number;
    if (byBytes && eightDigits(lengthBytes) && eightDigits(numberBytes)) {
      length = eightDigitValue(lengthBytes);
      if (length < fixed || pos + length > limit) break;
      if (live && __builtin_bswap64(numberBytes) > most) break;
    } else {
      if (!parseNumber8(p + lex::kLengthOffset, length) || length < fixed || pos + length > limit ||
          !parseNumber8(p + lex::kNumberOffset, number))
        break;
      if (live && number > maxNumber) break;
    }
    pos += length;
  }
  return pos;
}

const char* viewLexiconBlock(LexiconSlot& slot, int64_t offset, size_t& got) {
  return cachedView(slot, offset, 1, got);
}

bool readLexiconRecordSpan(LexiconSlot& slot, const LexiconRecordSpan& span,
                           LexiconRecord& record) {
  Prefix prefix;
  if (!readPrefix(slot, span.offset, prefix)) return false;
  record.skipped = 0;
  fillRecord(slot, record, span.offset, prefix, true);
  return true;
}

LexiconFileCheck checkLexiconFile(const DataFile& file) {
  uint8_t h[6];
  // Damaged covers a short read and a wrong magic or variant. WrongType is returned only when
  // those match and just the kind byte differs.
  if (file.readAt(0, h, sizeof h) != sizeof h) return LexiconFileCheck::Damaged;
  if (std::memcmp(h, lex::kMagic, 4) != 0 || h[lex::kFormatVariantOffset] != lex::kFormatVariant)
    return LexiconFileCheck::Damaged;
  if (h[lex::kFileKindOffset] != lex::kFileKind) return LexiconFileCheck::WrongType;
  // A lexicon cut inside its header has lost its widths and counts.
  if (file.size() < int64_t(lex::kHeaderSize)) return LexiconFileCheck::Damaged;
  return LexiconFileCheck::Ok;
}

bool readLexiconHeader(LexiconSlot& slot, Ui& ui, std::string_view latinFace) {
  uint8_t h[lex::kHeaderSize] = {};
  // The file may have changed since the last read, so cached bytes and the size are refreshed
  // before anything is parsed.
  slot.dropCache();
  slot.fileSize = slot.file.size();
  if (slot.file.readAt(0, h, sizeof h) != sizeof h) return false;
  ByteReader r(h, sizeof h);
  uint8_t keyWidth = 0, itemCount = 0;
  (void)(r.seek(lex::kTitleOffset) && r.fixedText(lex::kTitleSize - 1, slot.title));
  (void)(r.seek(lex::kKeyWidthOffset) && r.u8(keyWidth));
  (void)(r.seek(lex::kItemCountOffset) && r.u8(itemCount));
  (void)(r.seek(lex::kRecordCountOffset) && r.leI32(slot.recordCount));
  (void)(r.seek(lex::kDeletedCountOffset) && r.leI32(slot.deletedCount));
  (void)(r.seek(lex::kCodePageOffset) && r.leI32(slot.codePage));
  slot.keyWidth = keyWidth;
  slot.itemCount = 0;
  slot.items = {};
  // keyWidth is stored before this check, so a refused header still leaves it set, while itemCount
  // and items stay empty.
  if (keyWidth < 1 || keyWidth > lex::kMaxKeyWidth || itemCount > lex::kMaxItems) return false;
  // The item descriptors, each read through its own reader.
  auto descriptor = [&](int i) {
    return ByteReader(h + lex::kItemsOffset + size_t(i) * lex::kItemDescriptorSize,
                      lex::kItemDescriptorSize);
  };
  // Every width is checked before any item is stored, so a refused header never leaves some items
  // filled.
  for (int i = 0; i < itemCount; ++i) {
    ByteReader d = descriptor(i);
    uint8_t width = 0;
    (void)(d.seek(lex::kItemWidthOffset) && d.u8(width));
    if (width > lex::kMaxItemWidth) return false;
  }
  // A code page missing from the Latin font only brings a warning; the header is still accepted.
  if (!ui.fontIsInstalled(latinFace, slot.codePage))
    showMessage(ui, Msg::CodePageNotInFont, Icon::Warning, Buttons::Ok,
                {std::string(baseName(slot.fileName)), (long long)slot.codePage,
                 std::string(latinFace), 238LL});
  slot.itemCount = itemCount;
  for (int i = 0; i < itemCount; ++i) {
    ByteReader d = descriptor(i);
    LexiconHeaderItem& item = slot.items[size_t(i)];
    uint8_t width = 0;
    (void)(d.seek(lex::kItemWidthOffset) && d.u8(width));
    item.width = width;
    (void)(d.seek(lex::kItemAttributeOffset) && d.u8(item.attribute));
    (void)(d.seek(lex::kItemReservedOffset) && d.u8(item.reserved[0]) && d.u8(item.reserved[1]));
    (void)(d.seek(lex::kItemLabelOffset) && d.fixedText(lex::kLabelSize - 1, item.label));
  }
  return true;
}

LexiconFileCheck openLexiconSlot(LexiconSlot& slot, Ui& ui, std::string_view latinFace,
                                 OpenMode mode) {
  slot.file.close();
  slot.dropCache();
  // usableMode may lower the requested mode, and readOnly follows the mode actually used.
  mode = usableMode(slot.fileName, mode);
  slot.readOnly = mode == OpenMode::ReadOnly;
  const std::string name(baseName(slot.fileName));
  const bool opened = isBareName(slot.fileName) && slot.file.open(slot.fileName, mode);
  // A lock problem is reported and ends the open before the generic cannot-open message, so only
  // one message is shown.
  if (reportFileLockState(ui, slot.file, name)) return LexiconFileCheck::CannotOpen;
  if (!opened) {
    showMessage(ui, Msg::CannotOpenFile, Icon::Warning, Buttons::Ok, {name});
    return LexiconFileCheck::CannotOpen;
  }
  LexiconFileCheck check = checkLexiconFile(slot.file);
  if (check == LexiconFileCheck::Ok && !readLexiconHeader(slot, ui, latinFace))
    check = LexiconFileCheck::Damaged;
  slot.unreadableBytes = 0;
  // The full record scan that counts unreadable bytes runs only for a header that checked out and
  // a read-write open.
  if (check == LexiconFileCheck::Ok && mode == OpenMode::ReadWrite)
    slot.unreadableBytes = unreadableLexiconBytes(slot);
  // A read that failed says nothing of the file's content: the file cannot be read now.
  if (slot.file.readFailed()) check = LexiconFileCheck::CannotRead;
  if (slot.unreadableBytes > 0 && check == LexiconFileCheck::Ok)
    showMessage(ui, Msg::UnreadableBytes, Icon::Warning, Buttons::Ok,
                {name, (long long)slot.unreadableBytes});
  // Any failure closes the file and clears open and title, so the slot no longer shows a lexicon.
  if (check != LexiconFileCheck::Ok) {
    const Msg id = check == LexiconFileCheck::CannotRead ? Msg::CannotReadFile
                   : check == LexiconFileCheck::Damaged  ? Msg::FileDamaged
                                                         : Msg::WrongFormat;
    showMessage(ui, id, Icon::Stop, Buttons::Ok, {name});
    closeLexiconSlot(slot);
    slot.open = 0;
    slot.title.clear();
  }
  return check;
}

int64_t unreadableLexiconBytes(LexiconSlot& slot) {
  // Bytes after the header that no well-formed record covers. For example, 100 bytes past the
  // header with records covering 90 of them gives 10.
  int64_t covered = 0, from = lex::kHeaderSize;
  LexiconRecordSpan span;
  while (scanLexiconRecord(slot, from, span)) {
    covered += span.length;
    from = span.offset + span.length;
  }
  return std::max<int64_t>(slot.fileSize - int64_t(lex::kHeaderSize), 0) - covered;
}

void closeLexiconSlot(LexiconSlot& slot) {
  slot.file.close();
  slot.dropCache();
  slot.fileSize = 0;
}

bool readLexiconRecord(LexiconSlot& slot, LexiconRecord& record, ReadDirection direction,
                       bool full) {
  // skipped is reset here, so it counts only the deleted records passed in this call.
  record.skipped = 0;
  if (!slot.file.isOpen()) return false;
  ++slot.recordReads;
  return direction == ReadDirection::Forward ? readForward(slot, record, full)
                                             : readBackward(slot, record, full);
}

std::optional<std::string> encodeLexiconRecord(const LexiconSlot& slot, LexiconRecord& record) {
  // A number that does not fit the field gives nullopt; nothing is encoded.
  if (!lexiconNumberFits(record.number)) return std::nullopt;
  std::string_view comment = std::string_view(record.comment).substr(0, lex::kMaxComment);
  // The comment ends at its first NUL and at kMaxComment bytes. For a fixed size of 40 and the
  // comment "abc", the new record.length is 43.
  if (size_t nul = comment.find('\0'); nul != std::string_view::npos)
    comment = comment.substr(0, nul);
  record.skipped = 0;
  record.length = slot.fixedRecordSize() + int(comment.size());
  std::string out;
  out.reserve(size_t(record.length));
  out += lex::kMarker;
  out += char(lex::kStatusLive);
  out += format08(record.length);
  out += format08(record.number);
  putText(out, record.key, size_t(std::max(slot.keyWidth, 0)));
  for (int i = 0; i < slot.itemCount; ++i)
    putText(out, record.items[size_t(i)], size_t(slot.items[size_t(i)].width));
  out.append(comment);
  return out;
}

bool writeLexiconRecord(LexiconSlot& slot, LexiconRecord& record) {
  const std::optional<std::string> bytes = encodeLexiconRecord(slot, record);
  if (!bytes) return false;
  // The cache is dropped before the write, so no later read returns the old bytes. fileSize is
  // then refreshed because the write may extend the file.
  slot.dropCache();
  const bool ok = slot.file.writeAt(record.offset, bytes->data(), bytes->size());
  slot.fileSize = slot.file.size();
  return ok;
}

// Assumes numbers rise with offset and bisects by offset. It returns 0, which lies inside the
// header, when no live record has number n.
int64_t FindLexiconRecordByNumber(LexiconSlot& slot, int n) {
  LexiconRecord low, high, probe;
  low.offset = lex::kHeaderSize;
  if (!readLexiconRecord(slot, low, ReadDirection::Forward, false)) return 0;
  high.offset = slot.fileSize;
  if (!readLexiconRecord(slot, high, ReadDirection::Backward, false)) return 0;
  int64_t previousMiddle = 0;
  int skipped = 0;
  // Bisects while the two ends are more than two numbers apart, less the deleted records the last
  // probe passed over.
  while (int64_t(high.number) - low.number - skipped > 2) {
    const int64_t middle = (low.offset + high.offset) / 2;
    // Stops when the midpoint no longer moves.
    if (middle == previousMiddle) break;
    probe.offset = middle;
    if (!readLexiconRecord(slot, probe, ReadDirection::Forward, false)) break;
    // Only a probe strictly between the two ends narrows the range; in a damaged file any
    // number can stand anywhere, and anything else could make the search go round forever.
    if (probe.offset <= low.offset || probe.offset >= high.offset) break;
    previousMiddle = middle;
    skipped = probe.skipped;
    if (n < probe.number)
      high = probe;
    else
      low = probe;
  }
  int64_t offset = low.offset;
  // Finishes with a forward walk from low, at most one step per number in the range. Deleted
  // records are skipped by readLexiconRecord.
  for (int64_t number = low.number; number <= high.number; ++number) {
    probe.offset = offset;
    if (!readLexiconRecord(slot, probe, ReadDirection::Forward, false)) break;
    if (probe.number == n) return probe.offset;
    offset = probe.offset + probe.length;
  }
  return 0;
}

std::string buildLexiconHeader(const NewLexiconHeader& header) {
  // The header starts zero-filled, so fields not set below, such as the record and deleted counts,
  // are zero.
  std::string h(lex::kHeaderSize, '\0');
  auto* p = reinterpret_cast<uint8_t*>(h.data());
  std::memcpy(p, lex::kMagic, 4);
  p[lex::kFileKindOffset] = lex::kFileKind;
  p[lex::kFormatVariantOffset] = lex::kFormatVariant;
  // An empty date means today's; at most eight bytes are copied.
  const std::string date = header.date.empty() ? todayDate() : header.date;
  std::memcpy(p + lex::kDateOffset, date.data(), std::min<size_t>(date.size(), 8));
  // The title and every label are cut one byte short of their fields, so a NUL always ends them.
  const std::string_view title = std::string_view(header.title).substr(0, lex::kTitleSize - 1);
  std::memcpy(p + lex::kTitleOffset, title.data(), title.size());
  p[lex::kKeyWidthOffset] = uint8_t(header.keyWidth);
  const size_t n = std::min<size_t>(header.items.size(), lex::kMaxItems);
  p[lex::kItemCountOffset] = uint8_t(n);
  for (size_t i = 0; i < n; ++i) {
    uint8_t* d = p + lex::kItemsOffset + i * lex::kItemDescriptorSize;
    d[lex::kItemWidthOffset] = uint8_t(header.items[i].width);
    d[lex::kItemAttributeOffset] = header.items[i].attribute;
    const std::string_view label =
        std::string_view(header.items[i].label).substr(0, lex::kLabelSize - 1);
    std::memcpy(d + lex::kItemLabelOffset, label.data(), label.size());
  }
  // The code page is stored little-endian, the order in which readLexiconHeader reads it back.
  storeLe32(p + lex::kCodePageOffset, uint32_t(header.codePage));
  return h;
}

}  // namespace selin
