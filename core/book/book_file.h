// Book files (.dbk): the layout, the six book slots and the reading operations every book
// feature uses: opening a file into a slot, reading one verse, finding a verse by book, chapter
// and verse number, stepping verse by verse, counting the verses of a chapter and formatting a
// verse reference.
//
// A book file is a 1024-byte header, a table of books (52 bytes a row) and the verse records
// back to back. Records are found by scanning for their marker (four zero bytes), so nothing but
// the book table is held in memory: every read seeks the slot's stream, which keeps one 64 KiB
// window of the file so that marker scans and sequential reads cost memory copies, not system
// calls. A stream may be shared by several slots that show the same file.
//
// No number read from a file is trusted: a book table outside the file, a chapter count of 0 or
// below, a record length that is negative or runs past the end, a file without any marker all
// end in "not found" (0), never in a crash, a hang or a read outside a buffer.
#pragma once

#include "platform/limits.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_format.h"
#include "platform/files.h"
#include "platform/read_ahead.h"

#include "platform/ui.h"

namespace selin {

// One row of a book table.
struct BookEntry {
  std::string name;      // at most 31 bytes
  std::string syncCode;  // at most 7 bytes; names the same book in every book file
  int32_t length = 0;    // bytes of the book's records
  int32_t offset = 0;    // file offset of the book's first record
  int32_t chapters = 0;
};

// Counters of the work a stream did; the benchmarks report them per lookup.
struct BookStreamCounters {
  uint64_t forwardScans = 0;
  uint64_t backwardScans = 0;
  uint64_t fills = 0;  // times the window was refilled from the file
};

// A read-only book file (or, for tests and fuzzing, a file in memory) read through a 64 KiB
// window. Reads past the end return fewer bytes; nothing here throws.
class BookStream {
 public:
  static std::shared_ptr<BookStream> openFile(const std::string& path);
  static std::shared_ptr<BookStream> fromBytes(std::string bytes);
  ~BookStream();
  BookStream(const BookStream&) = delete;
  BookStream& operator=(const BookStream&) = delete;

  bool isOpen() const { return open_; }
  void close();
  int64_t size() const { return size_; }

  // Copies up to n bytes at offset; returns the number copied.
  size_t read(int64_t offset, void* dest, size_t n);
  bool readU16(int64_t offset, uint16_t& value);
  bool readI32(int64_t offset, int32_t& value);
  // The byte at offset, or -1 outside the file.
  int byteAt(int64_t offset);
  // The bytes [offset, offset + n) in place when the file has them and they fit in the window
  // (filling it if need be); null otherwise. Valid until the next call on the stream.
  const uint8_t* view(int64_t offset, size_t n);

  // Forward marker scan: the offset of the first run of four zero bytes at or after `from`,
  // or -1 when the file ends first.
  int64_t scanForward(int64_t from);
  // Searches the window for `needle` (not empty) from `from` on, moving the window to `from`
  // when it does not reach well past it. Returns the first offset where the needle stands, or
  // -1 with `clear` set to the offset below which no occurrence starts (at least from + 1
  // unless the file ends). Reading the file once, record after record, the search so never
  // runs ahead of the window the records are read from.
  int64_t findNear(std::string_view needle, int64_t from, int64_t& clear);
  // The bytes from `from` to the end of the window, moving the window to `from` when it does not
  // reach well past it (findNear's window); `len` receives their number. Null past the file's
  // end. Valid until the next call on the stream.
  const uint8_t* viewNear(int64_t from, size_t& len);
  // Backward marker scan: going down from the byte at `top`, the first run of four zero bytes
  // whose highest byte is at or below `top` and whose lowest byte is at or above `floor`; the
  // result is the offset of its lowest byte, or -1 when there is none.
  int64_t scanBackward(int64_t top, int64_t floor);

  BookStreamCounters counters;

 private:
  BookStream();
  static std::shared_ptr<BookStream> over(DataFile file);
  // Makes the window hold `offset`; `backward` places the offset near the window's end.
  bool fill(int64_t offset, bool backward);
  bool holds(int64_t offset) const { return window_.holds(offset); }

  DataFile file_;
  bool open_ = false;
  int64_t size_ = 0;
  ReadAhead window_;
  // findNear looks for the needle's rarest byte (by the window it first searched) with memchr,
  // or, when even that byte is common, for the whole needle with Horspool's shifts.
  std::string findNeedle_;
  size_t findAnchor_ = 0;
  bool findByAnchor_ = false;
  std::array<uint8_t, 256> findShift_{};
};

// The address of a verse: slot index and 1-based book, chapter and verse; 0 in any of book,
// chapter or verse means there is no verse.
struct VersePosition {
  int slot = 0;
  int book = 0;
  int chapter = 0;
  int verse = 0;
  bool operator==(const VersePosition&) const = default;
};

struct BookRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int height() const { return bottom - top; }
};

