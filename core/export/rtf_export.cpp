/*
 * Builds RTF documents from dictionary and lexicon records and writes them through
 * writeExportFile's temporary file. Each export entry point first reads the selected record when
 * only that record is wanted, then runs mayExport. It then hands writeExportFile a producer that
 * starts a BlockWriter buffer with the frame header, appends entries and ends with the frame
 * trailer. Entry writers pass text bytes to escapeRtfByte and switch between the frame's Hebrew
 * and Latin style strings at "{" and "}". Progress is reported as 0, then in tens through
 * ProgressSteps for a whole file, then 100 once the file is written.
 */
#include "export/rtf_export.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>

#include "text/decimal.h"
#include "text/hebrew.h"
#include "text/until_nul.h"

namespace selin {
namespace {

// Separates the key, the value and the type of a dictionary entry.
constexpr std::string_view kTabs = " \\tab \\tab ";
constexpr std::string_view kParagraph = "\r\n\\par ";

// Writes a whole text (up to its first NUL) by the byte rules.
void writeEscaped(std::string& out, std::string_view text) {
  // Bytes after the first NUL are never written; escapeRtfByte's return value is how far the loop
  // advances.
  text = untilNul(text);
  for (size_t i = 0; i < text.size();) i += escapeRtfByte(text, i, out);
}

// Item labels are RTF text as in the lexicon view; only bytes from 0x80 are escaped.
void writeLabel(std::string& out, std::string_view label) {
  // Byte 0xE9 becomes "\'e9" (high nibble e, low nibble 9); a backslash or brace passes through
  // unchanged, so a label can carry RTF control words.
  static constexpr char kHex[] = "0123456789abcdef";
  for (char c : label) {
    if (c == '\0') break;
    const uint8_t b = uint8_t(c);
    if (b >= 0x80) {
      out += "\\'";
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    } else {
      out += c;
    }
  }
}

// A Hebrew run "{" whose first byte is a vowel: the vowel needs a base, so a blank is written
// after the font switch and a blank directly before the "{" is dropped.
bool runStartsWithVowel(std::string_view text, size_t brace) {
  // `brace` is the position of a "{"; only the byte right after it is tested.
  return brace + 1 < text.size() && isVowel(uint8_t(text[brace + 1]));
}
bool blankBeforeVowelRun(std::string_view text, size_t i) {
  // In "a {" followed by a vowel, the blank before "{" is skipped, and the Hebrew switch then
  // writes its own blank.
  return text[i] == ' ' && i + 1 < text.size() && text[i + 1] == '{' &&
         runStartsWithVowel(text, i + 1);
}

// An item text: "{" switches to the item Hebrew style, "}" back to the item Latin style.
void writeItemText(std::string& out, std::string_view text, const std::string& hebrew,
                   const std::string& latin) {
  // Unlike writeComment, the Latin style is written as soon as "}" is met.
  for (size_t i = 0; i < text.size();) {
    if (blankBeforeVowelRun(text, i)) {
      ++i;
    } else if (text[i] == '{') {
      out += hebrew;
      if (runStartsWithVowel(text, i)) out += ' ';
      ++i;
    } else if (text[i] == '}') {
      out += latin;
      ++i;
    } else {
      i += escapeRtfByte(text, i, out);
    }
  }
}

// The comment: after a Hebrew run the Latin style comes back only before the next byte that
// is copied unchanged, as in the lexicon view.
void writeComment(std::string& out, std::string_view text, const std::string& hebrew,
                  const std::string& latin) {
  // Set by "}" and cleared by "{". Between "}{" no Latin switch is written, and escaped bytes
  // after "}" stay in the Hebrew style. A "}" at the very end writes no Latin switch at all.
  bool latinPending = false;
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = uint8_t(text[i]);
    if (blankBeforeVowelRun(text, i)) {
      ++i;
    } else if (b == '{') {
      out += hebrew;
      latinPending = false;
      if (runStartsWithVowel(text, i)) out += ' ';
      ++i;
    } else if (b == '}') {
      latinPending = true;
      ++i;
    } else if (b == '\\' || b >= 0x80 ||
               (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      i += escapeRtfByte(text, i, out);
    } else {
      if (latinPending) {
        out += latin;
        latinPending = false;
      }
      out += char(b);
      ++i;
    }
  }
}

// Advances the progress in steps of 10: after entry i of total, each step s is reached when
// i >= total * s / 100.
struct ProgressSteps {
  // Held by reference, so a ProgressSteps must not outlive the callback it was given.
  const std::function<void(int)>& report;
  int64_t total;
  int step = 10;
  void after(int64_t i) {
    // With total 25, step 10 is reached at i 2 and step 90 at i 22, but step 100 needs i 25 and is
    // never reached. With total 5, i 0 already meets step 10, so the while loop can pass several
    // steps at once.
    while (step <= 100 && i >= total * step / 100) {
      if (report) report(step);
      step += 10;
    }
  }
};

// Output in blocks: the entries of a large file are not all held at once.
struct BlockWriter {
  OutFile& out;
  std::string buffer;
  bool flushIfFull() {
    // Flushed once 65536 bytes have gathered, so a block can exceed that by one entry.
    if (buffer.size() < (1u << 16)) return true;
    return flush();
  }
  bool flush() {
    // The buffer is emptied even when the write fails; the producer then returns false.
    bool ok = out.write(buffer);
    buffer.clear();
    return ok;
  }
};

// The header, trailer and style strings all come from the dialog's choices in the request.
RtfFrame exportFrame(const RtfExportRequest& r) {
  return buildExportRtfFrame(r.charset, r.latinFace, r.latinPoints, r.hebrewPoints, r.inColor,
                             r.colors);
}

// The steps of OK shared by both kinds up to writing: the name, the overwrite question, the
// selected entry.
bool mayExport(Ui& ui, const RtfExportRequest& request, bool haveSelected, const DataFile& source) {
  // The order matters: an empty name beeps, the overwrite question comes next, and only then the
  // NothingToExport warning.
  if (request.fileName.empty()) {
    ui.beep();
    return false;
  }
  if (!confirmExportOverwrite(ui, request.fileName, source, request.openFiles)) return false;
  if (!request.wholeFile && !haveSelected) {
    ui.beep();
    showMessage(ui, Msg::NothingToExport, Icon::Warning);
    return false;
  }
  return true;
}

}  // namespace

std::string exportFileName(std::string_view field, std::string_view extension) {
  // Cut at 49 bytes. If the byte at the cut is a UTF-8 continuation byte (10xxxxxx), the cut moves
  // back so the whole sequence is dropped. For example, a two-byte character at bytes 48 and 49
  // gives a 48-byte name.
  size_t cut = std::min(field.size(), kExportNameField);
  // Never end the name inside a UTF-8 sequence.
  if (cut < field.size())
    while (cut > 0 && (uint8_t(field[cut]) & 0xC0) == 0x80) --cut;
  // An empty field, or one whose first 49 bytes are all continuation bytes, gives an empty name.
  if (cut == 0) return {};
  std::string name(field.substr(0, cut));
  name += extension;
  return name;
}

bool confirmExportOverwrite(Ui& ui, const std::string& fileName, const DataFile& source,
                            const std::vector<std::string>& openFiles) {
  const std::string name(baseName(fileName));
  // The source is refused by name before any open file is compared by device and inode. The inode
  // check catches another path or a hard link to an open file.
  if (source.isFile(fileName)) {
    showMessage(ui, Msg::ExportOntoSource, Icon::Stop, Buttons::Ok, {name});
    return false;
  }
  struct stat target;
  // A target that cannot be stat'ed skips the open-file comparison, and so does any open file that
  // cannot be stat'ed.
  if (::stat(fileName.c_str(), &target) == 0)
    for (const std::string& open : openFiles) {
      struct stat st;
      if (::stat(open.c_str(), &st) == 0 && st.st_dev == target.st_dev &&
          st.st_ino == target.st_ino) {
        showMessage(ui, Msg::ExportOntoOpenFile, Icon::Stop, Buttons::Ok, {name});
        return false;
      }
    }
  if (!fileExists(fileName)) return true;
  // The dialog's default answer is Yes.
  return showMessage(ui, Msg::FileExistsOverwrite, Icon::Stop, Buttons::YesNo, {}, Answer::Yes) ==
         Answer::Yes;
}

bool writeExportFile(Ui& ui, const std::string& fileName,
                     const std::function<bool(OutFile&)>& produce) {
  ReplaceResult r = ReplaceResult::CannotCreate;
  // A name ending in "/" names a folder: replaceFile is not called and the failure message is
  // shown.
  if (!fileName.empty() && fileName.back() != '/') r = replaceFile(fileName, produce);
  if (r == ReplaceResult::Done) return true;
  showMessage(ui, Msg::FileNotAccessible, Icon::Warning, Buttons::Ok,
              {std::string(baseName(fileName))});
  return false;
}

int exportSizeField(std::string_view text, int initial) {
  size_t end = 0;
  // A value outside the int range is clamped, so "99999999999" gives INT_MAX.
  const std::optional<long long> v = scanDecimal(text, end);
  if (!v) return initial;
  return int(std::clamp<long long>(*v, INT_MIN, INT_MAX));
}

RtfExportDialogInit initRtfExportDialog(bool lexiconMode, int fontHSize, int fontCSize) {
  RtfExportDialogInit d;
  d.withItems = d.inColor = d.optionsEnabled = lexiconMode;
  // Truncated: a FontH_size of 36 gives 21 (21.6), and a FontC_size of 15 gives 12.
  d.hebrewPoints = int(fontHSize * 0.6);
  d.latinPoints = int(fontCSize * 0.8);
  return d;
}

void writeDictionaryEntry(std::string& out, const RtfFrame& frame, bool script, int direction,
                          const WordRecord& entry) {
  const std::string& hebrew = frame.commentHebrewFor(script);
  // A type byte of 0 writes nothing, because writeEscaped stops at the NUL.
  const char type[2] = {char(entry.type), 0};
  // With direction 0 the key is Latin and the value Hebrew; otherwise the reverse. In both cases
  // the type is written in the Latin style.
  if (direction == 0) {
    out += frame.commentLatin;
    writeEscaped(out, entry.key);
    out += kTabs;
    out += hebrew;
    out += ' ';
    writeEscaped(out, entry.value);
    out += kTabs;
    out += frame.commentLatin;
  } else {
    out += hebrew;
    out += ' ';
    writeEscaped(out, entry.key);
    out += kTabs;
    out += frame.commentLatin;
    writeEscaped(out, entry.value);
    out += kTabs;
  }
  writeEscaped(out, std::string_view(type, 1));
  out += kParagraph;
  out += kParagraph;
}

void writeLexiconEntry(std::string& out, const RtfFrame& frame, bool script, bool withItems,
                       const LexiconSlot& slot, const LexiconRecord& record) {
  if (withItems) {
    // The clamp keeps an out-of-range itemCount from indexing past the item arrays.
    const int count = std::clamp(slot.itemCount, 0, lex::kMaxItems);
    for (int i = 0; i < count; ++i) {
      const LexiconHeaderItem& item = slot.items[size_t(i)];
      // System-data items write neither their label nor their text.
      if (isSystemData(item.attribute)) continue;
      out += frame.itemLabel;
      writeLabel(out, item.label);
      writeItemText(
          out,
          untilNul(
              std::string_view(record.items[size_t(i)]).substr(0, size_t(std::max(item.width, 0)))),
          frame.itemHebrewFor(script), frame.itemLatin);
      // Break items end with a paragraph mark; every other item ends with five blanks.
      out += item.attribute == lex::kAttrBreak ? kParagraph : std::string_view("     ");
    }
  } else {
    // Without items, only the key is written, in the item Hebrew style.
    out += frame.itemHebrewFor(script);
    out += ' ';
    writeEscaped(out, record.key);
  }
  out += kParagraph;
  out += frame.commentLatin;
  writeComment(out, untilNul(record.comment), frame.commentHebrewFor(script), frame.commentLatin);
  out += kParagraph;
  out += kParagraph;
}

ExportOutcome exportDictionaryRtf(Ui& ui, const RtfExportRequest& request,
                                  const DictionarySlot& slot, std::optional<int> selectedIndex,
                                  const std::function<void(int)>& progress) {
  // The selected entry is read before anything is written: a row whose record can no longer
  // be read leaves nothing to export.
  std::optional<WordRecord> selected;
  // A selected record that cannot be read leaves `selected` empty, so mayExport shows
  // NothingToExport.
  if (!request.wholeFile && selectedIndex) selected = readWordRecord(slot, *selectedIndex);
  if (selected && selected->type == dict::kDeletedType) selected.reset();  // never in the list
  if (!mayExport(ui, request, selected.has_value(), slot.file)) return ExportOutcome::StayInDialog;

  const RtfFrame frame = exportFrame(request);
  if (progress) progress(0);
  const bool written = writeExportFile(ui, request.fileName, [&](OutFile& file) {
    // The buffer starts with the frame header.
    BlockWriter w{file, frame.header};
    if (!request.wholeFile) {
      writeDictionaryEntry(w.buffer, frame, request.script, slot.direction, *selected);
    } else {
      // A closed file or a negative count gives 0 entries, so the document is only the header and
      // the trailer.
      const int total = slot.file.isOpen() ? std::max(slot.count, 0) : 0;
      ProgressSteps steps{progress, total};
      for (int n = 0; n < total; ++n) {
        std::optional<WordRecord> e = readWordRecord(slot, n);
        // An unreadable record ends the loop. The entries before it, plus the trailer, are still
        // written, and the export counts as Done.
        if (!e) break;
        if (e->type != dict::kDeletedType)
          writeDictionaryEntry(w.buffer, frame, request.script, slot.direction, *e);
        if (!w.flushIfFull()) return false;
        // Progress counts the records read, deleted ones included.
        steps.after(n);
      }
    }
    w.buffer += frame.trailer;
    return w.flush();
  });
  if (!written) return ExportOutcome::StayInDialog;
  // 100 is reported only after a successful write; after a failure the progress stays where it
  // was.
  if (progress) progress(100);
  return ExportOutcome::Done;
}

ExportOutcome exportLexiconRtf(Ui& ui, const RtfExportRequest& request, LexiconSlot& slot,
                               std::optional<int64_t> selectedOffset,
                               const std::function<void(int)>& progress) {
  LexiconRecord selected;
  bool haveSelected = false;
  if (!request.wholeFile && selectedOffset) {
    selected.offset = *selectedOffset;
    haveSelected = readLexiconRecord(slot, selected, ReadDirection::Forward, true);
  }
  if (!mayExport(ui, request, haveSelected, slot.file)) return ExportOutcome::StayInDialog;

  const RtfFrame frame = exportFrame(request);
  if (progress) progress(0);
  const bool written = writeExportFile(ui, request.fileName, [&](OutFile& file) {
    BlockWriter w{file, frame.header};
    if (!request.wholeFile) {
      writeLexiconEntry(w.buffer, frame, request.script, request.withItems, slot, selected);
    } else {
      ProgressSteps steps{progress, std::max(slot.recordCount, 0)};
      LexiconRecord record;
      // A whole-file export reads from the first byte after the header; each record's length leads
      // to the next one.
      record.offset = int64_t(lex::kHeaderSize);
      // The loop ends after recordCount records or at the first read failure, whichever comes
      // first.
      for (int i = 0; i < slot.recordCount; ++i) {
        if (!readLexiconRecord(slot, record, ReadDirection::Forward, true)) break;
        writeLexiconEntry(w.buffer, frame, request.script, request.withItems, slot, record);
        if (!w.flushIfFull()) return false;
        steps.after(i);
        if (record.length <= 0) break;  // the reader never returns one; never loop on it
        record.offset += record.length;
      }
    }
    w.buffer += frame.trailer;
    return w.flush();
  });
  if (!written) return ExportOutcome::StayInDialog;
  if (progress) progress(100);
  return ExportOutcome::Done;
}

}  // namespace selin
