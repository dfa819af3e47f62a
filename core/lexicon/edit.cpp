#include "lexicon/edit.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "text/collation.h"
#include "lexicon/search.h"
#include "platform/bytes.h"
#include "text/codepage.h"
#include "text/hebrew.h"

namespace selin {
namespace {

constexpr size_t kCopyPiece = 32768;
// Keys are sorted by at most this many of their first bytes.
constexpr int kSortKeyBytes = 29;

bool isMark(char c) { return c == '#' || c == '{' || c == '}'; }

std::string format08(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08d", value);
  return buf;
}

bool reopen(LexiconSlot& slot) {
  const bool opened =
      slot.file.open(slot.fileName, slot.readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite);
  slot.dropCache();
  slot.fileSize = slot.file.size();
  return opened;
}

// The current header with new counts; nothing, and the read failure shown, when the header
// cannot be read.
std::optional<std::string> headerWith(LexiconSlot& slot, Ui& ui, int recordCount,
                                      int deletedCount) {
  std::string h(lex::kHeaderSize, '\0');
  if (readLexiconBytes(slot, 0, h.data(), h.size()) != h.size()) {
    showReadFailure(ui, slot.fileName);
    return std::nullopt;
  }
  auto* p = reinterpret_cast<uint8_t*>(h.data());
  storeLe32(p + lex::kRecordCountOffset, uint32_t(recordCount));
  storeLe32(p + lex::kDeletedCountOffset, uint32_t(deletedCount));
  return h;
}

bool copyRaw(LexiconSlot& slot, OutFile& out, int64_t from, int64_t to) {
  std::string buf;
  while (from < to) {
    const size_t n = size_t(std::min<int64_t>(to - from, int64_t(kCopyPiece)));
    buf.resize(n);
    if (readLexiconBytes(slot, from, buf.data(), n) != n) return false;
    if (!out.write(buf)) return false;
    from += int64_t(n);
  }
  return true;
}

// Copies the bytes [from, to) of the file, a record boundary each: as they stand when every byte
// after the header is a record's, else only the well-formed records among them (a damaged file,
// whose rewrite the person agreed to, loses what cannot be read rather than keeping some of it).
bool copyRecords(LexiconSlot& slot, OutFile& out, int64_t from, int64_t to) {
  if (slot.unreadableBytes == 0) return copyRaw(slot, out, from, to);
  LexiconRecordSpan span;
  while (scanLexiconRecord(slot, from, span) && span.offset + span.length <= to) {
    if (!copyRaw(slot, out, span.offset, span.offset + span.length)) return false;
    from = span.offset + span.length;
  }
  return true;
}

// The whole record with its number field replaced.
bool readRenumbered(LexiconSlot& slot, const LexiconRecordSpan& span, int number,
                    std::string& bytes) {
  bytes.resize(size_t(span.length));
  if (readLexiconBytes(slot, span.offset, bytes.data(), bytes.size()) != bytes.size()) return false;
  if (!lexiconNumberFits(number)) return false;
  const std::string n = format08(number);
  std::memcpy(bytes.data() + lex::kNumberOffset, n.data(), 8);
  return true;
}

// Every well-formed record from `from` on, deleted ones included.
std::vector<LexiconRecordSpan> spansFrom(LexiconSlot& slot, int64_t from) {
  std::vector<LexiconRecordSpan> spans;
  LexiconRecordSpan span;
  while (scanLexiconRecord(slot, from, span)) {
    spans.push_back(span);
    from = span.offset + span.length;
  }
  return spans;
}

// Writes the records of `spans` renumbered from `first` on.
bool copyRenumbered(LexiconSlot& slot, OutFile& out, const std::vector<LexiconRecordSpan>& spans,
                    int first) {
  std::string bytes;
  for (const LexiconRecordSpan& span : spans) {
    if (!readRenumbered(slot, span, first++, bytes) || !out.write(bytes)) return false;
  }
  return true;
}

// Rewrites the lexicon through a temporary file and reopens it. On failure says why; the file
// is then as it was. A rewrite writes records only, so the new file has no unreadable bytes.
bool rewrite(LexiconSlot& slot, Ui& ui, const std::function<bool(OutFile&)>& produce) {
  // A read that failed, before or while the new content is produced, would have cut what was
  // read short: nothing is written from it.
  const ReplaceResult result = replaceFile(slot.fileName, [&](OutFile& out) {
    return !slot.file.readFailed() && produce(out) && !slot.file.readFailed();
  });
  if (result != ReplaceResult::Done) {
    slot.dropCache();
    if (slot.file.readFailed())
      showReadFailure(ui, slot.fileName);
    else
      showReplaceFailure(ui, result, slot.fileName);
    return false;
  }
  if (!reopen(slot)) {
    // The new content is in place, but the slot cannot go on without its file.
    closeLexiconSlot(slot);
    showMessage(ui, Msg::CannotOpenFile, Icon::Warning, Buttons::Ok,
                {std::string(baseName(slot.fileName))});
    return false;
  }
  slot.unreadableBytes = 0;
  return true;
}

// True when record numbers `first`..`last` fit the record's number field; else says so.
bool numbersFit(Ui& ui, const LexiconSlot& slot, int64_t first, int64_t last) {
  if (lexiconNumberFits(first) && lexiconNumberFits(last)) return true;
  const int64_t wrong = lexiconNumberFits(first) ? last : first;
  showMessage(ui, Msg::LexiconNumberOutOfRange, Icon::Stop, Buttons::Ok,
              {std::string(baseName(slot.fileName)), (long long)wrong});
  return false;
}

bool headwordUsable(Ui& ui, std::string_view key) {
  const int check = checkHebrewWord(key);
  if (check == 3 || key.find('#') != std::string_view::npos) {
    showMessage(ui, Msg::BadWord, Icon::Warning, Buttons::Ok, {}, Answer::Ok, std::nullopt, true);
    return false;
  }
  if (check == 2 || check == 1) {
    const Answer a = showMessage(ui, check == 2 ? Msg::LeadingVowel : Msg::DoubledVowel, Icon::Stop,
                                 Buttons::YesNo, {}, Answer::No, Msg::SuspectWordCaption, true);
    return a == Answer::Yes;
  }
  return true;
}

std::string keyOf(const LexiconSlot& slot, std::string_view headword) {
  std::string_view k = headword.substr(0, size_t(std::max(slot.keyWidth, 0)));
  if (size_t nul = k.find('\0'); nul != std::string_view::npos) k = k.substr(0, nul);
  return std::string(k);
}

// Checks the record text and splits it into `record`; RecordTextTooLong when it is longer than a
// record can hold, UnpairedMarks when the marks do not pair, ItemTooWideForField when an item is
// longer than its field (it would be cut).
bool takeEditorText(LexiconSlot& slot, Ui& ui, std::string_view editorText, LexiconRecord& record) {
  if (editorText.size() > kMaxEditorText) {
    showMessage(ui, Msg::RecordTextTooLong, Icon::Warning, Buttons::Ok,
                {(long long)kMaxEditorText});
    return false;
  }
  const std::string_view text = editorText;
  if (!checkLexiconEditorText(text)) {
    showMessage(ui, Msg::UnpairedMarks, Icon::Warning, Buttons::Ok, {}, Answer::Ok, std::nullopt,
                true);
    return false;
  }
  splitLexiconEditorText(text, slot.itemCount, record, text.size());
  for (int i = 0; i < slot.itemCount; ++i) {
    const LexiconHeaderItem& field = slot.items[size_t(i)];
    if (record.items[size_t(i)].size() > size_t(std::max(field.width, 0))) {
      showMessage(
          ui, Msg::ItemTooWideForField, Icon::Warning, Buttons::Ok,
          {(long long)(i + 1), latinToUtf8(field.label, slot.codePage), (long long)field.width});
      return false;
    }
  }
  return true;
}

// A usable, writable file; a beep otherwise.
bool writable(LexiconSlot& slot, Ui& ui) {
  if (slot.usable() && !slot.readOnly) {
    // Reads that fail from here on make the edit stop before it writes (rewrite).
    slot.file.clearReadFailure();
    return true;
  }
  ui.beep();
  return false;
}

// A rewrite of a damaged file keeps only the records that can be read, so it needs the person's
// Yes first; asked once the change itself has passed its checks.
bool agreedToRewrite(LexiconSlot& slot, Ui& ui) {
  return slot.unreadableBytes == 0 ||
         showMessage(ui, Msg::DamagedRewriteQuestion, Icon::Warning, Buttons::YesNo,
                     {slot.fileName, (long long)slot.unreadableBytes}, Answer::No) == Answer::Yes;
}

// A writable file and the record that starts at `offset` read into `old`; a beep otherwise.
bool writableRecordAt(LexiconSlot& slot, Ui& ui, int64_t offset, LexiconRecord& old) {
  if (!writable(slot, ui)) return false;
  old.offset = offset;
  if (!readLexiconRecord(slot, old, ReadDirection::Forward, false) || old.offset != offset) {
    ui.beep();
    return false;
  }
  return true;
}

}  // namespace

bool checkLexiconEditorText(std::string_view text) {
  bool inField = false, inRun = false;
  for (char c : text) {
    if (c == '#') {
      if (inRun) return false;
      inField = !inField;
    } else if (c == '{') {
      if (!inField || inRun) return false;
      inRun = true;
    } else if (c == '}') {
      if (!inField || !inRun) return false;
      inRun = false;
    }
  }
  return !inField;
}

void splitLexiconEditorText(std::string_view text, int itemCount, LexiconRecord& record,
                            size_t itemCap) {
  for (auto& item : record.items) item.clear();
  record.comment.clear();
  size_t pos = 0;
  auto nextField = [&](size_t cap, std::string& into) {
    const size_t open = text.find('#', pos);
    if (open == std::string_view::npos) {
      pos = text.size();
      return false;
    }
    size_t close = text.find('#', open + 1);
    if (close == std::string_view::npos) close = text.size();
    into.assign(text.substr(open + 1, std::min(close - open - 1, cap)));
    pos = std::min(close + 1, text.size());
    return true;
  };
  for (int i = 0; i < itemCount && i < lex::kMaxItems; ++i)
    if (!nextField(itemCap, record.items[size_t(i)])) return;
  nextField(lex::kMaxComment, record.comment);
}

EditorRun findEditorRun(std::string_view text, size_t caret) {
  EditorRun run;
  caret = std::min(caret, text.size());
  size_t left = caret;
  while (left > 0 && !isMark(text[left - 1])) --left;
  if (left == 0 || text[left - 1] != '{') return run;
  size_t right = caret;
  const size_t limit = std::min(text.size(), kMaxEditorText);
  while (right < limit && !isMark(text[right])) ++right;
  if (right < limit && text[right] == '}') run = EditorRun{true, left, right};
  return run;
}

bool applyEditorRunChange(std::string& text, size_t& caret, bool autoFinal, bool deleting) {
  const EditorRun run = findEditorRun(text, caret);
  if (!run.inside) return false;
  std::string interior = text.substr(run.start, run.end - run.start);
  applyFinalLetters(interior, autoFinal, false);
  text.replace(run.start, run.end - run.start, interior);
  if (!deleting && caret > run.start) --caret;
  return true;
}

bool toggleEditorRunFinal(std::string& text, size_t caret) {
  const EditorRun run = findEditorRun(text, caret);
  if (!run.inside) return false;
  std::string interior = text.substr(run.start, run.end - run.start);
  applyFinalLetters(interior, false, true);
  text.replace(run.start, run.end - run.start, interior);
  return true;
}

void insertEditorRun(std::string& text, size_t& caret) {
  caret = std::min(caret, text.size());
  text.insert(caret, "{}");
  ++caret;
}

std::vector<EditorFormatSpan> lexiconEditorFormats(std::string_view text) {
  std::vector<EditorFormatSpan> spans;
  auto add = [&](size_t from, size_t to, EditorFormat f) {
    if (to > from) spans.push_back(EditorFormatSpan{from, to - from, f});
  };
  bool inField = false;
  size_t segment = 0;                    // first byte after the last "#" or "}"
  size_t open = std::string_view::npos;  // position of an unclosed "{"
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const char c = end ? '#' : text[i];
    if (c == '#') {
      if (inField && open != std::string_view::npos) add(open + 1, i, EditorFormat::Latin);
      if (end) break;
      inField = !inField;
      open = std::string_view::npos;
      segment = i + 1;
    } else if (!inField) {
      continue;
    } else if (c == '{') {
      if (open != std::string_view::npos) add(open + 1, i, EditorFormat::Latin);
      open = i;
    } else if (c == '}') {
      if (open != std::string_view::npos)
        add(open + 1, i, EditorFormat::Hebrew);
      else
        add(segment, i, EditorFormat::Latin);
      open = std::string_view::npos;
      segment = i + 1;
    }
  }
  return spans;
}

