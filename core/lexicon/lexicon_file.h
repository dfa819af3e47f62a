// The lexicon file (.lex): its header, its records and the four record operations every other
// lexicon module uses (read the header, read a record forward or backward, write a record, find
// a record by its number), plus opening a file into a slot and writing a new, empty lexicon.
//
// A lexicon is never loaded whole. Records lie back to back after the 1024-byte header, each
// opened by the marker "#", which occurs nowhere else; a reader finds records by scanning for
// markers from any offset, which is what makes binary search over byte offsets possible.
//
// Files from elsewhere may be damaged. A marker counts as a record start only when its length
// field and number are decimal numbers and the length covers the fixed part of a record without
// reaching past the end of the file; any other "#" is passed over like any byte. So a forward
// read always lands on a well-formed record or reports none, and `offset + length` always
// advances. Comments are cut at 32,767 bytes when read; headers whose key width (1..100), item
// count (0..10) or item widths (0..49) are outside the format are refused when opening.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/lexicon_format.h"
#include "platform/files.h"
#include "platform/limits.h"
#include "platform/read_ahead.h"
#include "platform/ui.h"

namespace selin {

// Readers classify attributes by ranges: 16..31 system data, 0 a paragraph break, else spaces.
inline bool isSystemData(uint8_t attribute) { return attribute >= 16 && attribute <= 31; }

struct LexiconHeaderItem {
  int width = 0;
  uint8_t attribute = 0;
  uint8_t reserved[2] = {0, 0};
  std::string label;  // at most 19 bytes
};

// One open lexicon. A slot is usable when its open flag is 1 and its file is open.
struct LexiconSlot {
  int open = 0;
  std::string fileName;  // bare name in the working directory
  DataFile file;
  bool readOnly = false;  // opened read-only (read-only installation)

  std::string title;
  int keyWidth = 0;
  int recordCount = 0;
  int deletedCount = 0;
  int codePage = kDefaultCodePage;
  int itemCount = 0;
  std::array<LexiconHeaderItem, lex::kMaxItems> items{};

  // File size as last seen by this program; refreshed on opening and after every write.
  int64_t fileSize = 0;
  // Bytes after the header that no well-formed record covers, counted when the file is opened
  // for writing: a rewrite then keeps only the records, so it asks first; 0 after a rewrite.
  int64_t unreadableBytes = 0;
  // Records read by readLexiconRecord since the counter was last cleared (benchmarks).
  uint64_t recordReads = 0;
  // Read-ahead block over the file, so that scanning and sequential reads do not ask the
  // system for every record; dropped whenever this program changes the file. Binary-search
  // probes read a block each, sequential scans one block per this many bytes.
  static constexpr size_t kReadAheadBlock = 16 * 1024;
  ReadAhead cache{kReadAheadBlock, 0};

