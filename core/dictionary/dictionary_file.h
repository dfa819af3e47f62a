// Dictionary files (.2he into Hebrew, .he2 from Hebrew): the header layout, the six slots the
// application shell owns, reading single records, and opening files into slots (at start-up
// here, from the "open dictionaries" dialog in open_dialog.h).
//
// A dictionary is a 1024-byte header followed by fixed-width records (key field, value field,
// type byte). Nothing in a header is trusted: widths outside 5..100 are a wrong format, counts
// are clamped to the records the file really holds, and a sort block without terminator is
// simply 256 entries long. Every rebuild replaces the file through a temporary file (replaceFile)
// with the slot closed meanwhile and reopened afterwards.
#pragma once

#include "platform/limits.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_format.h"
#include "text/collation.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace selin {

// Direction of a dictionary: the key is the Latin word (IntoHebrew) or the Hebrew word.
inline constexpr int kIntoHebrew = 0, kFromHebrew = 1;

using HeaderBytes = std::array<uint8_t, dict::kHeaderSize>;

// One decoded record. Texts are as stored (Hebrew in visual order).
struct WordRecord {
  std::string key;
  std::string value;
  uint8_t type = 0;  // 0 no type, 1 deleted, else the type character
  int index = 0;     // record number in the file
};

// What the records of a dictionary file do not account for: a header count other than the
// number of whole records the file holds, and bytes after the last whole record.
struct DictionaryDamage {
  int headerCount = 0;     // records the header counts, deleted ones included
  int records = 0;         // whole records in the file
  int64_t strayBytes = 0;  // bytes after the last whole record
  bool any() const { return headerCount != records || strayBytes != 0; }
};

struct DictionarySlot {
  int open = 0;          // 1: the person wants this slot open
  std::string fileName;  // bare name, resolved against the working directory
  DataFile file;
  OpenMode mode = OpenMode::ReadWrite;
  int direction = kIntoHebrew;
  std::string title;
  int latinWidth = 0;
  int hebrewWidth = 0;
  int count = 0;  // records, deleted ones included (never beyond the file)
  int deleted = 0;
  int codePage = kDefaultCodePage;
  int displayCodePage = kDefaultCodePage;  // 238 when the Latin font lacks codePage
  std::string date;                        // header date, 8 characters
  SortTable fileOrder{};
  mutable uint64_t recordsRead = 0;  // records read through readWordRecord, for measurements
  // Found when the file was opened for writing; the first change asks before putting it right.
  DictionaryDamage damage;

  bool usable() const { return open == 1 && file.isOpen(); }
  // Usable and open for writing: the state every change needs.
  bool writable() const { return usable() && mode == OpenMode::ReadWrite; }
  int keyWidth() const { return direction == kIntoHebrew ? latinWidth : hebrewWidth; }
  int valueWidth() const { return direction == kIntoHebrew ? hebrewWidth : latinWidth; }
  int recordSize() const { return latinWidth + hebrewWidth + 1; }
  // The order keys of this slot are compared with: the file's own order into Hebrew, the
  // built-in Hebrew order from Hebrew.
  const SortTable& order() const { return direction == kIntoHebrew ? fileOrder : HebrewOrder; }
};

// The six slots: slot index = direction * kDictionaryPairs + pair.
struct DictionarySlots {
  std::array<DictionarySlot, kDictionarySlots> slot;
  DictionarySlots() {
    for (int i = 0; i < kDictionarySlots; ++i) slot[i].direction = i / kDictionaryPairs;
  }
  DictionarySlot& at(int direction, int pair) { return slot[direction * kDictionaryPairs + pair]; }
  const DictionarySlot& at(int direction, int pair) const {
    return slot[direction * kDictionaryPairs + pair];
  }
};

// ---- header -----------------------------------------------------------------------------

// Checks the bytes of a header in the dialogs' order: magic (FileDamaged), direction against
// `direction` when it is 0 or 1 (WrongDirection), format byte (WrongFormat), then the record
// layout: both widths within 5..100 (WrongFormat). A header shorter than 1024 bytes is damaged
// (FileDamaged). Nothing when fine.
[[nodiscard]] std::optional<Msg> checkHeaderBytes(std::span<const uint8_t> header, int direction);

// The 40 title bytes as new files and rebuilds write them: at most 39 characters, a NUL, and
// `fill` after it.
std::array<uint8_t, dict::kTitleSize> titleField(std::string_view title, uint8_t fill = 0);

// Writes a 32-bit little-endian value into header bytes, and reads one.
void putHeaderInt(HeaderBytes& header, size_t offset, int32_t value);
int32_t headerInt(const HeaderBytes& header, size_t offset);

// ---- records ----------------------------------------------------------------------------

// Decodes record bytes: key field, value field (each up to its first NUL), type byte.
WordRecord decodeRecord(const uint8_t* record, int keyWidth, int valueWidth, int index);
// Writes key and value NUL-padded into their fields (longer texts are cut) and the type byte.
void encodeRecord(uint8_t* record, std::string_view key, std::string_view value, uint8_t type,
                  int keyWidth, int valueWidth);

