// RTF export: a whole dictionary or lexicon, or only its selected entry, written into an RTF
// file that word processors open.
//
// The document is built from the export frame (rtf/frame.h) with the sizes and the colour
// choice of the export dialog, one entry after another. The export dialog's checks and actions
// are the functions below over plain inputs; the GUI collects the fields, shows the progress it
// is given and closes the dialog when an export is done.
//
// Every text byte of an entry goes through the RTF byte rules (escapeRtfByte), dictionary words
// included: an unescaped backslash or brace in a word would break the document, and bytes from
// 0x80 written raw are dropped by some readers. Item labels are RTF text, as in the lexicon
// view; only their bytes from 0x80 are escaped.
//
// The output goes through a temporary file in the target's folder that is renamed over the
// target only when every byte is written: a failed export leaves any earlier file untouched.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "lexicon/lexicon_file.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "rtf/frame.h"

namespace selin {

// What an export dialog does after OK.
enum class ExportOutcome {
  Done,          // the file is written; the dialog closes
  StayInDialog,  // nothing written (a beep, a "No" to FileExistsOverwrite, or a message was shown)
};

// The dialogs' file-name fields hold at most this many characters.
inline constexpr size_t kExportNameField = 49;

// "%s.rtf" / "%s.mdd": the file name of a dialog's name field (cut to 49 characters) with the
// extension appended; empty when the field is empty.
std::string exportFileName(std::string_view field, std::string_view extension);

// Refuses a `fileName` that is the export's own `source` file (ExportOntoSource) or another file
// the program has open (ExportOntoOpenFile, `openFiles`: their names), by whatever name (device
// and inode), and asks FileExistsOverwrite ("Soubor již existuje...", Yes/No, stop icon) when it
// exists; true when the export may go on.
bool confirmExportOverwrite(Ui& ui, const std::string& fileName, const DataFile& source,
                            const std::vector<std::string>& openFiles);

// Writes `fileName` through its temporary file with `produce`; on any failure shows
// FileNotAccessible with the bare file name, leaves the target as it was and returns false.
bool writeExportFile(Ui& ui, const std::string& fileName,
                     const std::function<bool(OutFile&)>& produce);

// The value of a size field read with "%d"; `initial` when the field holds no number.
int exportSizeField(std::string_view text, int initial);

// The export dialog when it opens: "Položky záhlaví" and "V barvách" ticked and enabled in
// lexicon mode, unticked and greyed in dictionary mode; sizes from the font settings
// (Hebrew FontH_size x 0.6, Latin FontC_size x 0.8, truncated).
struct RtfExportDialogInit {
  bool withItems = false;
  bool inColor = false;
  bool optionsEnabled = false;
  int hebrewPoints = 0;
  int latinPoints = 0;
};
RtfExportDialogInit initRtfExportDialog(bool lexiconMode, int fontHSize, int fontCSize);

// What the document looks like: the dialog's choices and the display settings behind them.
struct RtfExportRequest {
  std::string fileName;   // the output file, extension included; empty: beep, nothing done
  bool wholeFile = true;  // false: only the entry shown in list row 0
  bool withItems = true;  // lexicon: the header items instead of the key
  bool inColor = true;    // the lexicon colours; otherwise three blacks
  int hebrewPoints = 22;  // clamped to 5..50 and doubled
  int latinPoints = 12;
  int charset = kDefaultCodePage;  // code page of the exported file
  std::string latinFace = "Arial";
  LexiconColors colors = kDefaultLexiconColors;
  bool script = false;                   // Hebrew in the script face (Opt_script)
  std::vector<std::string> openFiles{};  // every file open in the program, never overwritten
};

// The RTF of one dictionary entry: key, Hebrew or Latin value and type separated by tabs, then
// two paragraph marks.
void writeDictionaryEntry(std::string& out, const RtfFrame& frame, bool script, int direction,
                          const WordRecord& entry);

// The RTF of one lexicon record: the visible header items with their labels (or the key), then
// the comment, then two paragraph marks. A Hebrew run that starts with a vowel gets a blank
// after its font switch (and loses a blank directly before its "{") so the vowel has a base.
void writeLexiconEntry(std::string& out, const RtfFrame& frame, bool script, bool withItems,
                       const LexiconSlot& slot, const LexiconRecord& record);

// OK of the export dialog for a dictionary or a lexicon. Asks FileExistsOverwrite before
// overwriting; NothingToExport when only the selected entry is wanted and the list shows none;
// FileNotAccessible when the file cannot be written. Progress goes from 0 to 100 in steps of 10
// over the entries. For a dictionary the selected entry is the record whose index list row 0 holds;
// deleted records are skipped.
ExportOutcome exportDictionaryRtf(Ui& ui, const RtfExportRequest& request,
                                  const DictionarySlot& slot, std::optional<int> selectedIndex,
                                  const std::function<void(int)>& progress);
// For a lexicon the selected entry is the record at the file offset of list row 0.
ExportOutcome exportLexiconRtf(Ui& ui, const RtfExportRequest& request, LexiconSlot& slot,
                               std::optional<int64_t> selectedOffset,
                               const std::function<void(int)>& progress);

}  // namespace selin
