// Export for the handheld edition: the compact .mdd dictionary file that the handheld reader
// loads, written from a from-Hebrew dictionary.
//
// An .mdd file holds a 64-byte header, a 128-entry character table taken from section 2 of a
// sort-table text file (.tab), every live record as headword and translation, and an index of
// the entry offsets sorted by translation for lookups in the other direction. The headwords
// can be reduced to bare letters with the handheld code map (vowels dropped, letter variants
// folded onto the codes the handheld font has).
//
// The file goes through a temporary file that is renamed over the target only when every byte
// is written, so a failed export never leaves a half-written .mdd behind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/collation.h"
#include "dictionary/dictionary_file.h"
#include "platform/ui.h"
#include "export/handheld_format.h"
#include "export/rtf_export.h"

namespace selin {

// A character-table entry from section 2 of a .tab file: "first,second,flag,code".
struct HandheldCharEntry {
  uint8_t first = 0;
  uint8_t second = 0;  // 0 for a single character
  uint8_t flag = 0;
  uint8_t codeLow = 0;   // code modulo 256
  uint8_t codeHigh = 0;  // code / 256
  bool operator==(const HandheldCharEntry&) const = default;
};

// The loaded character table. It lives for the whole run, across openings of the export
// dialog; `loaded` is set only by a successful load.
struct HandheldCharTable {
  std::vector<HandheldCharEntry> entries;  // at most 128
  bool loaded = false;
};

// A table with fewer entries is refused.
inline constexpr size_t kMinHandheldEntries = 20;

// Reads section 2 of a sort-table text: the lines after section 1 (which ends where
// parseSortTableText ends it: at its line "0,0,x" or after 256 entries), each
// "first,second,flag,code" ("#" starts a comment; empty, comment and malformed lines are
// skipped). Reading stops at the end of the text, after the entry of a line whose first three
// numbers are all 0, or with 128 entries. A text without the end of section 1 has no entries.
std::vector<HandheldCharEntry> parseHandheldSection(std::string_view tabText);

// Loads the table from a .tab file: FileNotAccessible when it cannot be read (the table is left as
// it was), WrongFormat when section 2 has fewer than 20 entries (the table is marked not loaded).
// True when the table is loaded.
bool loadHandheldTable(Ui& ui, const std::string& path, HandheldCharTable& table);

// The "..." button of the dialog: asks for a .tab file (filter SortTableFilterName) and loads it.
// Returns the text of the name display: the bare file name, or empty when the choice was
// cancelled or the table was refused.
std::string chooseHandheldTable(Ui& ui, HandheldCharTable& table);

// The handheld code map: vowels dropped, letter variants folded, every other byte copied.
std::string handheldCodeMap(std::string_view source);

// The 64 header bytes with the three integers zero, and the 768 bytes of the character table.
std::string buildMddHeader(std::string_view title);
std::string buildMddCharTable(const HandheldCharTable& table);

// One entry: 0, (3 + h + t) mod 256, h mod 256, the headword (mapped unless vowels are kept),
// the translation. Both texts end at their first NUL.
std::string buildMddEntry(std::string_view headword, std::string_view translation, bool keepVowels);

struct MddExportRequest {
  std::string fileName;    // the output file, ".mdd" already appended; empty: nothing to do
  bool keepVowels = true;  // "Včetně hebrejských samohlásek"
  // The most bytes the index may take (the GUI may pass the free memory); more gives OutOfMemory.
  size_t memoryLimit = SIZE_MAX;
  std::vector<std::string> openFiles{};  // every file open in the program, never overwritten
};

// OK of the handheld dialog for the from-Hebrew dictionary of the active pair: beeps and stays
// when the name is empty or no table is loaded; asks FileExistsOverwrite before overwriting; runs
// `sortActive` (the dialog sorts the active dictionary there and refreshes the list; may be
// empty); writes every live record in file order and the index sorted by translation under the
// order stored in the dictionary's header. FileNotAccessible when the file cannot be written and
// OutOfMemory when the index does not fit leave the target as it was. Progress is in percent.
ExportOutcome exportHandheld(Ui& ui, const MddExportRequest& request,
                             const HandheldCharTable& table, DictionarySlot& fromHebrew,
                             const std::function<void()>& sortActive,
                             const std::function<void(int)>& progress);

}  // namespace selin
