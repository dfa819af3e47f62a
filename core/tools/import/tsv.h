// Tab-separated text files of the importers: lines with their numbers, and the two kinds of
// line they read (a verse: book, chapter, verse, text; a word pair: chosen key, value and type
// columns). Parsing only looks at the text; it never allocates per field and never trusts a
// line: every problem comes back as a kind with the line (and column) it was found in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace selin {

// Walks the lines of a text: "\n" or "\r\n" ends a line, a UTF-8 byte-order mark at the start
// is skipped, the last line need not end with a newline.
class LineReader {
 public:
  explicit LineReader(std::string_view text);
  // Lines that continue a text after its first `linesBefore` lines (no byte-order mark there).
  LineReader(std::string_view text, int linesBefore) : text_(text), number_(linesBefore) {}
  // The next line (without its end) and its number, counted from 1; false at the end.
  bool next(std::string_view& line, int& number);

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int number_ = 0;
};

// Splits a line at every tab.
void splitTabs(std::string_view line, std::vector<std::string_view>& fields);

// True for a line that holds nothing but blanks: such lines are skipped.
bool isBlankLine(std::string_view line);

enum class TsvError {
  None,
  MissingColumn,  // the line lacks a column it needs; `column` is the first of them
  BadUtf8,        // the line is not UTF-8
  VerseNumbers,   // chapter or verse is not a number
  VerseRange,     // chapter or verse outside 1..255
  EmptyBook,      // the book column is empty
};

struct TsvProblem {
  TsvError kind = TsvError::None;
  int line = 0;
  int column = 0;  // 1-based; for MissingColumn the first column that is missing
  explicit operator bool() const { return kind != TsvError::None; }
};

// Chapter and verse numbers must fit one byte of the book format's numbering.
inline constexpr int kMaxChapterOrVerse = 255;

struct VerseLine {
  std::string_view book;
  int chapter = 0;
  int verse = 0;
  std::string_view text;  // everything after the third tab (may be empty)
};

// A verse line: book, chapter, verse, text (blanks around the first three are ignored).
TsvProblem parseVerseLine(std::string_view line, int lineNo, VerseLine& out);

// The 1-based columns of a word list; type 0 = no type column.
struct WordColumns {
  int key = 1;
  int value = 2;
  int type = 0;
};

struct WordLine {
  std::string_view key;
  std::string_view value;
  std::string_view type;  // empty without a type column
};

// A word line: the chosen columns, blanks around them removed.
TsvProblem parseWordLine(std::string_view line, int lineNo, const WordColumns& columns,
                         WordLine& out);

}  // namespace selin