// One book window's state. The window itself belongs to the GUI; the fields it needs from it
// (rectangle, text width, minimised) are kept here so the core can render a page.
struct BookSlot {
  int index = 0;
  bool enabled = false;
  bool visible = false;
  bool synchronised = false;
  bool minimised = false;
  BookRect windowRect;
  int textWidth = 0;  // client width of the text view in pixels
  int charset = 0;    // 0 for Hebrew files
  std::shared_ptr<BookStream> file;
  std::string fileName;  // bare name, at most 31 bytes
  int64_t fileSize = 0;
  std::vector<BookEntry> books;  // private copy of the book table
  std::string title;             // at most 39 bytes
  int bookCount = 0;
  bool hebrew = false;
  int hasBookTable = 0;
  VersePosition position;
  int64_t offset = 0;  // file offset of the record of `position`

  bool hasFile() const { return file && file->isOpen(); }
  // Offset of the first verse record.
  int64_t dataStart() const { return book::kHeaderSize + int64_t(book::kEntrySize) * bookCount; }
  // The table row of a 1-based book number, or null outside the table.
  const BookEntry* book(int number) const {
    return number >= 1 && number <= int(books.size()) ? &books[size_t(number - 1)] : nullptr;
  }
};

using BookSlots = std::array<BookSlot, kBookSlots>;

// Six empty slots with their indexes set.
BookSlots makeBookSlots();

// One read verse.
struct VerseRecord {
  int64_t offset = 0;      // the record's file offset
  VersePosition position;  // numbers as stored in the record
  std::string reference;   // filled by the renderers with formatVerseReference
  int length = 0;          // the stored text length clamped to 0..32,768
  std::string text;        // at most 32,767 bytes
};

// How openBookFile treats a file that cannot be opened: at start-up the slot keeps its enabled
// flag and simply shows nothing; everywhere else it is switched off and hidden.
enum class OpenContext { Interactive, Startup };

// Opens slot.fileName (a bare name in the working directory) and loads the header and the book
// table. Failures show their message through `ui` and leave the slot without a file:
//   CannotOpenFile the file cannot be opened (also a name that is not bare or longer than 31
//   bytes); WrongFormat the version byte is not 1, the header is incomplete, the book-table flag is
//   not 1, or
//        the book table does not fit in the file;
//   CannotAllocate the book table cannot be allocated.
bool openBookFile(BookSlot& slot, Ui& ui, OpenContext context = OpenContext::Interactive);
// The same over an already open stream (the fuzzers and tests use memory streams); shows
// WrongFormat or CannotAllocate on failure.
bool loadBookFile(BookSlot& slot, std::shared_ptr<BookStream> stream, Ui& ui);

// Gives `slot` the same open stream as `other` with a copy of its header data and book table.
void shareBookFile(BookSlot& slot, const BookSlot& other);

// Closes every slot's stream; a stream shared by several slots is closed once and every slot
// that used it is left without a file. Header data, names and positions stay.
void closeBookStreams(BookSlots& slots);
// Closes the stream of one slot and leaves every slot that shares it without a file.
void closeBookStream(BookSlots& slots, int index);

// Reads the record at or after record.offset into `record` (offset, position, length, text).
// False at the end of the file, or when the slot has no open file or is not enabled.
bool readVerse(const BookSlot& slot, VerseRecord& record);

// The head of the record readVerse would read from `offset`, without its text: for loops that
// look at the text of only some records.
struct VerseHead {
  int64_t offset = 0;     // the record's file offset
  int length = 0;         // the stored text length clamped to 0..32,768, as VerseRecord
  int64_t textStart = 0;  // file offset of the text
  int64_t textEnd = 0;    // end of the bytes readVerse takes as text (at most 32,767)
};
bool readVerseHead(const BookSlot& slot, int64_t offset, VerseHead& head);
// The text of the record of `head` as readVerse takes it: in place in the stream's window when
// it lies there (valid until the next read from the slot's stream), else read into `buffer`.
std::string_view verseText(const BookSlot& slot, const VerseHead& head, std::string& buffer);

// The file offset of the verse record of `position` (book by table row), or 0 when there is
// no such verse.
int64_t LocateVerse(const BookSlot& slot, const VersePosition& position);

// Moves from the record at or after `offset` by n records and returns the offset reached,
// writing its book, chapter and verse into `position`. Stepping past the last record yields the
// last record; stepping back before the first returns the data start with `position` unchanged.
// 0 when the slot has no open file.
int64_t StepVerse(const BookSlot& slot, VersePosition& position, int64_t offset, int n);

// The number of verse records in the chapter (book, chapter) of `position`.
int countVerses(const BookSlot& slot, const VersePosition& position);

// Window mode: full reference for the first verse written into a window and for verse 1 of a
// chapter, else the verse number. Print mode: full exactly when asked.
enum class ReferenceMode { Window, Print };
// Latin order puts the reference before the text ("%s %d:%d " / "%d "), Hebrew order after it
// (" %s %d:%d" / " %d").
enum class ReferenceStyle { Latin, Hebrew };
// `firstOrFull`: in window mode the verse is the first one of the window, in print mode the
// caller asks for the full reference. The result is cut to 63 bytes.
std::string formatVerseReference(const BookSlot& slot, const VersePosition& position,
                                 ReferenceMode mode, ReferenceStyle style, bool firstOrFull);

// The first and the last verse of the whole file: (1, 1, 1) to (last book, its last chapter,
// the verse count of that chapter).
void wholeFileRange(const BookSlot& slot, VersePosition& from, VersePosition& to);

}  // namespace selin
