/*
 * Splits importer text into numbered lines and reads verse or word-pair columns from one line.
 * LineReader hands out lines with their numbers; parseVerseLine and parseWordLine fill
 * string_views into that line, so the text must outlive them. Each failed check returns a
 * TsvProblem with the line and the 1-based column, 0 for bad UTF-8.
 */
#include "tools/import/tsv.h"

#include <algorithm>

#include "tools/import/convert.h"

namespace selin {
namespace {

// A decimal number of at most 6 digits without sign; false for anything else.
bool parseNumber(std::string_view s, int& value) {
  // Six digits at most keeps the value below 1,000,000, well within int; the range is left to the
  // caller.
  s = trimBlanks(s);
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

}  // namespace

LineReader::LineReader(std::string_view text) : text_(text) {
  // Only this constructor skips a byte-order mark; the other starts mid-text.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

bool LineReader::next(std::string_view& line, int& number) {
  // A final newline yields no empty last line: "a\n" gives one line, "a\nb" two, an empty text
  // none.
  if (pos_ >= text_.size()) return false;
  size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) end = text_.size();
  line = text_.substr(pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos_ = end + 1;
  // Counting continues from linesBefore, so a part after 10 lines starts at 11.
  number = ++number_;
  return true;
}

void splitTabs(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

bool isBlankLine(std::string_view line) { return trimBlanks(line).empty(); }

TsvProblem parseVerseLine(std::string_view line, int lineNo, VerseLine& out) {
  if (!isValidUtf8(line)) return {TsvError::BadUtf8, lineNo, 0};
  std::string_view rest = line;
  std::string_view cols[3];
  for (int i = 0; i < 3; ++i) {
    size_t tab = rest.find('\t');
    // Tab i ends column i+1, so its absence means column i+2 is missing: "Gen\t1" lacks column 3.
    if (tab == std::string_view::npos) return {TsvError::MissingColumn, lineNo, i + 2};
    cols[i] = rest.substr(0, tab);
    rest = rest.substr(tab + 1);
  }
  out.book = trimBlanks(cols[0]);
  if (out.book.empty()) return {TsvError::EmptyBook, lineNo, 1};
  // A non-number fails before the range check, so "x" gives VerseNumbers and "0" VerseRange.
  if (!parseNumber(cols[1], out.chapter)) return {TsvError::VerseNumbers, lineNo, 2};
  if (!parseNumber(cols[2], out.verse)) return {TsvError::VerseNumbers, lineNo, 3};
  if (out.chapter < 1 || out.chapter > kMaxChapterOrVerse) return {TsvError::VerseRange, lineNo, 2};
  if (out.verse < 1 || out.verse > kMaxChapterOrVerse) return {TsvError::VerseRange, lineNo, 3};
  out.text = rest;
  return {};
}

TsvProblem parseWordLine(std::string_view line, int lineNo, const WordColumns& columns,
                         WordLine& out) {
  if (!isValidUtf8(line)) return {TsvError::BadUtf8, lineNo, 0};
  const int needed = std::max({columns.key, columns.value, columns.type});
  // Walk the columns once, picking the wanted ones.
  out = WordLine{};
  int present = 0;
  size_t start = 0;
  // Columns past the highest wanted one are never read; an empty line still counts as one empty
  // column.
  while (present < needed && start <= line.size()) {
    size_t tab = line.find('\t', start);
    size_t end = tab == std::string_view::npos ? line.size() : tab;
    std::string_view field = trimBlanks(line.substr(start, end - start));
    ++present;
    if (present == columns.key) out.key = field;
    if (present == columns.value) out.value = field;
    if (present == columns.type) out.type = field;
    start = tab == std::string_view::npos ? line.size() + 1 : tab + 1;
  }
  // Name the first wanted column the line lacks.
  int missing = 0;
  // Type 0 never exceeds `present`, so it is never missing; key 1, value 2, type 3 on "a\tb" names
  // column 3.
  for (int c : {columns.key, columns.value, columns.type})
    if (c > present && (missing == 0 || c < missing)) missing = c;
  if (missing) return {TsvError::MissingColumn, lineNo, missing};
  return {};
}

}  // namespace selin