LexiconEditResult lexiconAddRecord(LexiconSlot& slot, Ui& ui, std::string_view headword,
                                   std::string_view editorText, int* number) {
  if (!writable(slot, ui)) return LexiconEditResult::NotUsable;
  LexiconRecord record;
  if (!takeEditorText(slot, ui, editorText, record)) return LexiconEditResult::Refused;
  record.key = keyOf(slot, headword);
  if (!headwordUsable(ui, record.key)) return LexiconEditResult::Refused;
  WaitCursor wait(ui);

  // The place: before the first record whose key is not below the new one, else after the
  // last record of the file.
  LexiconPlace place;
  int64_t insertAt = 0;
  if (findLexiconPlace(slot, record.key, place) && place.found) {
    insertAt = place.offset;
    record.number = place.number;
  } else {
    LexiconRecord last;
    last.offset = slot.fileSize;
    int64_t from = lex::kHeaderSize;
    if (readLexiconRecord(slot, last, ReadDirection::Backward, false)) from = last.offset;
    insertAt = lex::kHeaderSize;
    int lastNumber = 0;
    for (const LexiconRecordSpan& s : spansFrom(slot, from)) {
      insertAt = s.offset + s.length;
      lastNumber = s.number;
    }
    record.number = std::max(lastNumber, 0) + 1;
  }

  const std::vector<LexiconRecordSpan> following = spansFrom(slot, insertAt);
  const int64_t newCount = int64_t(record.number) + int64_t(following.size());
  if (!numbersFit(ui, slot, record.number, newCount) || !agreedToRewrite(slot, ui))
    return LexiconEditResult::Refused;
  record.offset = insertAt;
  const std::optional<std::string> header = headerWith(slot, ui, int(newCount), slot.deletedCount);
  if (!header) return LexiconEditResult::Failed;
  const std::string bytes = *encodeLexiconRecord(slot, record);
  const bool ok = rewrite(slot, ui, [&](OutFile& out) {
    return out.write(*header) && copyRecords(slot, out, lex::kHeaderSize, insertAt) &&
           out.write(bytes) && copyRenumbered(slot, out, following, record.number + 1);
  });
  if (!ok) return LexiconEditResult::Failed;
  slot.recordCount = int(newCount);
  if (number) *number = record.number;
  return LexiconEditResult::Done;
}

