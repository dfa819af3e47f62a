// Printing books: the print dialog's values and checks (margins against the printer's
// unprintable strip, font sizes, the item-number field, the books that can be printed) and the
// page layout of a print job or its preview.
//
// The layout reads the verses of a range (each optionally followed by the same verse of every
// synchronised book) or the hits of the last book search and places them on pages in device
// pixels: the reference of each verse, its text broken into lines at blanks and punctuation,
// Hebrew lines reversed into visual order and right-aligned, and separator rules. The result is
// a list of pages of positioned text runs and rules, so the GUI only paints them on a printer
// or into the preview image. Widths and font metrics come from the caller, so tests lay out
// with fixed-width fonts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_file.h"
#include "book/book_search.h"
#include "platform/ui.h"

namespace selin {

// The print settings; margins and item numbers live for the whole run, the rest is reset each
// time the dialog opens.
struct PrintSettings {
  // Margins in tenths of a millimetre.
  int marginLeft = 254, marginRight = 254, marginTop = 254, marginBottom = 254;
  int latinSize = 12, hebrewSize = 22;  // points
  int spacing = 10;                     // line spacing in tenths: 10, 15 or 20
  bool printResults = false;
  bool allSynchronised = false;
  bool separateVerses = false;
  std::vector<int> itemNumbers;  // hits to print (1-based) when itemsGiven
  bool itemsGiven = false;       // the item-number field held something; else every hit
  VersePosition rangeFrom, rangeTo;
  int printBook = 0;
};

// Sizes and spacing as the dialog sets them on every opening (margins and items are kept).
void resetPrintDialogValues(PrintSettings& settings);

// The printer device's geometry in device pixels.
struct PrinterGeometry {
  int horzRes = 0, vertRes = 0;               // printable area
  int offsetX = 0, offsetY = 0;               // unprintable strip at the left and top
  int dpiX = 600, dpiY = 600;                 // pixels per inch
  int physicalWidth = 0, physicalHeight = 0;  // whole sheet
};

enum class MarginSide { Left, Top, Right, Bottom };

// The unprintable strip of a side in tenths of a millimetre (the least margin allowed).
int minimumMargin(const PrinterGeometry& geometry, MarginSide side);
// 30% of the page in the side's direction, in tenths of a millimetre (the most allowed).
int maximumMargin(const PrinterGeometry& geometry, MarginSide side);
int& marginOf(PrintSettings& settings, MarginSide side);
// Raises every margin to its minimum (after the printer or its geometry changed).
void raiseMargins(PrintSettings& settings, const PrinterGeometry& geometry);
// A margin field's text after it lost the focus: millimetres, times 10 and truncated, raised to
// the side's minimum and lowered to its maximum. Text that is no number counts as 0.
int marginFromField(std::string_view text, const PrinterGeometry& geometry, MarginSide side);
// A margin in millimetres as the fields show it ("%2.1f").
std::string formatMargin(int tenths);

// A font size field: the number it starts with; below 5 it becomes 4.
int printFontSize(std::string_view text);
// The line spacing of a choice of "Řádkování:" (0, 1, 2 -> 10, 15, 20).
int spacingForChoice(int choice);

// The item numbers as the field shows them: "1,2,3".
std::string formatItemNumbers(const std::vector<int>& numbers);
// The item-number field read: the pieces between commas as decimal numbers, keeping those from
// 1 to hitCount in the given order, at most kMaxPrintItems. `given` tells whether the field
// held anything besides blanks (when not, every hit is printed).
inline constexpr size_t kMaxPrintItems = 49;
std::vector<int> parseItemNumbers(std::string_view field, int hitCount, bool& given);

// The slots that can be printed: enabled, with a file and visible, in slot order.
std::vector<int> printableBooks(const BookSlots& slots);
// Command "Tisk knihy...": false after showing NothingToPrint ("Není co tisknout...") when no book
// window can be printed.
bool checkSomethingToPrint(const BookSlots& slots, Ui& ui);

// The dialog's range when another book is chosen: the book's whole file.
void printRangeForBook(const BookSlot& slot, VersePosition& from, VersePosition& to);

// The print messages without a string-table id (caption "Chyba", stop icon).
void showPrintError(Ui& ui, std::string_view name);  // "print.printer_failed", ...

// ---- page layout ---------------------------------------------------------------------------

enum class PrintFont { Latin, Hebrew };
// Width in device pixels of stored bytes in one of the print fonts; Latin bytes are text in the
// Windows character set `charset`.
using PrintMeasure = std::function<int(std::string_view bytes, PrintFont font, int charset)>;

// The two print fonts' metrics in device pixels: line height (ascent + descent) and ascent.
struct PrintFontMetrics {
  int latinHeight = 0, latinAscent = 0;
  int hebrewHeight = 0, hebrewAscent = 0;
};

// The character height of a print font: size points at the printer's vertical resolution.
inline int printCharacterHeight(int points, int dpiY) { return points * dpiY / 72; }

// One piece of text on a page; (x, y) is the top left of its line box.
struct TextRun {
  int x = 0, y = 0;
  PrintFont font = PrintFont::Latin;
  int charset = 0;    // Windows character set of Latin text
  std::string bytes;  // stored bytes; Hebrew already in visual order
};

// A solid horizontal rule from x1 to x2 whose upper edge is at y.
struct RuleLine {
  int x1 = 0, x2 = 0, y = 0, thickness = 1;
};

struct PrintPage {
  std::vector<TextRun> runs;
  std::vector<RuleLine> rules;
};

// One verse to print.
struct PrintItem {
  int slot = 0;
  bool hebrew = false;
  int charset = 0;
  std::string shortReference;  // drawn when the verse is not the first one on a page
  std::string fullReference;
  std::string text;  // reading order
};

enum class PrintTarget { Printer, Preview };

// A print job or preview being laid out: the text area and the page cursor.
struct PrintLayout {
  PrintTarget target = PrintTarget::Printer;
  int left = 0;    // x of the text area
  int top = 0;     // first y of a page
  int width = 0;   // usable width
  int height = 0;  // usable height
  int dpiY = 600;
  int spacing = 10;
  PrintFontMetrics fonts;
  PrintMeasure measure;

