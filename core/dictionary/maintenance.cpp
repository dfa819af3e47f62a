/*
 * Rewrites a dictionary file as a whole: it removes repeated records, sorts, builds the
 * opposite-direction file, appends another file and changes the title. Each operation reads
 * records into one memory block and reshapes it (swapping fields, re-encoding widths,
 * sortRecordBlock, removeRepeatedInBlock). It then hands the header and the block to
 * rebuildSlotFile or replaceFile, which write the replacement. writeRecords derives the header
 * count from the block length and sets the deleted count to 0. Appending takes three calls in
 * order: confirmAppend, chooseAppendFile to fill an AppendChoice, then appendDictionary, which
 * opens and checks the chosen file again.
 */
#include "dictionary/maintenance.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <new>
#include <unordered_map>
#include <vector>

#include "dictionary/lookup.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "resources/strings.h"

namespace selin {

using namespace dict;

namespace {

// Copies the whole of `source` to `out`, with `patch` written over the bytes from `offset`.
bool copyWithPatch(const DataFile& source, OutFile& out, size_t offset,
                   std::span<const uint8_t> patch) {
  // Works in 1 MiB blocks so the file need not fit in memory. Each block gets only the patch bytes
  // that fall inside it, so a patch across a block boundary is split correctly. Example: offset 14
  // and a 40-byte patch at pos 0 put patch[0..39] into block[14..53]. Patch bytes past the end of
  // the file are dropped, and a short read or failed write returns false.
  const int64_t size = source.size();
  std::vector<uint8_t> block(1 << 20);
  for (int64_t pos = 0; pos < size;) {
    size_t want = size_t(std::min<int64_t>(int64_t(block.size()), size - pos));
    if (source.readAt(pos, block.data(), want) != want) return false;
    for (size_t i = 0; i < patch.size(); ++i) {
      int64_t at = int64_t(offset + i) - pos;
      if (at >= 0 && at < int64_t(want)) block[size_t(at)] = patch[i];
    }
    if (!out.write(block.data(), want)) return false;
    pos += int64_t(want);
  }
  return true;
}

void showInformation(Ui& ui, int width, int count, int removed) {
  showMessage(ui, Msg::DictionaryInfo, Icon::Information, Buttons::Ok,
              {(long long)width, (long long)count, (long long)removed});
}

// Reads the live records of an open dictionary file (count from its length) into `data`, each
// written with both fields `width` bytes wide.
bool readLiveRecords(const DataFile& file, int keyWidth, int valueWidth, int width,
                     std::vector<uint8_t>& data) {
  // Both the record size and the count come from the widths and the file length, not from the
  // header count, so a trailing partial record is ignored. Example: header plus 1,030 bytes with
  // widths 20 and 30 gives r = 51 and n = 20.
  const size_t r = size_t(keyWidth + valueWidth + 1);
  const int64_t size = file.size();
  if (size < int64_t(kHeaderSize)) return false;
  const size_t n = size_t((size - int64_t(kHeaderSize)) / int64_t(r));
  const size_t w = size_t(2 * width + 1);
  std::vector<uint8_t> block;
  // At most about 1 MiB is read at a time, and never less than one record; with r = 51 that is
  // 20,560 records per read.
  const size_t perBlock = std::max<size_t>(1, (1u << 20) / r);
  for (size_t i = 0; i < n; i += perBlock) {
    size_t m = std::min(perBlock, n - i);
    block.resize(m * r);
    if (file.readAt(int64_t(kHeaderSize + i * r), block.data(), block.size()) != block.size())
      return false;
    for (size_t j = 0; j < m; ++j) {
      const uint8_t* rec = block.data() + j * r;
      if (rec[r - 1] == kDeletedType) continue;
      WordRecord wr = decodeRecord(rec, keyWidth, valueWidth, 0);
      // Appends to data rather than replacing it, so two files can be gathered into one block one
      // after the other. Each kept record is re-encoded to 2·width+1 bytes.
      size_t at = data.size();
      data.resize(at + w);
      encodeRecord(data.data() + at, wr.key, wr.value, wr.type, width, width);
    }
  }
  return true;
}

}  // namespace

// Compacts in place: a kept record moves down to index kept, which never passes i, so no unread
// record is overwritten. Deleted records are dropped without being counted, and bytes after the
// last whole record are cut by the final resize.
int removeRepeatedInBlock(std::vector<uint8_t>& data, int keyWidth, int valueWidth) {
  const size_t r = size_t(keyWidth + valueWidth + 1);
  const size_t n = data.size() / r;
  // The history holds the last 100 live records, counted by content so each test is one
  // lookup.
  std::deque<std::string> history;
  // A count per content, because one content can occur several times in the window and must stay
  // found until its last copy leaves.
  std::unordered_map<std::string, int> inHistory;
  size_t kept = 0;
  int repeated = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* rec = data.data() + i * r;
    if (rec[r - 1] == kDeletedType) continue;
    WordRecord w = decodeRecord(rec, keyWidth, valueWidth, 0);
    // The NUL separators keep different splits apart: key "ab" with value "c" differs from key "a"
    // with value "bc".
    std::string content = std::move(w.key);
    content += '\0';
    content += w.value;
    content += '\0';
    content += char(w.type);
    if (inHistory.count(content)) {
      ++repeated;
    } else {
      if (kept != i) std::memmove(data.data() + kept * r, rec, r);
      ++kept;
    }
    // Repeated records enter the window too, so copies that each follow the previous one within
    // 100 records are all removed. Example: A, B, A gives 1 and keeps A, B. A copy of A after 100
    // other live records is kept, because A has left the window.
    history.push_front(content);
    ++inHistory[content];
    if (history.size() > 100) {
      auto it = inHistory.find(history.back());
      if (--it->second == 0) inHistory.erase(it);
      history.pop_back();
    }
  }
  data.resize(kept * r);
  return repeated;
}

