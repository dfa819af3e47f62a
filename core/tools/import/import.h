// Importers from standard formats into the program's files, and the export of word lists.
//
// - Word lists (UTF-8 TSV) become a sorted dictionary (.2he keyed by the Latin word, .he2 by
//   the Hebrew word): Hebrew in reading order turns into glyph codes in visual order, Latin
//   text into the file's code page, fields are cut to the word width, repeated lines dropped.
// - Bibles (a TSV of book, chapter, verse, text, or a folder of OSIS XML books) become a book
//   file with OSIS abbreviations as sync codes, so any two imported Bibles synchronise.
// - Strong's Hebrew dictionary (XML) becomes a lexicon keyed by the pointed headword.
//
// Every import reads its whole input first and writes nothing until the input has passed:
// a bad line ends the import with a message naming the file and line, and the target is
// written through a temporary file beside it that is renamed over it, so a failed import
// leaves the target as it was. What the conversion lost (cut fields, dropped marks, characters
// the code page lacks) is counted in the report.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/limits.h"
#include "resources/messages.h"
#include "tools/import/books.h"
#include "tools/import/convert.h"
#include "tools/import/tsv.h"

namespace selin {

struct ImportReport {
  bool ok = true;
  std::optional<Msg> errorId;         // the failure's message, set whenever ok is false
  std::string error;                  // the failure as the person reads it (file and line named)
  std::vector<std::string> warnings;  // notices that name lines (words cut to the width)

  long records = 0;     // records, verses or entries written
  long books = 0;       // books of a Bible
  long duplicates = 0;  // repeated lines left out
  long skipped = 0;     // lines without a word in the key or value column
  long cut = 0;         // fields cut to their width
  TextLosses losses;
  // Word tags of a Bible whose words carry lemma and morph (written beside the book file).
  std::string tagFile;      // the tag file written, empty when there were no tags
  long tagWords = 0;        // words in the tag file
  long untaggedWords = 0;   // of them, words without a lemma or a morph (stored empty)
  long respannedWords = 0;  // words whose converted text differs from the stored verse
};

// ---- word lists -------------------------------------------------------------------------

struct WordImportOptions {
  WordColumns columns;              // 1-based; type 0 = none
  std::string title;                // UTF-8; empty: the target's file name without extension
  int width = 30;                   // word width of both fields, 5..100
  int codePage = kDefaultCodePage;  // Windows character set of the Latin text
  int direction = 0;                // 0 into Hebrew (.2he, Latin key), 1 from Hebrew (.he2)
  bool twoThreads = true;           // a large list is converted in two halves at once
};

// The direction of a dictionary file name by its extension: 0 ".2he", 1 ".he2", -1 other.
int dictionaryDirectionOf(const std::string& path);

ImportReport importWords(const std::string& tsvPath, const std::string& target,
                         const WordImportOptions& options);

// The records of a dictionary as UTF-8 TSV lines "key<TAB>value<TAB>type" in file order
// (deleted records left out). False with report.error set when the file cannot be read or is
// no dictionary.
bool exportWords(const std::string& path, std::string& tsv, ImportReport& report);

// ---- Bibles -----------------------------------------------------------------------------

struct BibleImportOptions {
  std::string title;                // UTF-8
  bool hebrew = false;              // the text is Hebrew (glyph codes in reading order)
  int codePage = kDefaultCodePage;  // Windows character set of Latin text and book names
  BookNameSet nameSet = BookNameSet::English;
  std::string namesFile;  // a names file (see books.h); empty: none
};

// `source` is a TSV file or a folder of OSIS XML files (every *.xml in it, in name order).
ImportReport importBible(const std::string& source, const std::string& target,
                         const BibleImportOptions& options);

// ---- Strong's dictionary ----------------------------------------------------------------

struct StrongsImportOptions {
  std::string title = "Strong's Hebrew Dictionary";
  int codePage = 0;  // the transliterations need the Western code page (â ê î ô û)
};

ImportReport importStrongs(const std::string& xmlPath, const std::string& target,
                           const StrongsImportOptions& options);

}  // namespace selin