  bool usable() const { return open == 1 && file.isOpen(); }
  // Bytes of the fixed part of every record: prefix, key and all item fields.
  int fixedRecordSize() const;
  void dropCache() { cache.drop(); }
};

// The in-memory record: input and output of the reads.
struct LexiconRecord {
  int64_t offset = 0;  // before a read: where scanning starts; after: the marker's offset
  int number = 0;
  int length = 0;
  int skipped = 0;  // deleted records the last read passed over
  std::string key;  // up to keyWidth bytes, without padding
  std::array<std::string, lex::kMaxItems> items{};
  std::string comment;
};

enum class ReadDirection { Forward = 0, Backward = 1 };

// What a header check found.
enum class LexiconFileCheck { Ok, CannotOpen, CannotRead, Damaged, WrongType };

// Checks the magic, byte 5 and the header's length (damaged, FileDamaged) and the kind byte (wrong
// type, WrongFormat) of an open file.
[[nodiscard]] LexiconFileCheck checkLexiconFile(const DataFile& file);

// Fills the slot's header fields from its open file. When the Latin font `latinFace` has no
// variant for the file's code page, shows CodePageNotInFont (the file stays open). Returns false
// (and shows nothing) when the widths or counts are outside the format.
[[nodiscard]] bool readLexiconHeader(LexiconSlot& slot, Ui& ui, std::string_view latinFace);

// Opens slot.fileName into the slot as start-up and the open dialog do: CannotOpenFile when the
// file cannot be opened (the slot keeps its flag), FileLockedByOther when another program is
// writing it, CannotReadFile when a read of it fails, FileDamaged when it is damaged, WrongFormat
// when it is no lexicon (file closed, open flag cleared), the CodePageNotInFont warning from
// readLexiconHeader. Opened for writing, leftovers of interrupted rewrites are removed
// (LeftoverTempFilesRemoved) and bytes that are no record are reported (UnreadableBytes).
LexiconFileCheck openLexiconSlot(LexiconSlot& slot, Ui& ui, std::string_view latinFace,
                                 OpenMode mode = OpenMode::ReadWrite);
void closeLexiconSlot(LexiconSlot& slot);

// Bytes after the header of the slot's file that no well-formed record covers.
int64_t unreadableLexiconBytes(LexiconSlot& slot);

// Reads the record at or after (forward) or before (backward) record.offset. With full the
// items and the comment are read too. False when there is none (end of file, or the header
// area going backward).
bool readLexiconRecord(LexiconSlot& slot, LexiconRecord& record, ReadDirection direction,
                       bool full);

// True when `number` fits the eight-digit number field of a record (1..99,999,999).
inline bool lexiconNumberFits(int64_t number) {
  return number >= lex::kMinRecordNumber && number <= lex::kMaxRecordNumber;
}

// The bytes of a record as written: marker, status 0, length, number, key and items NUL-padded
// to their widths (longer texts cut), the comment (cut to 32,767 bytes). Sets record.length and
// clears record.skipped. Nothing when the record's number does not fit its field.
[[nodiscard]] std::optional<std::string> encodeLexiconRecord(const LexiconSlot& slot,
                                                             LexiconRecord& record);

// Writes the record at record.offset into the slot's own file; false when it cannot be encoded
// or written.
[[nodiscard]] bool writeLexiconRecord(LexiconSlot& slot, LexiconRecord& record);

// The offset of the live record numbered n, or 0 when there is none.
int64_t FindLexiconRecordByNumber(LexiconSlot& slot, int n);

// A well-formed record, live or deleted, as the rebuilds see it.
struct LexiconRecordSpan {
  int64_t offset = 0;
  int length = 0;
  int number = 0;
  uint8_t status = 0;
  bool deleted() const { return status == lex::kStatusDeleted; }
};

// The next well-formed record (live or deleted) whose marker is at or after `from`.
bool scanLexiconRecord(LexiconSlot& slot, int64_t from, LexiconRecordSpan& span);

// Reads the record of `span` with items and comment, whatever its status.
bool readLexiconRecordSpan(LexiconSlot& slot, const LexiconRecordSpan& span, LexiconRecord& record);

// Passes over the well-formed records that lie back to back from the record at `from`, as
// scanLexiconRecord would find them one after another, while each ends at or before `until`
// and within the read-ahead block, and each live one is numbered at most `maxNumber`. Returns
// the offset just past the last record passed (`from` when none). A search uses it to leave out
// the records before the next place its pattern could match, without reading them one by one.
int64_t skipLexiconRecords(LexiconSlot& slot, int64_t from, int64_t until, int maxNumber);

// The bytes from `offset` to the end of the read-ahead block, in place (`got` of them; valid
// until the next read from the slot), or null at the end of the file.
const char* viewLexiconBlock(LexiconSlot& slot, int64_t offset, size_t& got);

// Reads `n` bytes at `offset` through the slot's read-ahead block; fewer at the end of file.
[[nodiscard]] size_t readLexiconBytes(LexiconSlot& slot, int64_t offset, char* dest, size_t n);
// The `n` bytes at `offset` in place in the read-ahead block (valid until the next read from
// the slot), or null when the file ends first or they do not fit in one block.
const char* viewLexiconBytes(LexiconSlot& slot, int64_t offset, size_t n);

// The 1024 header bytes of a new lexicon.
struct NewLexiconHeader {
  std::string title;  // cut to 39 bytes
  int keyWidth = lex::kStandardKeyWidth;
  int codePage = kDefaultCodePage;
  std::vector<LexiconHeaderItem> items;  // at most 10; labels cut to 19 bytes
  std::string date;                      // "YYYYMMDD"; today's local date when empty
};
std::string buildLexiconHeader(const NewLexiconHeader& header);

}  // namespace selin