LexiconEditResult lexiconEditRecord(LexiconSlot& slot, Ui& ui, int64_t offset,
                                    std::string_view headword, std::string_view editorText) {
  LexiconRecord old;
  if (!writableRecordAt(slot, ui, offset, old)) return LexiconEditResult::NotUsable;
  LexiconRecord record;
  if (!takeEditorText(slot, ui, editorText, record)) return LexiconEditResult::Refused;
  record.key = keyOf(slot, headword);
  if (record.key.empty() || record.key.find('#') != std::string::npos) {
    showMessage(ui, Msg::BadWord, Icon::Warning, Buttons::Ok, {}, Answer::Ok, std::nullopt, true);
    return LexiconEditResult::Refused;
  }
  WaitCursor wait(ui);
  record.number = old.number;
  record.offset = offset;
  if (!numbersFit(ui, slot, record.number, record.number) || !agreedToRewrite(slot, ui))
    return LexiconEditResult::Refused;
  const std::optional<std::string> header =
      headerWith(slot, ui, slot.recordCount, slot.deletedCount);
  if (!header) return LexiconEditResult::Failed;
  const std::string bytes = *encodeLexiconRecord(slot, record);
  const int64_t rest = old.offset + old.length, size = slot.fileSize;
  const bool ok = rewrite(slot, ui, [&](OutFile& out) {
    return out.write(*header) && copyRecords(slot, out, lex::kHeaderSize, offset) &&
           out.write(bytes) && copyRecords(slot, out, rest, size);
  });
  return ok ? LexiconEditResult::Done : LexiconEditResult::Failed;
}

