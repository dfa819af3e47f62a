// The books of the Bible for the importers: OSIS abbreviations (used as sync codes, so any two
// imported Bibles synchronise), canonical order, English and Czech display names, and the
// names under which the common verse lists name the books.
//
// A names file lets the person rename books or bring books the table does not know:
// one line per book, "SOURCE<TAB>NAME[<TAB>SYNC]", where SOURCE is the book as the source
// names it or its OSIS code (either matches a known book), NAME the display name and SYNC an
// optional sync code. Blank lines and lines starting with "#" are skipped.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace selin {

struct BibleBook {
  const char* osis;     // sync code, at most 7 characters
  const char* english;  // display name in English
  const char* czech;    // display name of the Czech Kralice tradition (UTF-8)
};

// The 66 books in canonical order (Genesis to Malachi, Matthew to Revelation).
const BibleBook* bibleBooks();
int bibleBookCount();

// The canonical index (0-based) of a book named by its OSIS code or one of the English names
// used by common verse lists ("Genesis", "I Samuel", "1 Samuel", "Song of Solomon",
// "Revelation of John", ...); compared without regard to case. Nothing when unknown.
std::optional<int> findBibleBook(std::string_view name);

enum class BookNameSet { English, Czech };

// The built-in name set for the argument of --names ("en", "cs"), if it is one.
std::optional<BookNameSet> bookNameSet(std::string_view name);

struct BookNameOverride {
  std::string name;  // UTF-8 display name
  std::string sync;  // empty: keep the sync code from the table
};

struct NamesFileError {
  int line = 0;
  std::string what;  // "missing_column" or "sync_too_long"
};

// Parses a names file (UTF-8). Keys are the SOURCE column as written.
std::optional<NamesFileError> parseBookNames(std::string_view text,
                                             std::map<std::string, BookNameOverride>& out);

}  // namespace selin