namespace {

// Replaces the slot's file by its header (counts set, deleted 0) and the records of `data`.
bool writeRecords(DictionarySlot& slot, HeaderBytes header, const std::vector<uint8_t>& data,
                  size_t recordSize, Ui& ui) {
  putHeaderInt(header, kCountOffset, int(data.size() / recordSize));
  putHeaderInt(header, kDeletedOffset, 0);
  return rebuildSlotFile(slot, ui, [&](OutFile& out) {
    return out.write(header.data(), header.size()) &&
           (data.empty() || out.write(data.data(), data.size()));
  });
}

}  // namespace

// Reads records up to the header count in file order, so only repeats within 100 live records of
// each other are found. A failed read of the header or records is reported as CannotOpenTempFile.
std::optional<int> removeRepeatedRecords(DictionarySlot& slot, Ui& ui) {
  if (!readyToChange(slot, ui)) return std::nullopt;
  WaitCursor wait(ui);
  HeaderBytes header{};
  const size_t r = size_t(slot.recordSize());
  std::vector<uint8_t> data;
  try {
    data.resize(size_t(slot.count) * r);
  } catch (const std::bad_alloc&) {
    showMessage(ui, Msg::OutOfMemory, Icon::Stop);
    return std::nullopt;
  }
  if (!readHeader(slot.file, header) ||
      slot.file.readAt(int64_t(kHeaderSize), data.data(), data.size()) != data.size()) {
    showMessage(ui, Msg::CannotOpenTempFile, Icon::Stop);
    return std::nullopt;
  }
  int repeated = removeRepeatedInBlock(data, slot.keyWidth(), slot.valueWidth());
  if (!writeRecords(slot, header, data, r, ui)) return std::nullopt;
  return repeated;
}