LexiconEditResult lexiconDeleteRecord(LexiconSlot& slot, Ui& ui, int64_t offset,
                                      std::string_view headword) {
  LexiconRecord old;
  if (!writableRecordAt(slot, ui, offset, old)) return LexiconEditResult::NotUsable;
  if (keyOf(slot, headword).empty()) {
    showMessage(ui, Msg::BadWord, Icon::Warning, Buttons::Ok, {}, Answer::Ok, std::nullopt, true);
    return LexiconEditResult::Refused;
  }
  if (!agreedToRewrite(slot, ui)) return LexiconEditResult::Refused;
  WaitCursor wait(ui);
  const std::vector<LexiconRecordSpan> following = spansFrom(slot, old.offset + old.length);
  const int newCount = old.number - 1 + int(following.size());
  const std::optional<std::string> header = headerWith(slot, ui, newCount, slot.deletedCount);
  if (!header) return LexiconEditResult::Failed;
  const bool ok = rewrite(slot, ui, [&](OutFile& out) {
    return out.write(*header) && copyRecords(slot, out, lex::kHeaderSize, offset) &&
           copyRenumbered(slot, out, following, old.number);
  });
  if (!ok) return LexiconEditResult::Failed;
  slot.recordCount = newCount;
  return LexiconEditResult::Done;
}

