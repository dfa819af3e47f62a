/*
 * Turns the print dialog's fields into checked settings and lays a print job out as pages of
 * positioned text runs and rules. makePrintLayout converts the margins from tenths of a millimetre
 * to device pixels and opens the first page. layOutPrintJob then feeds verses, from a book range
 * or from the last search's hits, through placePrintItem and placeSeparator, which share the
 * layout's cursor (x, y), its pageStart flag and its page list. breakPrintLines cuts each verse
 * with the caller's measure, so every width comes from that function. The printer target opens new
 * pages as needed, while the preview stops at the first item that does not fit and sets
 * previewFull.
 */
#include "print/print_layout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>
#include <cstdlib>

#include "resources/strings.h"
#include "text/decimal.h"

namespace selin {

namespace {

bool isPrintDelimiter(char c) {
  return c == ' ' || c == ',' || c == '.' || c == '-' || c == ';' || c == ':';
}

// The number a text starts with, as the dialog fields read it: blanks, a sign, digits.
long leadingNumber(std::string_view text) {
  // Only spaces and tabs are skipped: for "  -7" the scan starts at the sign, and "x7" gives 0.
  size_t i = text.find_first_not_of(" \t");
  // Other white space is no blank here: the number must start right after the blanks.
  if (i == std::string_view::npos ||
      !(text[i] == '-' || text[i] == '+' || std::isdigit(uint8_t(text[i]))))
    return 0;
  // A number that scanDecimal cannot read also counts as 0.
  return long(scanDecimal(text, i).value_or(0));
}

int textEnd(std::string_view text) {
  // The text ends at the first zero byte, if any, so "ab\0cd" gives 2.
  size_t end = text.find('\0');
  return int(end == std::string_view::npos ? text.size() : end);
}

bool onlyBlanks(std::string_view text, size_t from, size_t end) {
  for (size_t i = from; i < end; ++i)
    if (text[i] != ' ') return false;
  return true;
}

int lineHeight(const PrintLayout& layout, bool hebrew) {
  int h = layout.fonts.latinHeight;
  // A Hebrew item takes the taller of the two fonts, since its reference is drawn in the Latin
  // font on the same line.
  if (hebrew) h = std::max(h, layout.fonts.hebrewHeight);
  // Spacing is in tenths: a height of 50 pixels at spacing 15 steps 75 pixels; the result is at
  // least 1, so the cursor always moves.
  return std::max(1, h * layout.spacing / 10);
}

int measure(const PrintLayout& layout, std::string_view bytes, PrintFont font, int charset) {
  // Without a measure function every width is 0.
  return layout.measure ? layout.measure(bytes, font, charset) : 0;
}

// The print item of a verse of `slot`; the short reference is full when asked.
PrintItem itemOf(const BookSlot& slot, const VerseRecord& record, bool shortFull) {
  PrintItem item;
  item.slot = slot.index;
  item.hebrew = slot.hebrew;
  item.charset = slot.charset;
  const ReferenceStyle style = slot.hebrew ? ReferenceStyle::Hebrew : ReferenceStyle::Latin;
  // The short form is drawn on a page's later items; shortFull makes it full as well, as
  // layOutRange asks for verse 1 of each chapter.
  item.shortReference =
      formatVerseReference(slot, record.position, ReferenceMode::Print, style, shortFull);
  item.fullReference =
      formatVerseReference(slot, record.position, ReferenceMode::Print, style, true);
  item.text = record.text;
  return item;
}

// The same test that printableBooks uses; synchronised books must pass it to be added.
bool usable(const BookSlot& slot) { return slot.hasFile() && slot.enabled && slot.visible; }

// Places an item and its separator; false when the preview is full.
bool place(PrintLayout& layout, const PrintItem& item, bool separate) {
  // When the item fails, no separator is placed, so the preview never ends on a lone rule.
  if (!placePrintItem(layout, item)) return false;
  if (separate) placeSeparator(layout);
  return true;
}

// The verses of the range, each followed by the synchronised books' same verse.
void layOutRange(PrintLayout& layout, const PrintSettings& settings, const BookSlots& slots,
                 const BookSlot& book, int64_t from, int64_t to) {
  VerseRecord record;
  record.offset = from;
  // Offsets are taken one by one from `from`; the loop also ends when readVerse fails.
  while (record.offset <= to && readVerse(book, record)) {
    // Tested again after the read, so a record whose offset ends past `to` is not placed.
    if (record.offset > to) break;
    if (!placePrintItem(layout, itemOf(book, record, record.position.verse == 1))) return;
    if (settings.allSynchronised) {
      // Other books are matched through this book's syncCode, not through its position; a null
      // entry makes every slot be skipped, so no additions are made.
      const BookEntry* entry = book.book(record.position.book);
      for (const BookSlot& other : slots) {
        if (other.index == book.index || !usable(other) || !other.synchronised || !entry) continue;
        auto row = std::find_if(other.books.begin(), other.books.end(),
                                [&](const BookEntry& e) { return e.syncCode == entry->syncCode; });
        if (row == other.books.end()) continue;  // book missing: the next slot
        VerseRecord same;
        // The matching row's position, counted from 1, is the book number in the other slot (the
        // 3rd row gives book 3); chapter and verse are kept.
        same.offset = LocateVerse(other, {other.index, int(row - other.books.begin()) + 1,
                                          record.position.chapter, record.position.verse});
        // Verse missing: no more additions for this verse.
        if (same.offset == 0 || !readVerse(other, same)) break;
        // A full preview ends the whole range here.
        if (!placePrintItem(layout, itemOf(other, same, false))) return;
      }
    }
    // The separator follows the verse together with its synchronised additions.
    if (settings.separateVerses) placeSeparator(layout);
    const int64_t next = record.offset + 1;
    if (next <= record.offset) break;
    record.offset = next;
  }
}

}  // namespace

// The margins, item numbers, range and book are left as they are.
void resetPrintDialogValues(PrintSettings& settings) {
  settings.latinSize = 12;
  settings.hebrewSize = 22;
  settings.spacing = 10;
  settings.printResults = false;
  settings.allSynchronised = false;
  settings.separateVerses = false;
}

int minimumMargin(const PrinterGeometry& g, MarginSide side) {
  // A dpi of 0 or less counts as 1, so there is no division by zero.
  const int64_t dx = std::max(1, g.dpiX), dy = std::max(1, g.dpiY);
  int64_t v = 0;
  switch (side) {
    // There are 254 tenths of a millimetre in an inch: offsetX 100 at 600 dpi gives 254 × 100 /
    // 600 = 42, that is 4.2 mm.
    case MarginSide::Left: v = 254LL * g.offsetX / dx; break;
    // The right strip is what is left of the sheet after the left strip and the printable width.
    case MarginSide::Right: v = 254LL * (g.physicalWidth - g.offsetX - g.horzRes) / dx; break;
    case MarginSide::Top: v = 254LL * g.offsetY / dy; break;
    case MarginSide::Bottom: v = 254LL * (g.physicalHeight - g.offsetY - g.vertRes) / dy; break;
  }
  // A geometry that gives a negative strip yields 0.
  return int(std::max<int64_t>(0, v));
}

int maximumMargin(const PrinterGeometry& g, MarginSide side) {
  const bool horizontal = side == MarginSide::Left || side == MarginSide::Right;
  // 254 × 30% = 76.2: a sheet 5100 pixels wide at 600 dpi allows int(76.2 × 5100 / 600) = 647,
  // that is 64.7 mm.
  return horizontal ? int(76.2 * g.physicalWidth / std::max(1, g.dpiX))
                    : int(76.2 * g.physicalHeight / std::max(1, g.dpiY));
}

int& marginOf(PrintSettings& s, MarginSide side) {
  switch (side) {
    case MarginSide::Left: return s.marginLeft;
    case MarginSide::Top: return s.marginTop;
    case MarginSide::Right: return s.marginRight;
    case MarginSide::Bottom: break;
  }
  // Bottom, and any value outside the enum's four, lands here.
  return s.marginBottom;
}

void raiseMargins(PrintSettings& settings, const PrinterGeometry& geometry) {
  for (MarginSide side :
       {MarginSide::Left, MarginSide::Top, MarginSide::Right, MarginSide::Bottom}) {
    int& m = marginOf(settings, side);
    // Only raises; a margin above the side's maximum stays as it is.
    m = std::max(m, minimumMargin(geometry, side));
  }
}

int marginFromField(std::string_view text, const PrinterGeometry& geometry, MarginSide side) {
  // Millimetres with a decimal point or a decimal comma, whatever the process locale says.
  std::string s(text.substr(0, 64));
  std::replace(s.begin(), s.end(), ',', '.');
  const size_t start = s.find_first_not_of(" \t");
  double mm = 0;
  if (start != std::string::npos) {
    const char* first = s.data() + start;
    // std::from_chars accepts no leading '+', so it is stepped over; a '-' is left for from_chars.
    if (*first == '+') ++first;
    const auto [end, error] = std::from_chars(first, s.data() + s.size(), mm);
    if (error != std::errc() || !(mm == mm)) mm = 0;  // no number, out of range or NaN
    (void)end;
  }
  // The clamp keeps mm × 10 within int.
  mm = std::clamp(mm, -1e6, 1e6);
  // The conversion truncates toward zero: "12,57" reads 12.57 mm and becomes 125 tenths.
  int tenths = int(mm * 10);
  tenths = std::max(tenths, minimumMargin(geometry, side));
  // A printer whose unprintable strip exceeds 30% of the page keeps its strip.
  return std::max(std::min(tenths, maximumMargin(geometry, side)), minimumMargin(geometry, side));
}

std::string formatMargin(int tenths) {
  // "%2.1f" without the locale's decimal comma, so the field reads back the same everywhere.
  const int whole = tenths / 10, tenth = std::abs(tenths % 10);
  std::string out =
      (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(tenth);
  return out;
}

int printFontSize(std::string_view text) {
  const long v = leadingNumber(text);
  // Text without a number reads 0 and also becomes 4; sizes over 1000 are cut to 1000.
  if (v < 5) return 4;
  return int(std::min(v, 1000L));
}

int spacingForChoice(int choice) {
  static constexpr int kSpacings[] = {10, 15, 20};
  // Any other choice falls back to single spacing (10).
  return choice >= 0 && choice < 3 ? kSpacings[choice] : 10;
}

std::string formatItemNumbers(const std::vector<int>& numbers) {
  std::string out;
  for (int n : numbers) {
    // No blank follows the comma, so parseItemNumbers reads the text back unchanged.
    if (!out.empty()) out += ',';
    out += std::to_string(n);
  }
  return out;
}

std::vector<int> parseItemNumbers(std::string_view field, int hitCount, bool& given) {
  // Only spaces, tabs and line breaks count as empty here.
  given = field.find_first_not_of(" \t\r\n") != std::string_view::npos;
  std::vector<int> numbers;
  if (!given) return numbers;
  size_t start = 0;
  // The `<=` lets the piece after the last comma be read even when it is empty; after that piece,
  // start passes the size and the loop ends.
  while (start <= field.size() && numbers.size() < kMaxPrintItems) {
    size_t comma = field.find(',', start);
    if (comma == std::string_view::npos) comma = field.size();
    const long n = leadingNumber(field.substr(start, comma - start));
    // Numbers out of range and unreadable pieces are dropped, while duplicates are kept: "2, 9,,2"
    // with hitCount 5 gives {2, 2}.
    if (n >= 1 && n <= hitCount) numbers.push_back(int(n));
    start = comma + 1;
  }
  return numbers;
}

std::vector<int> printableBooks(const BookSlots& slots) {
  std::vector<int> out;
  for (const BookSlot& slot : slots)
    if (usable(slot)) out.push_back(slot.index);
  return out;
}

bool checkSomethingToPrint(const BookSlots& slots, Ui& ui) {
  if (!printableBooks(slots).empty()) return true;
  showMessage(ui, Msg::NothingToPrint, Icon::Information);
  return false;
}

void printRangeForBook(const BookSlot& slot, VersePosition& from, VersePosition& to) {
  wholeFileRange(slot, from, to);
}

void showPrintError(Ui& ui, std::string_view name) {
  Message m;
  // The caption is the table's error caption; the body is looked up by name and is empty when the
  // name is unknown.
  m.captionId = Msg::ErrorCaption;
  m.text = std::string(namedText(name));
  m.caption = std::string(stringText(Msg::ErrorCaption));
  m.icon = Icon::Stop;
  ui.show(m);
}

PrintLayout makePrintLayout(const PrinterGeometry& g, const PrintSettings& s, PrintTarget target,
                            const PrintFontMetrics& fonts, PrintMeasure measure) {
  PrintLayout layout;
  layout.target = target;
  const int64_t dx = std::max(1, g.dpiX), dy = std::max(1, g.dpiY);
  // Device x counts from the end of the unprintable strip, so the strip is subtracted: marginLeft
  // 254 (25.4 mm) at 600 dpi with offsetX 100 gives 600 − 100 = 500.
  layout.left = int(int64_t(s.marginLeft) * dx / 254 - g.offsetX);
  layout.top = int(int64_t(s.marginTop) * dy / 254 - g.offsetY);
  // A sheet 5100 pixels wide at 600 dpi with both margins at 254 leaves 5100 − 1200 = 3900 pixels.
  layout.width = int(g.physicalWidth - int64_t(s.marginLeft + s.marginRight) * dx / 254);
  layout.height = int(g.physicalHeight - int64_t(s.marginTop + s.marginBottom) * dy / 254);
  layout.dpiY = int(dy);
  layout.spacing = s.spacing;
  layout.fonts = fonts;
  layout.measure = std::move(measure);
  // A layout made here always holds a page, so the placing functions' pages.back() has a page to
  // refer to.
  startPrintPage(layout);
  return layout;
}

void startPrintPage(PrintLayout& layout) {
  layout.pages.emplace_back();
  layout.x = layout.left;
  layout.y = layout.top;
  // The next item placed draws its full reference.
  layout.pageStart = true;
}

std::vector<PrintLine> breakPrintLines(std::string_view text, int firstWidth, int width,
                                       PrintFont font, int charset, const PrintMeasure& measure) {
  // Bytes after a zero byte are never printed.
  const size_t end = size_t(textEnd(text));
  std::vector<PrintLine> lines;
  size_t start = 0;
  bool first = true;
  // A tail of spaces alone makes no line, so an all-blank verse gives an empty list.
  while (start < end && !onlyBlanks(text, start, end)) {
    const int room = first ? firstWidth : width;
    int used = 0;
    size_t pos = start;
    while (pos < end) {
      size_t pieceEnd = pos;
      while (pieceEnd < end && !isPrintDelimiter(text[pieceEnd])) ++pieceEnd;
      if (pieceEnd < end) ++pieceEnd;  // the piece keeps its delimiter
      // Widths are summed piece by piece, so the measure never sees a whole line. With 10 pixels
      // per byte and width 50, "ab cd ef" gives the pieces "ab " (30), "cd " (30) and "ef" (20),
      // and the lines [0,3) and [3,8).
      const int w = measure ? measure(text.substr(pos, pieceEnd - pos), font, charset) : 0;
      // The first piece of a line is taken even when it is too wide, so every line moves on.
      if (pos > start && used + w > room) break;
      used += w;
      pos = pieceEnd;
    }
    // The lines cover the text without gaps: blanks and delimiters stay at the end of the line
    // they close.
    lines.push_back({start, pos});
    start = pos;
    first = false;
  }
  return lines;
}

bool placePrintItem(PrintLayout& layout, const PrintItem& item) {
  const int step = lineHeight(layout, item.hebrew);
  // The item's first line must fit below the cursor before anything of the item is placed.
  if (layout.y + step > layout.bottom()) {
    if (layout.target == PrintTarget::Preview) {
      layout.previewFull = true;
      return false;
    }
    // A page with nothing on it yet is not replaced, since a new page would have no more room.
    if (!layout.pageStart) startPrintPage(layout);
  }
  PrintPage* page = &layout.pages.back();
  // Whether this is the page's first item decides which form of the reference is drawn.
  const std::string& reference = layout.pageStart ? item.fullReference : item.shortReference;
  const int r = measure(layout, reference, PrintFont::Latin, item.charset);
  TextRun ref{layout.x, layout.y, PrintFont::Latin, item.charset, reference};
  if (item.hebrew) {
    // A Hebrew reference sits at the right edge, and the y shift by the ascent difference puts its
    // Latin baseline on the Hebrew line's baseline.
    ref.x = layout.x + layout.width - r;
    ref.y = layout.y + layout.fonts.hebrewAscent - layout.fonts.latinAscent;
  }
  page->runs.push_back(ref);
  layout.pageStart = false;

  const PrintFont font = item.hebrew ? PrintFont::Hebrew : PrintFont::Latin;
  // The first line leaves room r for the reference; later lines use the whole width.
  const std::vector<PrintLine> lines = breakPrintLines(item.text, layout.width - r, layout.width,
                                                       font, item.charset, layout.measure);
  // A verse of only blanks still takes the line of its reference.
  if (lines.empty()) layout.y += step;
  for (size_t k = 0; k < lines.size(); ++k) {
    // A verse taller than the room left goes on on the next page instead of running into the
    // bottom margin; the preview shows the first page only.
    if (k > 0 && layout.y + step > layout.bottom()) {
      if (layout.target == PrintTarget::Preview) {
        layout.previewFull = true;
        // The item still counts as placed (true), with only its first lines shown.
        break;
      }
      startPrintPage(layout);
      layout.pageStart = false;  // a continued verse gets no second reference
      // pages.back() is taken again, because emplace_back in startPrintPage may move the pages and
      // leave the old pointer invalid.
      page = &layout.pages.back();
    }
    const int indent = k == 0 ? r : 0;
    std::string bytes(item.text.substr(lines[k].begin, lines[k].end - lines[k].begin));
    TextRun run{layout.x + indent, layout.y, font, item.charset, {}};
    if (item.hebrew) {
      // The bytes are reversed one by one into visual order and then right-aligned by their
      // measured width; the first line also stays clear of the reference.
      std::reverse(bytes.begin(), bytes.end());
      run.x = layout.x + layout.width - indent - measure(layout, bytes, font, item.charset);
    }
    run.bytes = std::move(bytes);
    page->runs.push_back(std::move(run));
    layout.y += step;
  }
  return true;
}

void placeSeparator(PrintLayout& layout) {
  // 2 mm in pixels: at 600 dpi, int(2 × 600 / 25.4) = 47, so the rule's top is 47 pixels below the
  // cursor and the cursor moves down 94.
  const int gap = int(2.0 * layout.dpiY / 25.4);
  const bool printer = layout.target == PrintTarget::Printer;
  // Only the printer breaks a page for the rule; the preview places it wherever the cursor is.
  if (printer && layout.y + gap > layout.bottom()) startPrintPage(layout);
  // 0.2 mm at 600 dpi is int(4.72) = 4 pixels, and never less than 1.
  const int thickness = printer ? std::max(1, int(0.2 * layout.dpiY / 25.4)) : 2;
  layout.pages.back().rules.push_back(
      {layout.x, layout.x + layout.width, layout.y + gap, thickness});
  layout.y += 2 * gap;
}

bool layOutPrintJob(PrintLayout& layout, const PrintSettings& settings, const BookSlots& slots,
                    const BookSearchState* search, Ui& ui) {
  if (!settings.printResults) {
    if (settings.printBook < 0 || settings.printBook >= kBookSlots) {
      showMessage(ui, Msg::BadPrintRange, Icon::Stop);
      return false;
    }
    const BookSlot& book = slots[size_t(settings.printBook)];
    // A book without a file locates nothing, so its range reads as 0 and is refused.
    const int64_t from = book.hasFile() ? LocateVerse(book, settings.rangeFrom) : 0;
    const int64_t to = book.hasFile() ? LocateVerse(book, settings.rangeTo) : 0;
    // An offset of 0 counts as a verse not found, as it does in layOutRange.
    if (from == 0 || to == 0 || to < from) {
      showMessage(ui, Msg::BadPrintRange, Icon::Stop);
      return false;
    }
    layOutRange(layout, settings, slots, book, from, to);
    return true;
  }
  // Without a search, or when the searched book has no file or is disabled, nothing is laid out
  // and no message is shown, yet the job counts as done; visibility is not checked here.
  if (!search || search->searchedBook < 0 || search->searchedBook >= kBookSlots) return true;
  const BookSlot& book = slots[size_t(search->searchedBook)];
  if (!book.hasFile() || !book.enabled) return true;
  // The field's numbers keep their order and duplicates; without any, every hit from 1 to hitCount
  // is taken.
  std::vector<int> numbers = settings.itemNumbers;
  if (!settings.itemsGiven) {
    numbers.clear();
    for (int i = 1; i <= search->hitCount(); ++i) numbers.push_back(i);
  }
  for (int n : numbers) {
    // Numbers outside the current hit count are skipped.
    if (n < 1 || n > search->hitCount()) continue;
    VerseRecord record;
    // Item n is the hit at index n − 1.
    record.offset = search->hits[size_t(n - 1)];
    if (!readVerse(book, record)) continue;
    // Search hits always carry their full reference; a full preview ends the list.
    if (!place(layout, itemOf(book, record, true), settings.separateVerses)) break;
  }
  return true;
}

}  // namespace selin