// Reads every whole record of the file by its length, then sorts, then removes repeats. After
// sorting, equal records lie in the same run of equal keys, where the window can find them.
// Deleted records go through the sort and are dropped by removeRepeatedInBlock.
bool sortAndRemoveRepeated(DictionarySlot& slot, Ui& ui) {
  if (!readyToChange(slot, ui)) return false;
  WaitCursor wait(ui);
  HeaderBytes header{};
  const size_t r = size_t(slot.recordSize());
  std::vector<uint8_t> data;
  try {
    // Sort and removal in one rebuild: the records read from the file length, deleted ones
    // dropped, sorted, and repeated ones removed from the sorted sequence.
    data.resize(size_t(recordsInFile(slot)) * r);
    if (!readHeader(slot.file, header) ||
        slot.file.readAt(int64_t(kHeaderSize), data.data(), data.size()) != data.size()) {
      showMessage(ui, Msg::CannotOpenTempFile, Icon::Stop);
      return false;
    }
    sortRecordBlock(data, int(r), slot.keyWidth(), slot.direction, slot.order());
  } catch (const std::bad_alloc&) {
    // Not enough memory to sort: the sort's own fallback tells it and compacts the file.
    data.clear();
    data.shrink_to_fit();
    // With a memory limit of 0, any nonempty file takes sortDictionaryFile's out-of-memory path.
    sortDictionaryFile(slot, ui, 0);
    return false;
  }
  int repeated = removeRepeatedInBlock(data, slot.keyWidth(), slot.valueWidth());
  if (!writeRecords(slot, header, data, r, ui)) return false;
  showInformation(ui, slot.latinWidth, slot.count, repeated);
  return true;
}

// Takes the name up to its first dot, or the whole name when it has none. Example: "words.2he"
// into Hebrew gives "words.he2"; "a.b.he2" from Hebrew gives "a.2he".
std::string oppositeFileName(std::string_view name, int direction) {
  std::string base(name.substr(0, std::min(name.find('.'), name.size())));
  return base + (direction == kIntoHebrew ? ".he2" : ".2he");
}

bool buildOppositeDictionary(DictionarySlots& slots, int direction, int pair, Ui& ui) {
  DictionarySlot& source = slots.at(direction, pair);
  if (!source.writable()) {
    ui.beep();
    return false;
  }
  const std::string target = oppositeFileName(source.fileName, direction);
  if (showMessage(ui, Msg::OppositeDictionaryOverwrite, Icon::Stop, Buttons::OkCancel, {target},
                  Answer::Ok, Msg::OppositeDictionaryCaption) != Answer::Ok) {
    ui.beep();
    return false;
  }
  // An into-Hebrew file named like its own opposite would be overwritten by what is read
  // from it.
  if (sameFileName(target, source.fileName)) {
    showMessage(ui, Msg::FileInUse, Icon::Stop, Buttons::Ok, {target});
    return false;
  }
  WaitCursor wait(ui);
  source.file.clearReadFailure();
  HeaderBytes header{};
  if (!readHeader(source.file, header)) {
    showMessage(ui, Msg::CannotOpenTempFile, Icon::Stop);
    return false;
  }
  // The target's records: translation first, then the key, then the type.
  const int kw = source.keyWidth(), vw = source.valueWidth();
  const size_t r = size_t(source.recordSize());
  std::vector<uint8_t> data;
  bool sorted = true;
  try {
    std::vector<uint8_t> rec(r);
    for (int i = 0; i < source.count; ++i) {
      // The count lies within the file: a record that cannot be read is a failed read.
      if (source.file.readAt(int64_t(kHeaderSize + size_t(i) * r), rec.data(), r) != r) {
        showReadFailure(ui, source.fileName);
        return false;
      }
      if (rec[r - 1] == kDeletedType) continue;
      size_t at = data.size();
      data.resize(at + r);
      // Swaps the fields: the vw value bytes go first, the kw key bytes follow, and the type byte
      // stays last. The record size is unchanged and the new key field is vw wide. Example: with
      // kw 20 and vw 30, source bytes 20..49 go to 0..29 and bytes 0..19 go to 30..49.
      std::memcpy(data.data() + at, rec.data() + kw, size_t(vw));
      std::memcpy(data.data() + at + vw, rec.data(), size_t(kw));
      data[at + r - 1] = rec[r - 1];
    }
  } catch (const std::bad_alloc&) {
    showMessage(ui, Msg::SortOutOfMemory, Icon::Stop, Buttons::Ok, {}, Answer::Ok, std::nullopt,
                true);
    return false;
  }
  // A from-Hebrew target is sorted by HebrewOrder and an into-Hebrew target by the source's file
  // order.
  const int targetDirection = 1 - direction;
  try {
    sortRecordBlock(data, int(r), vw, targetDirection,
                    targetDirection == kFromHebrew ? HebrewOrder : source.fileOrder);
  } catch (const std::bad_alloc&) {
    showMessage(ui, Msg::SortOutOfMemory, Icon::Stop, Buttons::Ok, {}, Answer::Ok, std::nullopt,
                true);
    // After this message the file is still written, unsorted, and the function returns false even
    // though the target was replaced.
    sorted = false;
  }
  header[kDirectionOffset] = uint8_t(targetDirection);
  std::string date = todayDate();
  std::memcpy(header.data() + kDateOffset, date.data(), kDateSize);
  // Zeroes the last title byte so the copied title stays terminated; the rest of the source header
  // is kept.
  header[kTitleOffset + kTitleSize - 1] = 0;
  header[kAlwaysOneOffset] = 1;
  const int count = int(data.size() / r);
  putHeaderInt(header, kCountOffset, count);
  putHeaderInt(header, kDeletedOffset, 0);

  // Every slot that holds the target is closed for the time of the rebuild and reloaded after.
  std::vector<DictionarySlot*> holders;
  for (DictionarySlot& s : slots.slot)
    if (&s != &source && !s.fileName.empty() && sameFileName(s.fileName, target) &&
        s.file.isOpen()) {
      s.file.close();
      holders.push_back(&s);
    }
  ReplaceResult result = replaceFile(target, [&](OutFile& out) {
    return out.write(header.data(), header.size()) &&
           (data.empty() || out.write(data.data(), data.size()));
  });
  // Each closed holder is reopened whether or not the replace succeeded; one that stays closed
  // gets a CannotOpenFile warning.
  for (DictionarySlot* s : holders) {
    if (auto f = openBareFile(s->fileName, s->mode)) {
      s->file = std::move(*f);
      if (loadSlotHeader(*s)) s->file.close();
    }
    if (!s->file.isOpen())
      showMessage(ui, Msg::CannotOpenFile, Icon::Warning, Buttons::Ok, {s->fileName});
  }
  if (result != ReplaceResult::Done) {
    showReplaceFailure(ui, result, target);
    return false;
  }
  return sorted;
}