LexiconEditResult lexiconSort(LexiconSlot& slot, Ui& ui) {
  if (!writable(slot, ui)) return LexiconEditResult::NotUsable;
  if (!agreedToRewrite(slot, ui)) return LexiconEditResult::Refused;
  WaitCursor wait(ui);

  // The live records only, sorted by the first min(keyWidth, 29) key bytes in reading order
  // (equal keys keep their file order), numbered from 1, written in one rewrite.
  struct Entry {
    LexiconRecordSpan span;
    std::string sortKey;
  };
  const CompiledSortTable table = compileSortTable(HebrewOrder);
  const size_t keyBytes = size_t(std::min(slot.keyWidth, kSortKeyBytes));
  std::vector<Entry> entries;
  for (const LexiconRecordSpan& s : spansFrom(slot, lex::kHeaderSize)) {
    if (s.deleted()) continue;
    LexiconRecord r;
    r.offset = s.offset;
    readLexiconRecord(slot, r, ReadDirection::Forward, false);
    entries.push_back(
        Entry{s, sortKey(reversed(std::string_view(r.key).substr(0, keyBytes)), table)});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.sortKey < b.sortKey; });
  const int count = int(entries.size());
  const std::optional<std::string> header = headerWith(slot, ui, count, 0);
  if (!header) return LexiconEditResult::Failed;
  const bool ok = rewrite(slot, ui, [&](OutFile& out) {
    if (!out.write(*header)) return false;
    std::string bytes;
    int number = 1;
    for (const Entry& e : entries)
      if (!readRenumbered(slot, e.span, number++, bytes) || !out.write(bytes)) return false;
    return true;
  });
  if (!ok) return LexiconEditResult::Failed;
  slot.recordCount = count;
  slot.deletedCount = 0;
  return LexiconEditResult::Done;
}

}  // namespace selin