// Record n of the slot's file, or nothing when it lies outside the file or cannot be read.
std::optional<WordRecord> readWordRecord(const DictionarySlot& slot, int n);

// Number of whole records the file holds after its header (a trailing partial record is
// dropped).
int recordsInFile(const DictionarySlot& slot);

// ---- opening ----------------------------------------------------------------------------

// Opens the file of a bare name; nothing when the name is not bare or too long for a slot, or
// the file cannot be opened.
[[nodiscard]] std::optional<DataFile> openBareFile(const std::string& name, OpenMode mode);

// Checks a file by bare name for a slot of `direction` (-1: either); nothing when it can be
// taken, CannotOpenFile when it cannot be opened, else the header check's message id. The
// header read is left in `header` when it is given.
[[nodiscard]] std::optional<Msg> checkDictionaryFile(const std::string& name, int direction,
                                                     HeaderBytes* header = nullptr);

// Loads the slot's fields from the header of its open file (title with byte 39 forced to 0,
// widths, counts clamped to the file, code page, date, order). Returns nothing, or
// FileDamaged/WrongFormat for a damaged header and CannotReadFile when the read failed; the
// slot's fields are untouched then.
[[nodiscard]] std::optional<Msg> loadSlotHeader(DictionarySlot& slot);

// Puts right a file an in-place edit left unfinished (its lock held, the slot loaded): at most
// one record past the count is an unfinished addition and is cut off; an odd byte after the
// records marks an unfinished deletion, whose deleted count is then counted again from the
// marks. More than one record's bytes past the count are no edit's: they are left for
// dictionaryDamage. Returns true when the file was changed.
[[nodiscard]] bool repairInterruptedEdit(DictionarySlot& slot);

// The damage of the slot's open file, read from its header and size (nothing when its header
// cannot be read).
DictionaryDamage dictionaryDamage(const DictionarySlot& slot);

// The checks before any change of the slot's file: open for writing (a beep otherwise), and, when
// it was found damaged, the person's Yes to DamagedDictionaryRewriteQuestion, after which one
// rebuild keeps every whole record with the header counted again and drops the bytes after them.
// False when the change must not go on. Reads of the file that fail from here on stop the change
// before it writes (rebuildSlotFile, or the change's own check before an in-place write).
bool readyToChange(DictionarySlot& slot, Ui& ui);

// Opens the slot's file and loads it: shows CannotOpenFile when the file cannot be opened,
// FileLockedByOther when another program is writing it, FileDamaged/WrongFormat when its header is
// damaged (the file is closed again), and CodePageNotInFont when the Latin font `latinFace` lacks
// the file's code page (the slot then displays in the default code page). Opened for writing,
// leftovers of interrupted rewrites are removed (LeftoverTempFilesRemoved), an unfinished in-place
// edit is put right (UnfinishedEditRepaired) and damage is reported (DictionaryDamaged, kept in
// slot.damage). A read that fails on the way closes the file again (CannotReadFile). Returns
// true when open.
bool openDictionarySlot(DictionarySlot& slot, OpenMode mode, Ui& ui, std::string_view latinFace);

// The start-up opening of the six slots: into Hebrew first, then from Hebrew, pairs 0..2.
// A wrong format byte (WrongFormat) clears that slot's flag and leaves the rest of its direction
// unopened; a file that cannot be opened (CannotOpenFile) keeps its flag and has no handle.
void openDictionariesAtStartup(DictionarySlots& slots, OpenMode mode, Ui& ui,
                               std::string_view latinFace);

// Replaces the slot's file with the content `produce` writes, through a temporary file. The
// slot's file stays open (and locked) meanwhile and is reopened (header reloaded) afterwards.
// Nothing is written when a read of the slot's file failed since the change began
// (readyToChange) or fails while `produce` runs: what was read may be cut short
// (CannotReadFile). On any failure the reason is shown and the file is as it was. Returns true
// when the file was replaced.
bool rebuildSlotFile(DictionarySlot& slot, Ui& ui, const std::function<bool(OutFile&)>& produce);

// Shows the message of a file chosen for a slot, with its name: FileDamaged, WrongFormat,
// SameFileTwice and CannotReadFile as errors, the others (CannotOpenFile, WrongDirection) as
// warnings.
void showDictionaryFileMessage(Ui& ui, Msg id, const std::string& name);

// Reads the 1024 header bytes of an open file.
[[nodiscard]] bool readHeader(const DataFile& file, HeaderBytes& header);

// Reads the header of an open file into `header` and checks it (checkHeaderBytes with
// `direction`); CannotReadFile when a read of the file failed.
[[nodiscard]] std::optional<Msg> readCheckedHeader(const DataFile& file, int direction,
                                                   HeaderBytes& header);

}  // namespace selin