bool confirmAppend(const DictionarySlot& slot, Ui& ui) {
  if (!slot.writable()) {
    ui.beep();
    return false;
  }
  if (showMessage(ui, Msg::AppendFileOverwrite, Icon::Stop, Buttons::OkCancel, {slot.fileName},
                  Answer::Ok, Msg::AppendFileCaption) != Answer::Ok) {
    ui.beep();
    return false;
  }
  return true;
}

FileChoice appendFileChoice() {
  FileChoice c;
  c.filters.push_back({std::string(stringText(Msg::AppendFilterName)),
                       std::string(stringText(Msg::AppendFilterPattern))});
  return c;
}

// Refuses any file a slot already uses, the current dictionary included. The file must be a bare
// name that opens read-only, and its header is checked against the given direction. A direction
// mismatch is a warning; other header faults are a stop.
bool chooseAppendFile(AppendChoice& choice, const DictionarySlots& slots, int direction, int pair,
                      const std::string& chosenPath, Ui& ui) {
  const std::string name(baseName(chosenPath));
  for (const DictionarySlot& s : slots.slot)
    if (!s.fileName.empty() && sameFileName(s.fileName, name)) {
      showMessage(ui, Msg::AppendFileInUse, Icon::Warning);
      return false;
    }
  DataFile f;
  if (!isBareName(name) || !f.open(name, OpenMode::ReadOnly)) {
    showMessage(ui, Msg::CannotOpenFile, Icon::Warning, Buttons::Ok, {name});
    return false;
  }
  HeaderBytes h;
  if (std::optional<Msg> id = readCheckedHeader(f, direction, h)) {
    showMessage(ui, *id, *id == Msg::WrongDirection ? Icon::Warning : Icon::Stop, Buttons::Ok,
                {name});
    return false;
  }
  const int width = h[kLatinWidthOffset];
  const int current = slots.at(direction, pair).latinWidth;
  if (width != current)
    showMessage(ui, Msg::AppendWidthsDiffer, Icon::Information, Buttons::Ok,
                {(long long)current, (long long)width});
  choice.name = name;
  choice.width = width;
  return true;
}

