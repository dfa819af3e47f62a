/*
 * Turns a list of verses into the bytes of a book file and writes them to disk. checkBookSource
 * refuses any source the layout cannot carry. buildBookFile lays out a zero-filled header and one
 * table row per book, then appends each book's verse records behind them. It fills a book's row
 * (name, sync code, length, first-record offset, highest chapter) only after that book's records
 * are written. writeBookFile runs the check, the build and the 2 GiB limit in that order, and
 * replaces the target only when all of them pass.
 */
#include "book/book_writer.h"

#include <algorithm>
#include <cstring>

#include "book/book_file.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace selin {

namespace {

constexpr int kMaxNumber = 255;
// A longer text would put a zero byte into the top of the length field next to the zero top
// byte of the verse number, forming a false marker.
constexpr size_t kMaxTextLength = (size_t(1) << 24) - 1;

// Copies at most width - 1 bytes into a field of the zero-filled buffer, so the field's last byte
// stays zero. With width 32, a 35-byte name keeps 31 bytes.
void putField(std::string& out, size_t at, const std::string& text, size_t width) {
  size_t n = std::min(text.size(), width - 1);
  std::memcpy(out.data() + at, text.data(), n);
}

}  // namespace

// Returns the first problem found, with its place, e.g. "book 2 3:4: empty text". lastChapter and
// lastVerse start at 0, so a book's first verse always passes the order check. A repeated
// chapter:verse fails it through <=.
std::string checkBookSource(const BookSource& source) {
  if (source.books.empty()) return "the book file has no books";
  if (source.books.size() > size_t(kMaxNumber)) return "more than 255 books";
  for (size_t b = 0; b < source.books.size(); ++b) {
    const BookSourceBook& book = source.books[b];
    const std::string where = "book " + std::to_string(b + 1);
    if (book.verses.empty()) return where + " has no verses";
    int lastChapter = 0, lastVerse = 0;
    for (const BookSourceVerse& v : book.verses) {
      const std::string at =
          where + " " + std::to_string(v.chapter) + ":" + std::to_string(v.verse);
      if (v.chapter < 1 || v.chapter > kMaxNumber || v.verse < 1 || v.verse > kMaxNumber)
        return at + ": chapter and verse numbers must lie in 1..255";
      if (v.chapter < lastChapter || (v.chapter == lastChapter && v.verse <= lastVerse))
        return at + ": verses out of order";
      if (v.text.empty()) return at + ": empty text";
      if (v.text.size() > kMaxTextLength) return at + ": text too long";
      if (v.text.find('\0') != std::string::npos) return at + ": zero byte in the text";
      lastChapter = v.chapter;
      lastVerse = v.verse;
    }
  }
  return {};
}

std::string buildBookFile(const BookSource& source) {
  using namespace book;
  const size_t n = source.books.size();
  // The header and the whole book table are allocated up front, so the first record of book 1
  // starts at kHeaderSize + n * kEntrySize. Header bytes that are not set stay zero.
  std::string out(size_t(kHeaderSize) + n * kEntrySize, '\0');
  std::memcpy(out.data(), kMagic, 4);
  out[kVersionOffset] = 1;
  out[kScriptOffset] = source.hebrew ? 1 : 0;
  auto* p = reinterpret_cast<uint8_t*>(out.data());
  storeLe32(p + kCharsetOffset, uint32_t(source.hebrew ? 0 : source.charset));
  storeLe32(p + kHasTableOffset, 1);
  storeLe32(p + kBookCountOffset, uint32_t(n));
  putField(out, kTitleOffset, source.title, kTitleSize);

  for (size_t b = 0; b < n; ++b) {
    const BookSourceBook& book = source.books[b];
    const size_t first = out.size();
    int chapters = 0;
    for (const BookSourceVerse& v : book.verses) {
      // Each record is a zero marker, then book, chapter and verse as 16-bit little-endian
      // numbers, the 32-bit text length, and the text.
      out.append(kMarkerSize, '\0');
      appendLe16(out, uint16_t(b + 1));
      appendLe16(out, uint16_t(v.chapter));
      appendLe16(out, uint16_t(v.verse));
      appendLe32(out, uint32_t(v.text.size()));
      out += v.text;
      // Holds the highest chapter number, not a count of distinct chapters.
      chapters = std::max(chapters, v.chapter);
    }
    const size_t row = size_t(kHeaderSize) + b * kEntrySize;
    putField(out, row, book.name, kNameSize);
    putField(out, row + kSyncCodeOffset, book.syncCode, kSyncCodeSize);
    // The pointer is taken again here because the appends above may have moved the buffer. The
    // row's length covers markers, record headers and texts.
    auto* r = reinterpret_cast<uint8_t*>(out.data()) + row;
    storeLe32(r + kLengthOffset, uint32_t(out.size() - first));
    storeLe32(r + kFirstRecordOffset, uint32_t(first));
    storeLe32(r + kChaptersOffset, uint32_t(chapters));
  }
  return out;
}

bool writeBookFile(const std::string& path, const BookSource& source, std::string* error,
                   std::string* written) {
  std::string problem = checkBookSource(source);
  if (problem.empty()) {
    std::string bytes = buildBookFile(source);
    // The limit is checked on the built bytes, so a source that passes checkBookSource can still
    // be refused here.
    if (bytes.size() > size_t(INT32_MAX)) problem = "the book file would exceed 2 GiB";
    if (problem.empty()) {
      ReplaceResult r = replaceFile(path, [&](OutFile& f) { return f.write(bytes); });
      if (r == ReplaceResult::Done) {
        // The bytes are handed out only after the file was replaced.
        if (written) *written = std::move(bytes);
        return true;
      }
      problem = "cannot write " + path;
    }
  }
  if (error) *error = problem;
  return false;
}

}  // namespace selin
