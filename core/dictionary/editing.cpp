#include "dictionary/editing.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "dictionary/lookup.h"
#include "platform/bytes.h"
#include "text/ascii.h"
#include "text/hebrew.h"

namespace selin {

using namespace dict;

WordInput inputFromRow(const WordListRow& row) { return {row.key, row.value, row.type}; }

bool confirmHebrewWord(Ui& ui, std::string_view visual) {
  int check = checkHebrewWord(visual);
  if (check != 1 && check != 2) return true;
  Answer a =
      showMessage(ui, check == 1 ? Msg::DoubledVowel : Msg::LeadingVowel, Icon::Stop,
                  Buttons::YesNo, {}, Answer::No, Msg::SuspectWordCaption, /*beepFirst=*/true);
  return a == Answer::Yes;
}

int findInsertPosition(const DictionarySlot& slot, std::string_view storedKey) {
  return findFirstNotBefore(slot, storedKey);
}

namespace {

constexpr size_t kFieldChars = 99;

// The record a change or deletion starts from: a live record of the writable slot. Refused
// with a beep otherwise, and with CannotReadFile when it cannot be read.
std::optional<WordRecord> liveRecord(DictionarySlot& slot, int index, Ui& ui) {
  if (slot.writable() && index >= 0 && index < slot.count) {
    slot.file.clearReadFailure();
    auto rec = readWordRecord(slot, index);
    if (rec && rec->type != kDeletedType) return rec;
    if (slot.file.readFailed()) {
      showReadFailure(ui, slot.fileName);
      return std::nullopt;
    }
  }
  ui.beep();
  return std::nullopt;
}

// Steps common to add and change: the Hebrew check, the type, the empty-word check. Fills the
// record bytes as they will be stored.
EditResult prepare(const DictionarySlot& slot, const WordInput& input, std::vector<uint8_t>& rec,
                   std::string& storedKey, Ui& ui) {
  std::string key = input.key.substr(0, std::min(input.key.size(), kFieldChars));
  std::string value = input.value.substr(0, std::min(input.value.size(), kFieldChars));
  if (size_t nul = key.find('\0'); nul != std::string::npos) key.resize(nul);
  if (size_t nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
  if (!confirmHebrewWord(ui, slot.direction == kIntoHebrew ? value : key)) return EditResult::Stay;
  uint8_t type = input.type < 0x20 ? 0 : input.type;
  if (!hasVisibleByte(key) || !hasVisibleByte(value)) {
    showMessage(ui, Msg::BadWord, Icon::Warning, Buttons::Ok, {}, Answer::Ok, std::nullopt,
                /*beepFirst=*/true);
    return EditResult::Stay;
  }
  rec.assign(size_t(slot.recordSize()), 0);
  encodeRecord(rec.data(), key, value, type, slot.keyWidth(), slot.valueWidth());
  // The place is found for the key as the field keeps it: a key longer than the field is cut,
  // and the cut key decides where it belongs.
  storedKey = decodeRecord(rec.data(), slot.keyWidth(), slot.valueWidth(), 0).key;
  return EditResult::Done;
}

bool writeInt(DictionarySlot& slot, size_t offset, int32_t value) {
  uint8_t b[4];
  storeLe32(b, uint32_t(value));
  return slot.file.writeAt(int64_t(offset), b, 4);
}

int64_t endOfRecords(const DictionarySlot& slot) {
  return int64_t(kHeaderSize) + int64_t(slot.count) * slot.recordSize();
}

// Stores record `rec` at position p; with markDeleted >= 0 that record is marked deleted in
// the same step (by a rebuild, so that both happen at once).
bool storeRecord(DictionarySlot& slot, const std::vector<uint8_t>& rec, int p, int markDeleted,
                 Ui& ui) {
  // The place was found by reading records: after a failed read it may be the wrong one.
  if (slot.file.readFailed()) {
    showReadFailure(ui, slot.fileName);
    return false;
  }
  const int n = slot.count;
  const size_t r = size_t(slot.recordSize());
  if (p >= n && markDeleted < 0) {
    // Added at the end, in place: the record, then the count that takes it in. Until the
    // count is written the record lies beyond the dictionary, where readers do not look and
    // the next opening for writing cuts it off (repairInterruptedEdit).
    const int64_t end = endOfRecords(slot);
    const bool ok = slot.file.writeAt(end, rec.data(), r) && slot.file.sync() &&
                    writeInt(slot, kCountOffset, n + 1) && slot.file.sync();
    if (!ok) {
      // Taken back as far as the file lets; what is left the next opening for writing repairs.
      (void)(writeInt(slot, kCountOffset, n) && slot.file.truncate(end));
      showMessage(ui, Msg::WriteFailed, Icon::Stop, Buttons::Ok, {slot.fileName});
      return false;
    }
    slot.count = n + 1;
    return true;
  }
  HeaderBytes header{};
  if (!readHeader(slot.file, header)) {
    showMessage(ui, Msg::CannotOpenTempFile, Icon::Stop);
    return false;
  }
  putHeaderInt(header, kCountOffset, n + 1);
  putHeaderInt(header, kDeletedOffset, slot.deleted + (markDeleted >= 0 ? 1 : 0));
  // Copies records [from, to) in blocks.
  auto copy = [&](OutFile& out, int from, int to) {
    std::vector<uint8_t> block;
    const int perBlock = int(std::max<size_t>(1, (1u << 20) / r));
    for (int i = from; i < to; i += perBlock) {
      int m = std::min(perBlock, to - i);
      block.resize(size_t(m) * r);
      if (slot.file.readAt(int64_t(kHeaderSize + size_t(i) * r), block.data(), block.size()) !=
          block.size())
        return false;
      if (markDeleted >= i && markDeleted < i + m)
        block[size_t(markDeleted - i + 1) * r - 1] = kDeletedType;
      if (!out.write(block.data(), block.size())) return false;
    }
    return true;
  };
  return rebuildSlotFile(slot, ui, [&](OutFile& out) {
    return out.write(header.data(), header.size()) && copy(out, 0, p) && out.write(rec.data(), r) &&
           copy(out, p, n);
  });
}

EditResult store(WordList& list, DictionarySlot& slot, const WordInput& input, int markDeleted,
                 Ui& ui) {
  std::vector<uint8_t> rec;
  std::string storedKey;
  if (EditResult r = prepare(slot, input, rec, storedKey, ui); r != EditResult::Done) return r;
  WaitCursor wait(ui);
  int p = findInsertPosition(slot, storedKey);
  if (!storeRecord(slot, rec, p, markDeleted, ui)) return EditResult::Failed;
  lookupWord(list, slot, storedKey, ui);
  return EditResult::Done;
}

}  // namespace

EditResult addWord(WordList& list, DictionarySlot& slot, const WordInput& input, Ui& ui) {
  if (!readyToChange(slot, ui)) return EditResult::Refused;
  return store(list, slot, input, -1, ui);
}

EditResult changeWord(WordList& list, DictionarySlot& slot, int current, const WordInput& input,
                      Ui& ui) {
  if (!liveRecord(slot, current, ui))
    return slot.file.readFailed() ? EditResult::Failed : EditResult::Refused;
  if (!readyToChange(slot, ui)) return EditResult::Refused;
  return store(list, slot, input, current, ui);
}

EditResult deleteWord(WordList& list, DictionarySlot& slot, int current, Ui& ui) {
  const auto rec = liveRecord(slot, current, ui);
  if (!rec) return slot.file.readFailed() ? EditResult::Failed : EditResult::Refused;
  if (!readyToChange(slot, ui)) return EditResult::Refused;
  const int64_t typeOffset =
      int64_t(kHeaderSize + size_t(current + 1) * size_t(slot.recordSize()) - 1);
  const uint8_t one = kDeletedType, zero = 0;
  // The mark and the deleted count are two writes. A byte past the last record says that an
  // edit is under way while they are made: a file left so is put right by the next opening
  // for writing, which counts the marks again (repairInterruptedEdit).
  const int64_t end = endOfRecords(slot);
  const bool ok = slot.file.writeAt(end, &zero, 1) && slot.file.sync() &&
                  slot.file.writeAt(typeOffset, &one, 1) &&
                  writeInt(slot, kDeletedOffset, slot.deleted + 1) && slot.file.sync() &&
                  slot.file.truncate(end) && slot.file.sync();
  if (!ok) {
    // Take everything back so the file stays as it was; what an undo cannot write the next
    // opening for writing repairs.
    (void)(slot.file.writeAt(typeOffset, &rec->type, 1) &&
           writeInt(slot, kDeletedOffset, slot.deleted) && slot.file.truncate(end));
    showMessage(ui, Msg::WriteFailed, Icon::Stop, Buttons::Ok, {slot.fileName});
    return EditResult::Failed;
  }
  ++slot.deleted;
  lookupWord(list, slot, rec->key, ui);
  return EditResult::Done;
}

}  // namespace selin
