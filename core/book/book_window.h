// Book windows without the windows: the page RTF of a slot, navigation (verse, chapter,
// Home/End, scroll thumb), synchronisation of windows by sync code, the contents of the book
// selectors, switching a window to another book file, and the numeric value of Hebrew text.
//
// A page shows the verses from the slot's position downward. The program does its own line
// breaking for Hebrew: each display line is cut from the verse (reading order) at spaces,
// reversed into visual order and written as one right-aligned paragraph, with the reference at
// the right end of the first line. Widths come from a measuring function, so the GUI measures
// with its fonts and tests with a fixed width per byte.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_file.h"
#include "platform/limits.h"
#include "platform/ui.h"
#include "rtf/frame.h"

namespace selin {

// The two measuring fonts of a rendering: the chosen Hebrew face at height
// measuringFontHeight(H) and the Latin face at measuringFontHeight(L) in the slot's charset.
enum class MeasureFont { Hebrew, Latin };
// Width in pixels of stored bytes in one of the measuring fonts.
using MeasureText = std::function<int(std::string_view bytes, MeasureFont font)>;
inline int measuringFontHeight(int size) { return int(0.825 * size); }

// What a rendering needs from the settings.
struct BookDisplay {
  std::string latinFace;
  int latinSize = 20;   // L, the derived Latin character height
  int hebrewSize = 28;  // H, the derived Hebrew character height
  bool scriptFace = false;
  BookColors colors = {rtfColor(0, 0, 0), rtfColor(0, 0, 0), rtfColor(0, 0, 255),
                       rtfColor(255, 0, 0)};
  MeasureText measure;
};

// The book frame for a slot's character set.
BookRtfFrame bookFrameFor(const BookDisplay& display, int charset);

// Lines a page can hold: truncate(1.2 x height / H) for Hebrew, truncate(height / L) for Latin.
int bookLineCapacity(bool hebrew, int height, const BookDisplay& display);

// One display line of a Hebrew verse: text[begin, end).
struct HebrewLine {
  size_t begin = 0;
  size_t end = 0;
};

// Cuts a verse (reading order) into display lines at spaces. The first line is shorter by the
// reference's width. A line is full when its width + 14 + the reference width reaches textWidth;
// it then ends with the space before the word that did not fit.
std::vector<HebrewLine> breakHebrewVerse(std::string_view text, int referenceWidth, int textWidth,
                                         const MeasureText& measure);

// A highlighted span in verse-text positions, both ends included.
struct MatchSpan {
  size_t first = 0;
  size_t last = 0;
};

// Appends the lines of a Hebrew verse: each reversed into visual order with backslashes
// doubled; the first line carries the Latin index fragment and the reference, and when more
// lines follow, a paragraph end and the Hebrew fragment. With spans, the search-result colour
// is switched on at each span's last byte and back off behind its first byte (the line is
// copied backward); a span is highlighted only in the line that holds its last byte.
void appendHebrewVerse(std::string& out, std::string_view text,
                       const std::vector<HebrewLine>& lines, const BookRtfFrame& frame,
                       const std::string& hebrewFragment, const std::string& reference,
                       const std::vector<MatchSpan>* spans = nullptr);

// Builds the page of the slot into `page` from the slot's position and sets the slot's offset.
// False (page and offset untouched) when the slot has no file, is not enabled, is minimised or
// its position is not found.
bool renderBookWindow(BookSlot& slot, const BookDisplay& display, RtfOutput& page);

// The window caption: the full reference of the top verse and the book file's title.
std::string bookWindowTitle(const BookSlot& slot);

// The scroll bar maps the whole file: range data start .. file size, position = offset.
struct BookScrollBar {
  int64_t minimum = 0;
  int64_t maximum = 0;
  int64_t position = 0;
};
BookScrollBar bookScrollRange(const BookSlot& slot);

// Navigation. Each returns true when the slot's position and offset moved to a verse that was
// found (the caller then refreshes the window); false leaves both as they were.
bool stepBookVerse(BookSlot& slot, int n);  // Up (-1) / Down (+1)
bool previousChapter(BookSlot& slot);       // Page Up
bool nextChapter(BookSlot& slot);           // Page Down
bool bookHome(BookSlot& slot);
bool bookEnd(BookSlot& slot);
bool bookThumb(BookSlot& slot, int64_t thumbPosition);

// Moves every other slot that has a file and is enabled, visible and synchronised to the
// source's book (matched by sync code), chapter and verse. Returns the slots whose verse was
// found: the caller renders them. A target without the book is left alone; a target without
// the verse keeps its text and offset (its position has already moved).
std::vector<int> synchroniseBooks(BookSlots& slots, int source);

// The contents of the three book selectors.
enum class SelectorMode { Single, Full };
struct BookSelectors {
  std::vector<std::string> books, chapters, verses;
  int book = -1, chapter = -1, verse = -1;  // selected indexes, -1 for none
};
BookSelectors fillBookSelectors(const BookSlot& slot, const VersePosition& position,
                                SelectorMode mode);
// A new selection in the selectors (0-based indexes); a change of the book list resets chapter
// and verse to 1, a change of the chapter list resets the verse.
enum class SelectorList { Book, Chapter, Verse };
VersePosition selectorPosition(int slot, SelectorList changed, int bookIndex, int chapterIndex,
                               int verseIndex);

// Switches a slot to another book file (the "Otevřít knihu" submenu): shares the stream of
// another enabled slot with the same file or opens it, then shows the same book (by sync code),
// chapter and verse when the new file has them, else its first verse. False when the file could
// not be opened (messages as openBookFile: a file that cannot be opened leaves the slot without
// a file, a bad version switches it off).
bool switchBookFile(BookSlots& slots, int index, const std::string& fileName, Ui& ui);

// The letter value of the selected glyph codes text[start, end), the sum of its decimal
// digits, and the sum of that number's digits (913 -> 913, 13, 4).
std::array<int, 3> NumericValue(std::string_view text, size_t start, size_t end);

}  // namespace selin