// Opens and checks the chosen file again rather than relying on the choice. The result width is
// the larger Latin width when largerWidth is set, else the current one. Example: current 20 and
// other 30 give r = 61 with largerWidth, r = 41 without.
bool appendDictionary(DictionarySlot& slot, const AppendChoice& choice, bool largerWidth,
                      bool removeRepeated, Ui& ui) {
  if (choice.name.empty()) {
    ui.beep();
    return false;
  }
  if (!readyToChange(slot, ui)) return false;
  WaitCursor wait(ui);
  HeaderBytes header{}, otherHeader;
  if (!readHeader(slot.file, header)) {
    showMessage(ui, Msg::CannotOpenTempFile, Icon::Stop);
    return false;
  }
  DataFile other;
  if (!isBareName(choice.name) || !other.open(choice.name, OpenMode::ReadOnly)) {
    showMessage(ui, Msg::CannotOpenFile, Icon::Warning, Buttons::Ok, {choice.name});
    return false;
  }
  if (std::optional<Msg> id = readCheckedHeader(other, slot.direction, otherHeader)) {
    showMessage(ui, *id, *id == Msg::WrongDirection ? Icon::Warning : Icon::Stop, Buttons::Ok,
                {choice.name});
    return false;
  }
  const int otherLatin = otherHeader[kLatinWidthOffset],
            otherHebrew = otherHeader[kHebrewWidthOffset];
  const int current = slot.latinWidth;
  const int width = largerWidth ? std::max(current, int(otherLatin)) : current;
  const size_t r = size_t(2 * width + 1);

  std::vector<uint8_t> data;
  try {
    bool ok = readLiveRecords(slot.file, slot.keyWidth(), slot.valueWidth(), width, data);
    // The other file's key is its Latin field into Hebrew and its Hebrew field from Hebrew, read
    // with its own header widths.
    int otherKey = slot.direction == kIntoHebrew ? otherLatin : otherHebrew;
    int otherValue = slot.direction == kIntoHebrew ? otherHebrew : otherLatin;
    ok = ok && readLiveRecords(other, otherKey, otherValue, width, data);
    if (!ok) {
      showMessage(ui, Msg::CannotOpenTempFile, Icon::Stop);
      return false;
    }
  } catch (const std::bad_alloc&) {
    showMessage(ui, Msg::SortOutOfMemory, Icon::Stop, Buttons::Ok, {}, Answer::Ok, std::nullopt,
                true);
    return false;
  }
  // If the sort fails, the message is shown and the block is still written, unsorted.
  try {
    sortRecordBlock(data, int(r), width, slot.direction, slot.order());
  } catch (const std::bad_alloc&) {
    showMessage(ui, Msg::SortOutOfMemory, Icon::Stop, Buttons::Ok, {}, Answer::Ok, std::nullopt,
                true);
  }
  int removed = removeRepeated ? removeRepeatedInBlock(data, width, width) : 0;
  // Both header widths become width, since every field was re-encoded to it.
  header[kLatinWidthOffset] = uint8_t(width);
  header[kHebrewWidthOffset] = uint8_t(width);
  header[kAlwaysOneOffset] = 1;
  if (!writeRecords(slot, header, data, r, ui)) return false;
  showInformation(ui, width, slot.count, removed);
  return true;
}

std::array<uint8_t, kTitleSize> changedTitleField(std::string_view title) {
  return titleField(title, ' ');
}

// Needs a readable file at least one header long, then copies it whole with the title bytes
// replaced at kTitleOffset.
bool rewriteFileTitle(const std::string& fileName, std::string_view title) {
  DataFile source;
  if (!source.open(fileName, OpenMode::ReadOnly) || source.size() < int64_t(kHeaderSize))
    return false;
  auto field = changedTitleField(title);
  return replaceFile(fileName, [&](OutFile& out) {
           return copyWithPatch(source, out, kTitleOffset, field);
         }) == ReplaceResult::Done;
}

bool changeDictionaryTitle(DictionarySlot& slot, std::string_view title, Ui& ui) {
  if (!slot.writable()) {
    ui.beep();
    return false;
  }
  slot.file.clearReadFailure();
  auto field = changedTitleField(title);
  return rebuildSlotFile(
      slot, ui, [&](OutFile& out) { return copyWithPatch(slot.file, out, kTitleOffset, field); });
}

}  // namespace selin