  int x = 0, y = 0;
  bool pageStart = true;
  bool previewFull = false;  // the preview stopped at an item that did not fit
  std::vector<PrintPage> pages;

  int bottom() const { return top + height; }
};

// The text area of the settings on the printer: x = marginLeft × dpiX / 254 − offset X,
// first y likewise, usable width = physical width − (left + right margin) × dpiX / 254, height
// likewise. Starts the first page.
PrintLayout makePrintLayout(const PrinterGeometry& geometry, const PrintSettings& settings,
                            PrintTarget target, const PrintFontMetrics& fonts,
                            PrintMeasure measure);

void startPrintPage(PrintLayout& layout);
// Places one verse: false (nothing placed) when the preview page has no room for it.
bool placePrintItem(PrintLayout& layout, const PrintItem& item);
// A rule 2 mm below the cursor, 0.2 mm thick on the printer and 2 pixels in the preview.
void placeSeparator(PrintLayout& layout);

// One printed line of a verse: text[begin, end).
struct PrintLine {
  size_t begin = 0;
  size_t end = 0;
};
// Cuts a verse into lines at pieces that end with a blank or one of , . - ; : (or the end of
// the text). A line takes as many whole pieces as fit into width (firstWidth on the first
// line), at least one; lines stop when the rest holds only blanks. The text ends at a zero
// byte.
std::vector<PrintLine> breakPrintLines(std::string_view text, int firstWidth, int width,
                                       PrintFont font, int charset, const PrintMeasure& measure);

// Lays out the whole job (the printer: every page) or the first page (the preview) of the
// settings. `search` is the last book search (null when there is none). False after showing
// "Nesprávný rozsah tisku" when the book range is not found or reversed.
bool layOutPrintJob(PrintLayout& layout, const PrintSettings& settings, const BookSlots& slots,
                    const BookSearchState* search, Ui& ui);

}  // namespace selin
