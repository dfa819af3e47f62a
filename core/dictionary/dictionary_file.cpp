/*
 * Reads and checks dictionary headers and records, opens files into slots and rewrites them.
 * loadSlotHeader fills a slot's fields; every open and every rebuild runs it, and readWordRecord
 * then reads record n at kHeaderSize + n * recordSize. Opening for writing first repairs an
 * unfinished in-place edit, then measures what damage remains into slot.damage. readyToChange
 * consults that damage before any change and, after the person's Yes, rebuilds through
 * repairDamage. rebuildSlotFile is the one route for replacing a whole file: the old file stays
 * open while produce writes, and the slot is reopened and reloaded afterwards whatever the
 * outcome.
 */
#include "dictionary/dictionary_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "resources/strings.h"

namespace selin {

using namespace dict;

// The magic is tested before the direction, so a foreign file reports damage and not a wrong
// direction. A direction other than 0 or 1 (e.g. -1) skips the direction test.
std::optional<Msg> checkHeaderBytes(std::span<const uint8_t> header, int direction) {
  if (header.size() < kHeaderSize || std::memcmp(header.data(), kMagic, 4) != 0)
    return Msg::FileDamaged;
  if ((direction == kIntoHebrew || direction == kFromHebrew) &&
      header[kDirectionOffset] != direction)
    return Msg::WrongDirection;
  if (header[kFormatOffset] != kFormat) return Msg::WrongFormat;
  int lw = header[kLatinWidthOffset], hw = header[kHebrewWidthOffset];
  if (lw < kMinWidth || lw > kMaxWidth || hw < kMinWidth || hw > kMaxWidth) return Msg::WrongFormat;
  return std::nullopt;
}

// n is limited to 39 bytes and to the first NUL, so out[n] always exists. A 50-byte title keeps 39
// bytes with the NUL at index 39. "ab\0cd" keeps "ab", with the NUL at 2 and `fill` from 3.
std::array<uint8_t, kTitleSize> titleField(std::string_view title, uint8_t fill) {
  std::array<uint8_t, kTitleSize> out;
  out.fill(fill);
  size_t n = std::min(title.size(), kTitleSize - 1);
  if (size_t nul = title.find('\0'); nul != std::string_view::npos) n = std::min(n, nul);
  std::memcpy(out.data(), title.data(), n);
  out[n] = 0;
  return out;
}

void putHeaderInt(HeaderBytes& header, size_t offset, int32_t value) {
  storeLe32(header.data() + offset, uint32_t(value));
}

// An offset the header cannot hold gives 0: the failed seek or read leaves value as it was.
int32_t headerInt(const HeaderBytes& header, size_t offset) {
  ByteReader in(header.data(), header.size());
  int32_t value = 0;
  (void)(in.seek(offset) && in.leI32(value));
  return value;
}

WordRecord decodeRecord(const uint8_t* record, int keyWidth, int valueWidth, int index) {
  WordRecord r;
  ByteReader in(record, size_t(keyWidth + valueWidth + 1));
  in.fixedText(size_t(keyWidth), r.key);
  in.fixedText(size_t(valueWidth), r.value);
  in.u8(r.type);
  r.index = index;
  return r;
}

void encodeRecord(uint8_t* record, std::string_view key, std::string_view value, uint8_t type,
                  int keyWidth, int valueWidth) {
  std::memset(record, 0, size_t(keyWidth + valueWidth));
  std::memcpy(record, key.data(), std::min(key.size(), size_t(keyWidth)));
  std::memcpy(record + keyWidth, value.data(), std::min(value.size(), size_t(valueWidth)));
  record[keyWidth + valueWidth] = type;
}

// The buffer holds the largest record two widths of kMaxWidth allow; larger widths are refused
// rather than overrun. The count rises before the read, so failed reads are counted too. The
// offset is computed in 64 bits, and a record past the end gives a short read and nothing.
std::optional<WordRecord> readWordRecord(const DictionarySlot& slot, int n) {
  if (!slot.file.isOpen() || n < 0 || slot.latinWidth <= 0 || slot.hebrewWidth <= 0)
    return std::nullopt;
  const int r = slot.recordSize();
  uint8_t buf[2 * kMaxWidth + 1];
  if (r > int(sizeof buf)) return std::nullopt;
  ++slot.recordsRead;
  if (slot.file.readAt(int64_t(kHeaderSize) + int64_t(n) * r, buf, size_t(r)) != size_t(r))
    return std::nullopt;
  return decodeRecord(buf, slot.keyWidth(), slot.valueWidth(), n);
}

// Integer division drops a trailing partial record. With widths 20 and 30 (r = 51) and 1,134
// bytes, 110 bytes follow the header, giving 2 records. r <= 1 catches a slot whose widths are
// still 0.
int recordsInFile(const DictionarySlot& slot) {
  int64_t size = slot.file.size();
  int r = slot.recordSize();
  if (size <= int64_t(kHeaderSize) || r <= 1) return 0;
  return int(std::min<int64_t>((size - int64_t(kHeaderSize)) / r, INT32_MAX));
}

bool readHeader(const DataFile& file, HeaderBytes& header) {
  return file.readAt(0, header.data(), header.size()) == header.size();
}

std::optional<Msg> readCheckedHeader(const DataFile& file, int direction, HeaderBytes& header) {
  header.fill(0);
  // The header is zeroed first, and only the n bytes actually read go to the check. A short file
  // is therefore FileDamaged by its size, not judged by zero padding. A failed read takes
  // precedence over any header message.
  const size_t n = file.readAt(0, header.data(), header.size());
  if (file.readFailed()) return Msg::CannotReadFile;
  return checkHeaderBytes(std::span<const uint8_t>(header.data(), n), direction);
}

std::optional<DataFile> openBareFile(const std::string& name, OpenMode mode) {
  if (!isBareName(name) || name.size() > kMaxNameLength) return std::nullopt;
  DataFile f;
  if (!f.open(name, mode)) return std::nullopt;
  return f;
}

std::optional<Msg> checkDictionaryFile(const std::string& name, int direction,
                                       HeaderBytes* header) {
  auto f = openBareFile(name, OpenMode::ReadOnly);
  if (!f) return Msg::CannotOpenFile;
  HeaderBytes h;
  std::optional<Msg> id = readCheckedHeader(*f, direction, h);
  if (header) *header = h;
  return id;
}

std::optional<Msg> loadSlotHeader(DictionarySlot& slot) {
  HeaderBytes h{};
  // A short read is CannotReadFile only when the read itself failed; otherwise the file is too
  // small and counts as damaged. Only the widths are validated here, and all checks come before
  // any slot field is assigned.
  if (!readHeader(slot.file, h))
    return slot.file.readFailed() ? Msg::CannotReadFile : Msg::FileDamaged;
  int lw = h[kLatinWidthOffset], hw = h[kHebrewWidthOffset];
  if (lw < kMinWidth || lw > kMaxWidth || hw < kMinWidth || hw > kMaxWidth) return Msg::WrongFormat;
  // Forcing the last title byte to zero keeps the title inside its field.
  h[kTitleOffset + kTitleSize - 1] = 0;
  ByteReader title(h.data() + kTitleOffset, kTitleSize);
  title.fixedText(kTitleSize, slot.title);
  slot.latinWidth = lw;
  slot.hebrewWidth = hw;
  slot.date.assign(reinterpret_cast<const char*>(h.data() + kDateOffset), kDateSize);
  slot.codePage = headerInt(h, kCodePageOffset);
  slot.displayCodePage = slot.codePage;
  slot.fileOrder = sortTableFromHeader(h.data() + kTieOffset, h.data() + kOrderOffset);
  // Counts beyond the file or below zero would send readers outside it: keep them within what
  // the file holds. The header itself is corrected by the next rebuild.
  const int inFile = recordsInFile(slot);
  // recordsInFile uses slot.recordSize(), so the widths must be stored before this line. The
  // deleted count is then clamped to the clamped count.
  slot.count = std::clamp(headerInt(h, kCountOffset), 0, inFile);
  slot.deleted = std::clamp(headerInt(h, kDeletedOffset), 0, slot.count);
  return std::nullopt;
}

// Take r = 51 and count = 10, so end = 1534. A size of 1585 is one whole extra record (561 % 51 ==
// 0): an unfinished addition that is only cut off. A size of 1535 leaves 511 % 51 == 1: an
// unfinished deletion, whose marks are counted again first. A raw header count differing from
// slot.count means the count was clamped, which is damage and not an edit.
bool repairInterruptedEdit(DictionarySlot& slot) {
  HeaderBytes h{};
  if (!readHeader(slot.file, h)) return false;
  const int r = slot.recordSize();
  const int64_t end = int64_t(kHeaderSize) + int64_t(slot.count) * r;
  const int64_t size = slot.file.size();
  // Only bytes past the counted records are an edit's, and an edit leaves at most one record
  // there; a count beyond the file or more bytes are damage.
  if (size <= end || size - end > r || headerInt(h, kCountOffset) != slot.count) return false;
  if ((size - int64_t(kHeaderSize)) % r != 0) {
    // A deletion was under way: its mark decides, the deleted count follows the marks.
    int deleted = 0;
    // A failed read yields no record and would undercount, so the readFailed check below stops the
    // repair before anything is written.
    for (int i = 0; i < slot.count; ++i)
      if (auto rec = readWordRecord(slot, i); rec && rec->type == kDeletedType) ++deleted;
    if (slot.file.readFailed()) return false;
    uint8_t b[4];
    storeLe32(b, uint32_t(deleted));
    if (!slot.file.writeAt(int64_t(kDeletedOffset), b, 4)) return false;
    slot.deleted = deleted;
  }
  // The header's deleted count is written before truncating, and sync pushes the repair to disk
  // before the file is used.
  return slot.file.truncate(end) && slot.file.sync();
}

DictionaryDamage dictionaryDamage(const DictionarySlot& slot) {
  DictionaryDamage d;
  HeaderBytes h{};
  if (!readHeader(slot.file, h)) return d;
  d.headerCount = headerInt(h, kCountOffset);
  d.records = recordsInFile(slot);
  // headerCount is the raw header value, not the clamped slot.count. At r = 51, a 1,600-byte file
  // holds 11 records and 15 stray bytes.
  d.strayBytes = slot.file.size() - int64_t(kHeaderSize) - int64_t(d.records) * slot.recordSize();
  return d;
}

namespace {

// Calls `each(block, count)` for the whole records [0, records) of `file`, in blocks of about
// 1 MiB; false when a read comes up short or `each` returns false.
bool forRecordBlocks(const DataFile& file, size_t recordSize, int records,
                     const std::function<bool(const std::vector<uint8_t>&, int)>& each) {
  std::vector<uint8_t> block;
  // At least one record per block. With r = 51, a block is 1,048,576 / 51 = 20,560 records, and
  // the last block takes the remainder.
  const int perBlock = int(std::max<size_t>(1, (1u << 20) / recordSize));
  for (int i = 0; i < records; i += perBlock) {
    const int m = std::min(perBlock, records - i);
    block.resize(size_t(m) * recordSize);
    if (file.readAt(int64_t(kHeaderSize + size_t(i) * recordSize), block.data(), block.size()) !=
            block.size() ||
        !each(block, m))
      return false;
  }
  return true;
}

// Rewrites a damaged file with its whole records, its header counting them and their deletion
// marks, and without the bytes after them.
bool repairDamage(DictionarySlot& slot, Ui& ui) {
  const int records = recordsInFile(slot);
  const size_t r = size_t(slot.recordSize());
  HeaderBytes header{};
  int deleted = 0;
  // The type byte is each record's last byte, at (j + 1) * r - 1. The records are read once here
  // to count marks and again inside produce to copy them. The header keeps all its other bytes,
  // with only the two counts replaced.
  const bool counted = readHeader(slot.file, header) &&
                       forRecordBlocks(slot.file, r, records, [&](const auto& block, int m) {
                         for (int j = 0; j < m; ++j)
                           deleted += block[size_t(j + 1) * r - 1] == kDeletedType;
                         return true;
                       });
  if (!counted) {
    showMessage(ui, Msg::CannotOpenTempFile, Icon::Stop);
    return false;
  }
  putHeaderInt(header, kCountOffset, records);
  putHeaderInt(header, kDeletedOffset, deleted);
  return rebuildSlotFile(slot, ui, [&](OutFile& out) {
    return out.write(header.data(), header.size()) &&
           forRecordBlocks(slot.file, r, records, [&](const auto& block, int) {
             return out.write(block.data(), block.size());
           });
  });
}

// The arguments of the damage messages (DictionaryDamaged, DamagedDictionaryRewriteQuestion).
std::vector<MessageArg> damageArgs(const DictionarySlot& slot) {
  const DictionaryDamage& d = slot.damage;
  return {slot.fileName, (long long)d.headerCount, (long long)d.records, (long long)d.strayBytes};
}

}  // namespace

void showDictionaryFileMessage(Ui& ui, Msg id, const std::string& name) {
  Icon icon = id == Msg::FileDamaged || id == Msg::WrongFormat || id == Msg::SameFileTwice ||
                      id == Msg::CannotReadFile
                  ? Icon::Stop
                  : Icon::Warning;
  showMessage(ui, id, icon, Buttons::Ok, {name});
}

bool openDictionarySlot(DictionarySlot& slot, OpenMode mode, Ui& ui, std::string_view latinFace) {
  mode = usableMode(slot.fileName, mode);
  const bool opened = isBareName(slot.fileName) && slot.fileName.size() <= kMaxNameLength &&
                      slot.file.open(slot.fileName, mode);
  // The lock state is reported even when the open failed, and then replaces the generic
  // CannotOpenFile message.
  if (reportFileLockState(ui, slot.file, slot.fileName)) return false;
  if (!opened) {
    showDictionaryFileMessage(ui, Msg::CannotOpenFile, slot.fileName);
    return false;
  }
  slot.mode = mode;
  if (std::optional<Msg> id = loadSlotHeader(slot)) {
    slot.file.close();
    showDictionaryFileMessage(ui, *id, slot.fileName);
    return false;
  }
  // Cleared first so that a read-only open never keeps damage from an earlier writable open. The
  // repair runs before the measurement, so an unfinished edit's bytes are not reported as damage.
  slot.damage = {};
  if (mode == OpenMode::ReadWrite) {
    if (repairInterruptedEdit(slot))
      showMessage(ui, Msg::UnfinishedEditRepaired, Icon::Warning, Buttons::Ok, {slot.fileName});
    slot.damage = dictionaryDamage(slot);
    if (slot.file.readFailed()) {
      slot.file.close();
      showDictionaryFileMessage(ui, Msg::CannotReadFile, slot.fileName);
      return false;
    }
    if (slot.damage.any())
      showMessage(ui, Msg::DictionaryDamaged, Icon::Warning, Buttons::Ok, damageArgs(slot));
  }
  if (!ui.fontIsInstalled(latinFace, slot.codePage)) {
    showMessage(ui, Msg::CodePageNotInFont, Icon::Warning, Buttons::Ok,
                {slot.fileName, (long long)slot.codePage, std::string(latinFace),
                 (long long)kDefaultCodePage});
    // Only the display code page falls back; codePage keeps the file's value.
    slot.displayCodePage = kDefaultCodePage;
  }
  return true;
}

void openDictionariesAtStartup(DictionarySlots& slots, OpenMode mode, Ui& ui,
                               std::string_view latinFace) {
  for (int direction = 0; direction < 2; ++direction) {
    for (int pair = 0; pair < kDictionaryPairs; ++pair) {
      DictionarySlot& s = slots.at(direction, pair);
      // Every slot's file is closed, including those not flagged to open.
      s.file.close();
      if (s.open != 1 || s.fileName.empty()) continue;
      auto f = openBareFile(s.fileName, OpenMode::ReadOnly);
      if (!f) {
        showDictionaryFileMessage(ui, Msg::CannotOpenFile, s.fileName);
        continue;
      }
      uint8_t head[5] = {};
      // The format byte is tested on its own before the full check; a wrong one stops this
      // direction's later pairs, which keep their flags but stay closed.
      size_t got = f->readAt(0, head, sizeof head);
      if (got == sizeof head && head[kFormatOffset] != kFormat) {
        showDictionaryFileMessage(ui, Msg::WrongFormat, s.fileName);
        s.open = 0;
        break;  // the rest of this direction stays unopened
      }
      // A damaged header (short, wrong magic, impossible widths) is refused for this slot; a
      // file that cannot be read keeps its flag, as one that cannot be opened.
      HeaderBytes h;
      // Direction -1 accepts either direction here. The probe handle is closed before
      // openDictionarySlot opens the file again by name.
      if (std::optional<Msg> id = readCheckedHeader(*f, -1, h)) {
        showDictionaryFileMessage(ui, *id, s.fileName);
        if (*id != Msg::CannotReadFile) s.open = 0;
        continue;
      }
      f->close();
      openDictionarySlot(s, mode, ui, latinFace);
    }
  }
}

bool rebuildSlotFile(DictionarySlot& slot, Ui& ui, const std::function<bool(OutFile&)>& produce) {
  // The slot's file stays open, and so locked, until the new one is open in its place.
  const ReplaceResult result = replaceFile(slot.fileName, [&](OutFile& out) {
    // A read failure before or during produce makes the writer's result false, so replaceFile does
    // not put the new file in place.
    return !slot.file.readFailed() && produce(out) && !slot.file.readFailed();
  });
  // Captured now, because the reopened handle below replaces slot.file and its failure flag.
  const bool readFailed = slot.file.readFailed();
  // The file is reopened whatever the result, so the slot reflects whichever file is on disk. A
  // header that no longer loads leaves the slot closed, which on success shows CannotOpenFile and
  // returns false.
  if (auto f = openBareFile(slot.fileName, slot.mode)) {
    slot.file = std::move(*f);
    if (loadSlotHeader(slot)) slot.file.close();
  } else {
    slot.file.close();
  }
  if (result != ReplaceResult::Done) {
    if (readFailed)
      showReadFailure(ui, slot.fileName);
    else
      showReplaceFailure(ui, result, slot.fileName);
    return false;
  }
  if (!slot.file.isOpen()) showDictionaryFileMessage(ui, Msg::CannotOpenFile, slot.fileName);
  return slot.file.isOpen();
}

bool readyToChange(DictionarySlot& slot, Ui& ui) {
  if (!slot.writable()) {
    ui.beep();
    return false;
  }
  // An earlier read failure is cleared so that only failures from here on stop this change. The
  // question defaults to No, and damage is cleared only after the rebuild succeeded.
  slot.file.clearReadFailure();
  if (!slot.damage.any()) return true;
  if (showMessage(ui, Msg::DamagedDictionaryRewriteQuestion, Icon::Warning, Buttons::YesNo,
                  damageArgs(slot), Answer::No) != Answer::Yes ||
      !repairDamage(slot, ui))
    return false;
  slot.damage = {};
  return true;
}

}  // namespace selin
