// Print dialog values and the page layout of print jobs and previews, with fonts whose every
// byte is 10 pixels wide on a printer of 254 dpi (one pixel per tenth of a millimetre).
#include "print/print_layout.h"

#include <gtest/gtest.h>

#include "book/book_fixture.h"
#include "book/book_search.h"
#include "support/recording_ui.h"

namespace selin {
namespace {

using test::at;
using test::RecordingUi;

// A4 at 254 dpi with a 5 mm unprintable strip left and top, 3 mm right, 7 mm bottom.
PrinterGeometry a4() {
  PrinterGeometry g;
  g.dpiX = g.dpiY = 254;
  g.physicalWidth = 2100;
  g.physicalHeight = 2970;
  g.offsetX = 50;
  g.offsetY = 50;
  // The printable area is the paper minus both strips: 2100 − 50 − 30 = 2020 pixels wide and 2970
  // − 50 − 70 = 2850 high.
  g.horzRes = 2100 - 50 - 30;
  g.vertRes = 2970 - 50 - 70;
  return g;
}

// The tests below rely on these four values: 40-pixel Latin lines, 60-pixel Hebrew lines, and a 45
// − 30 baseline shift between the two fonts.
const PrintFontMetrics kFonts{40, 30, 60, 45};

// Font and charset are ignored, so any width is simply bytes × 10. For example, the 9-byte "Long
// 1:1 " is 90 pixels.
PrintMeasure tenPixels() {
  return [](std::string_view bytes, PrintFont, int) { return int(bytes.size()) * 10; };
}

// Every test measures with the same fonts and widths, so the pixel positions it expects follow
// from byte counts alone.
PrintLayout layoutFor(const PrintSettings& s, PrintTarget target = PrintTarget::Printer,
                      PrinterGeometry g = a4()) {
  return makePrintLayout(g, s, target, kFonts, tenPixels());
}

// Only the bytes are kept, so a test can compare the reading order of runs without their positions
// or fonts.
std::vector<std::string> runTexts(const PrintPage& page) {
  std::vector<std::string> out;
  for (const TextRun& r : page.runs) out.push_back(r.bytes);
  return out;
}

TEST(PrintMargins, RaisedToTheStripAndLoweredToThirtyPercent) {
  const PrinterGeometry g = a4();
  // Each minimum is that side's unprintable strip. Right is 2100 − 50 − 2020 = 30, and bottom is
  // 2970 − 50 − 2850 = 70.
  EXPECT_EQ(minimumMargin(g, MarginSide::Left), 50);
  EXPECT_EQ(minimumMargin(g, MarginSide::Right), 30);
  EXPECT_EQ(minimumMargin(g, MarginSide::Top), 50);
  EXPECT_EQ(minimumMargin(g, MarginSide::Bottom), 70);
  // Each maximum is 30% of the paper along that side: 0.3 × 2100 = 630 and 0.3 × 2970 = 891.
  EXPECT_EQ(maximumMargin(g, MarginSide::Left), 630);
  EXPECT_EQ(maximumMargin(g, MarginSide::Bottom), 891);

  struct Case {
    const char* text;
    MarginSide side;
    int tenths;
  } cases[] = {
      {"25.4", MarginSide::Left, 254}, {"1", MarginSide::Left, 50},
      {"2.99", MarginSide::Right, 30}, {"3.19", MarginSide::Right, 31},
      {"100", MarginSide::Top, 891},   {"100", MarginSide::Bottom, 891},
      {"abc", MarginSide::Top, 50},    {"-5", MarginSide::Bottom, 70},
      {"", MarginSide::Left, 50},      {"1e300", MarginSide::Right, 630},
      {"25,4", MarginSide::Left, 254}, {" +12.5mm", MarginSide::Top, 125},
  };
  // Millimetres become tenths, and the fraction is dropped: "3.19" gives 31. The result is then
  // clamped to the side's range, so "1" becomes 50 and "100" becomes 891. Empty, negative or
  // unreadable text gives the minimum, and a huge value gives the maximum. A comma works as a
  // decimal point, and a leading blank, a plus sign and a trailing "mm" are accepted.
  for (const Case& c : cases) EXPECT_EQ(marginFromField(c.text, g, c.side), c.tenths) << c.text;

  PrintSettings s;
  s.marginLeft = 10;
  s.marginBottom = 300;
  // Only margins below the strip are raised. The 10 becomes 50, while the 300 stays as it is.
  raiseMargins(s, g);
  EXPECT_EQ(s.marginLeft, 50);
  EXPECT_EQ(s.marginBottom, 300);
  // Tenths are written back as millimetres with one decimal, so 50 becomes "5.0".
  EXPECT_EQ(formatMargin(254), "25.4");
  EXPECT_EQ(formatMargin(50), "5.0");
  EXPECT_EQ(formatMargin(3), "0.3");
}

TEST(PrintFields, FontSizesAndSpacing) {
  // Zero, empty, negative or unreadable sizes all fall back to 4, which is also the smallest
  // accepted size.
  for (const char* t : {"0", "4", "", "-3", "x"}) EXPECT_EQ(printFontSize(t), 4) << t;
  EXPECT_EQ(printFontSize("5"), 5);
  EXPECT_EQ(printFontSize(" 22"), 22);
  // The choice index maps to tenths of the line height. Spacing 15 turns a 40-pixel line into 60
  // pixels, as the preview test relies on.
  EXPECT_EQ(spacingForChoice(0), 10);
  EXPECT_EQ(spacingForChoice(1), 15);
  EXPECT_EQ(spacingForChoice(2), 20);
}

TEST(PrintFields, ItemNumbersKeepValidHitsInOrder) {
  struct Case {
    const char* field;
    std::vector<int> numbers;
    bool given;
  } cases[] = {
      {"0,3,x,99", {3}, true}, {"10", {10}, true}, {"5, 2,5", {5, 2, 5}, true},
      {"   ", {}, false},      {"", {}, false},    {",,", {}, true},
  };
  for (const Case& c : cases) {
    bool given = false;
    // With a limit of 10, numbers from 1 to 10 are kept in the order typed, duplicates included;
    // 0, 99 and non-numbers are dropped. "given" is set by any non-blank field, even one like ",,"
    // that yields no number.
    EXPECT_EQ(parseItemNumbers(c.field, 10, given), c.numbers) << c.field;
    EXPECT_EQ(given, c.given) << c.field;
  }
  std::string many;
  for (int i = 0; i < 60; ++i) many += "1,";
  bool given = false;
  // Sixty valid entries are cut to kMaxPrintItems.
  EXPECT_EQ(parseItemNumbers(many, 10, given).size(), kMaxPrintItems);
  EXPECT_EQ(formatItemNumbers({3, 1, 2}), "3,1,2");
  EXPECT_EQ(formatItemNumbers({}), "");
}

TEST(PrintLines, BreaksAfterDelimitersAndKeepsTheBlank) {
  struct Case {
    std::string_view text;
    int first, width;
    std::vector<std::string> lines;
  } cases[] = {
      // 10 pixels a byte: "ab, " is "ab," + " " -> the blank after the comma opens line 2.
      {"ab, cd", 30, 30, {"ab,", " cd"}},
      {"one two three", 80, 80, {"one two ", "three"}},
      {"one two three", 40, 200, {"one ", "two three"}},
      {"a-b;c:d.e", 40, 40, {"a-b;", "c:d.", "e"}},
      {"verylongword end", 50, 50, {"verylongword ", "end"}},
      {"word   ", 30, 30, {"word "}},
      {"   ", 100, 100, {}},
      {std::string_view("ab\0cd", 5), 100, 100, {"ab"}},
  };
  // Each PrintLine is a byte range [begin, end) into the text. Breaks fall after blanks and after
  // "-;:.," characters. A word wider than the line stays whole, a run of trailing blanks keeps
  // only one, blank-only text gives no line, and a NUL ends the text.
  for (const Case& c : cases) {
    const std::string text(c.text);
    std::vector<std::string> got;
    for (const PrintLine& l :
         breakPrintLines(text, c.first, c.width, PrintFont::Latin, 238, tenPixels()))
      got.push_back(text.substr(l.begin, l.end - l.begin));
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

TEST(PrintLayout, TextAreaFollowsMarginsAndStrip) {
  PrintSettings s;
  // A fresh layout already holds one page, which later tests index even when nothing is placed.
  PrintLayout layout = layoutFor(s);
  // Positions count from the printable origin. The expected 254-tenth default margin therefore
  // gives left 254 − 50 = 204, while width is the paper minus both margins: 2100 − 508 = 1592.
  EXPECT_EQ(layout.left, 254 - 50);
  EXPECT_EQ(layout.top, 254 - 50);
  EXPECT_EQ(layout.width, 2100 - 508);
  EXPECT_EQ(layout.height, 2970 - 508);
  ASSERT_EQ(layout.pages.size(), 1u);
}

BookSlots latinSlots() {
  BookSlots slots = makeBookSlots();
  slots[0] = test::slotFromSource(test::latinSource(), 0);
  return slots;
}

TEST(PrintLayout, RangeBreaksPagesAndRepeatsFullReferenceOnEachPage) {
  BookSlots slots = latinSlots();
  PrintSettings s;
  s.printBook = 0;
  s.rangeFrom = at(3, 4, 1);  // Psalms 4:1 .. 5:5: nine verses
  s.rangeTo = at(3, 5, 5);
  s.marginTop = 50;
  s.marginBottom = 2970 - 50 - 180;  // 180 pixels: four 40-pixel lines a page
  RecordingUi ui;
  PrintLayout layout = layoutFor(s);
  ASSERT_TRUE(layOutPrintJob(layout, s, slots, nullptr, ui));
  EXPECT_TRUE(ui.messages.empty());
  // Four verses fit on each 180-pixel page, so the nine verses fill pages of 4, 4 and 1.
  ASSERT_EQ(layout.pages.size(), 3u);
  // Each verse is one reference run and one text line.
  EXPECT_EQ(runTexts(layout.pages[0]),
            (std::vector<std::string>{"Psalms 4:1 ", "Psalm 4 verse 1", "2 ", "Psalm 4 verse 2",
                                      "3 ", "Psalm 4 verse 3", "4 ", "Psalm 4 verse 4"}));
  EXPECT_EQ(layout.pages[1].runs[0].bytes, "Psalms 5:1 ");
  EXPECT_EQ(layout.pages[1].runs[2].bytes, "2 ");
  EXPECT_EQ(layout.pages[2].runs[0].bytes, "Psalms 5:5 ");  // first on its page: full
  // Text starts behind the reference, lines advance by the line height.
  const TextRun& text = layout.pages[0].runs[1];
  // The reference "Psalms 4:1 " is 11 bytes, or 110 pixels, and the verse text starts right after
  // it.
  EXPECT_EQ(text.x, layout.left + 110);
  // runs[3] is the text of the second verse, placed one 40-pixel line lower.
  EXPECT_EQ(layout.pages[0].runs[3].y, text.y + 40);
}

TEST(PrintLayout, PreviewStopsAtTheFirstItemThatDoesNotFit) {
  BookSlots slots = latinSlots();
  PrintSettings s;
  s.rangeFrom = at(3, 4, 1);
  s.rangeTo = at(3, 5, 5);
  s.marginTop = 50;
  s.marginBottom = 2970 - 50 - 180;
  s.spacing = 15;  // 60-pixel lines: three verses
  RecordingUi ui;
  PrintLayout layout = layoutFor(s, PrintTarget::Preview);
  ASSERT_TRUE(layOutPrintJob(layout, s, slots, nullptr, ui));
  // Unlike a printer job, the preview adds no second page. It stops after three verses (six runs)
  // and sets previewFull.
  ASSERT_EQ(layout.pages.size(), 1u);
  EXPECT_EQ(layout.pages[0].runs.size(), 6u);
  EXPECT_TRUE(layout.previewFull);
}

TEST(PrintLayout, BadRangeShowsMessageAndPlacesNothing) {
  BookSlots slots = latinSlots();
  struct Case {
    VersePosition from, to;
  } cases[] = {{at(1, 2, 1), at(1, 1, 1)}, {at(1, 9, 1), at(1, 9, 1)}, {at(1, 1, 1), at(7, 1, 1)}};
  // The first range ends before it starts; the other two name positions the test book is expected
  // not to supply. Each is refused with exactly one stop message.
  for (const Case& c : cases) {
    PrintSettings s;
    s.rangeFrom = c.from;
    s.rangeTo = c.to;
    RecordingUi ui;
    PrintLayout layout = layoutFor(s);
    EXPECT_FALSE(layOutPrintJob(layout, s, slots, nullptr, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Nesprávný rozsah tisku");
    EXPECT_EQ(ui.messages[0].caption, "Chyba");
    EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
    // A refused range leaves the initial page in place but empty.
    EXPECT_TRUE(layout.pages[0].runs.empty());
  }
}

TEST(PrintLayout, LongVerseContinuesOnTheNextPage) {
  BookSource src;
  src.books.push_back({"Long", "L", {{1, 1, "aaaa bbbb cccc dddd eeee ffff"}}});
  BookSlots slots = makeBookSlots();
  slots[0] = test::slotFromSource(src, 0);
  PrintSettings s;
  s.rangeFrom = s.rangeTo = at(1, 1, 1);
  s.marginLeft = 50;
  // The text width is 2100 − 50 − 1950 = 100 pixels, the bottom gap leaves 80 pixels, or two
  // 40-pixel lines, and both margins sit at the strip.
  s.marginRight = 2100 - 50 - 100;  // 100 pixels wide: two pieces a line
  s.marginTop = 50;
  s.marginBottom = 2970 - 50 - 80;  // two lines a page
  RecordingUi ui;
  PrintLayout layout = layoutFor(s);
  ASSERT_TRUE(layOutPrintJob(layout, s, slots, nullptr, ui));
  std::vector<std::string> all;
  for (const PrintPage& p : layout.pages) {
    for (const TextRun& r : p.runs) {
      // No run may reach below the text area; 40 is the Latin line height.
      EXPECT_LE(r.y + 40, layout.bottom());
      all.push_back(r.bytes);
    }
  }
  // The reference "Long 1:1 " is 90 pixels: only the first piece beside it.
  EXPECT_EQ(all,
            (std::vector<std::string>{"Long 1:1 ", "aaaa ", "bbbb cccc ", "dddd eeee ", "ffff"}));
  // The first line, with only 10 pixels left beside the reference, still takes one piece whole.
  // The next two 100-pixel lines fill page 1, and "ffff" moves to page 2.
  EXPECT_EQ(layout.pages.size(), 2u);
}

TEST(PrintLayout, HebrewIsReversedAndRightAligned) {
  BookSlots slots = makeBookSlots();
  slots[0] = test::slotFromSource(test::hebrewSource(), 0);
  PrintSettings s;
  s.rangeFrom = s.rangeTo = at(1, 1, 1);
  RecordingUi ui;
  PrintLayout layout = layoutFor(s);
  ASSERT_TRUE(layOutPrintJob(layout, s, slots, nullptr, ui));
  const PrintPage& page = layout.pages[0];
  ASSERT_EQ(page.runs.size(), 2u);
  const TextRun& ref = page.runs[0];
  EXPECT_EQ(ref.bytes, " Genesis 1:1");
  EXPECT_EQ(ref.font, PrintFont::Latin);
  // The 12-byte reference " Genesis 1:1" is 120 pixels wide and ends at the right edge of the text
  // area.
  EXPECT_EQ(ref.x + 120, layout.left + layout.width);
  EXPECT_EQ(ref.y, layout.top + 45 - 30);  // baselines of both fonts match
  const TextRun& text = page.runs[1];
  std::string visual = test::glyphs("בְּרֵאשִׁית בָּרָא אֱלֹהִים");
  std::reverse(visual.begin(), visual.end());
  EXPECT_EQ(text.bytes, visual);
  EXPECT_EQ(text.font, PrintFont::Hebrew);
  // The reversed Hebrew bytes end just left of the reference.
  EXPECT_EQ(text.x + int(visual.size()) * 10, layout.left + layout.width - 120);
  EXPECT_EQ(layout.y, layout.top + 60);  // the taller Hebrew line height
}

TEST(PrintLayout, SynchronisedBooksFollowEachVerse) {
  // Slot 1 lacks Genesis 1:2, slot 2 lacks Genesis altogether, slot 3 has everything.
  BookSource partial;
  partial.books.push_back({"Gn", "Gen", {{1, 1, "p1"}, {1, 3, "p3"}}});
  BookSource other;
  other.books.push_back({"Ex", "Exod", {{1, 1, "x"}}});
  BookSource full;
  full.books.push_back({"Ge", "Gen", {{1, 1, "f1"}, {1, 2, "f2"}, {1, 3, "f3"}}});
  BookSlots slots = latinSlots();
  slots[1] = test::slotFromSource(partial, 1);
  slots[2] = test::slotFromSource(other, 2);
  slots[3] = test::slotFromSource(full, 3);
  // Slot 4 holds the same full book as slot 3, but because it is not synchronised it never appears
  // in the output below.
  slots[4] = test::slotFromSource(full, 4);  // not synchronised
  for (int i : {1, 2, 3}) slots[size_t(i)].synchronised = true;
  PrintSettings s;
  s.rangeFrom = at(1, 1, 1);
  s.rangeTo = at(1, 1, 3);
  s.allSynchronised = true;
  s.separateVerses = true;
  RecordingUi ui;
  PrintLayout layout = layoutFor(s);
  ASSERT_TRUE(layOutPrintJob(layout, s, slots, nullptr, ui));
  EXPECT_EQ(runTexts(layout.pages[0]),
            (std::vector<std::string>{"Genesis 1:1 ", "In the beginning", "1 ", "p1", "1 ", "f1",
                                      "2 ", "And the earth",  // Gen 1:2 missing in slot 1
                                      "3 ", "Let there be light", "3 ", "p3", "3 ", "f3"}));
  // One separator per verse, 2 mm below the cursor and 0.2 mm thick; the cursor moves 4 mm.
  ASSERT_EQ(layout.pages[0].rules.size(), 3u);
  const RuleLine& rule = layout.pages[0].rules[0];
  // Verse 1 took three 40-pixel lines (Latin, slot 1, slot 3). The rule lies 20 tenths (2 mm)
  // below that and spans the whole text width.
  EXPECT_EQ(rule.y, layout.top + 3 * 40 + 20);
  EXPECT_EQ(rule.thickness, 2);
  EXPECT_EQ(rule.x2 - rule.x1, layout.width);
  // The next verse starts 40 below the end of verse 1, leaving 20 tenths of gap after the rule.
  EXPECT_EQ(layout.pages[0].runs[6].y, layout.top + 3 * 40 + 40);
}

TEST(PrintLayout, ResultsPrintChosenHitsWithFullReferences) {
  BookSlots slots = latinSlots();
  BookSearchState search;
  search.searchedBook = 0;
  RecordingUi ui;
  for (VersePosition p : {at(1, 1, 2), at(1, 2, 2), at(2, 1, 2)})
    search.hits.push_back(LocateVerse(slots[0], p));
  PrintSettings s;
  s.printResults = true;
  s.itemsGiven = true;
  s.itemNumbers = {3, 1};
  PrintLayout layout = layoutFor(s);
  ASSERT_TRUE(layOutPrintJob(layout, s, slots, &search, ui));
  // Hit numbers are 1-based and printed in the order given: 3 is the Exodus hit and 1 the first
  // Genesis hit. Each hit gets a full reference.
  EXPECT_EQ(runTexts(layout.pages[0]), (std::vector<std::string>{"Exodus 1:2 ", "Reuben Simeon",
                                                                 "Genesis 1:2 ", "And the earth"}));

  s.itemsGiven = false;  // an empty field prints every hit
  PrintLayout all = layoutFor(s);
  ASSERT_TRUE(layOutPrintJob(all, s, slots, &search, ui));
  EXPECT_EQ(all.pages[0].runs.size(), 6u);
  // Even a hit from the same book as the one before it starts with a full reference.
  EXPECT_EQ(all.pages[0].runs[2].bytes, "Genesis 2:2 ");

  s.itemNumbers.clear();  // a field of numbers none of which was a hit prints nothing
  s.itemsGiven = true;
  PrintLayout none = layoutFor(s);
  ASSERT_TRUE(layOutPrintJob(none, s, slots, &search, ui));
  EXPECT_TRUE(none.pages[0].runs.empty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST(PrintLayout, SeparatorStartsNewPrinterPageWhenNoRoom) {
  PrintSettings s;
  s.marginTop = 50;
  s.marginBottom = 2970 - 50 - 30;
  PrintLayout layout = layoutFor(s);
  // Only 15 of the 30 pixels are left, which is not enough room for the separator. It therefore
  // goes onto a new page, 20 tenths below its top.
  layout.y += 15;
  placeSeparator(layout);
  ASSERT_EQ(layout.pages.size(), 2u);
  EXPECT_EQ(layout.pages[1].rules[0].y, layout.top + 20);
}

TEST(PrintDialogChecks, NothingToPrintWithoutVisibleBook) {
  BookSlots slots = latinSlots();
  slots[0].visible = false;
  RecordingUi ui;
  // With no visible slot, the dialog is refused with one information message.
  EXPECT_FALSE(checkSomethingToPrint(slots, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].textId, Msg::NothingToPrint);
  EXPECT_EQ(ui.messages[0].caption, "Informace");
  EXPECT_EQ(ui.messages[0].icon, Icon::Information);
  slots[0].visible = true;
  EXPECT_TRUE(checkSomethingToPrint(slots, ui));
  // Only visible slots count, and here slot 0 is the only one.
  EXPECT_EQ(printableBooks(slots), std::vector<int>{0});
}

}  // namespace
}  // namespace selin
