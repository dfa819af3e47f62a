#include <gtest/gtest.h>

#include "book/book_window.h"
#include "book_fixture.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace selin::test {
namespace {

const std::string kIndex = "\\plain\\f3\\fs20\\cf2 ";
const std::string kLatin = "\\plain\\f3\\fs20\\cf0 ";
const std::string kHebrew = "\\plain\\f4\\fs28\\cf1 ";

std::string render(BookSlot& slot, const BookDisplay& display) {
  RtfOutput page;
  EXPECT_TRUE(renderBookWindow(slot, display, page));
  return std::string(page.document());
}

TEST(BookWindow, LatinPage) {
  BookSlot slot = slotFromSource(latinSource());
  BookDisplay d = testDisplay();
  const BookRtfFrame frame = bookFrameFor(d, 238);
  slot.windowRect = {0, 0, 300, 60};  // three lines of L = 20
  slot.textWidth = 100;               // (reference + text width) / 86 lines per verse
  struct Case {
    VersePosition pos;
    std::string verses;
  };
  const Case cases[] = {
      // 96 + 128 px: two lines; then 16 + 104 px: one more, and the page is full.
      {at(1, 1, 1), kIndex + "Genesis 1:1 " + kLatin + "In the beginning\r\n\\par" + kIndex + "2 " +
                        kLatin + "And the earth\r\n\\par"},
      // Verse 1 of a chapter gets the full reference in the middle of the page too.
      {at(1, 1, 3), kIndex + "Genesis 1:3 " + kLatin + "Let there be light\r\n\\par" + kIndex +
                        "Genesis 2:1 " + kLatin + "Thus the heavens\r\n\\par"},
      // The last verse of the file ends the page early.
      {at(3, 20, 20), kIndex + "Psalms 20:20 " + kLatin + "Psalm 20 verse 20\r\n\\par"},
  };
  for (const Case& c : cases) {
    slot.position = c.pos;
    slot.offset = 0;
    EXPECT_EQ(render(slot, d), frame.header + "\\ql" + c.verses + frame.trailer);
    EXPECT_EQ(slot.offset, LocateVerse(slot, c.pos));
  }
}

TEST(BookWindow, LatinPageEndsBeforeTheBufferLimit) {
  BookSource src;
  src.title = "Big";
  src.books.push_back({"B", "B", {}});
  for (int v = 1; v <= 10; ++v) src.books[0].verses.push_back({1, v, std::string(10000, 'a' + v)});
  BookSlot slot = slotFromSource(src);
  slot.windowRect = {0, 0, 100, 2000};
  slot.textWidth = 1000000;  // every verse fits a line: only the size limit ends the page
  std::string page = render(slot, testDisplay());
  EXPECT_LT(page.size(), kBookPageLimit + 100);
  EXPECT_NE(page.find(std::string(10000, 'a' + 6)), std::string::npos);
  EXPECT_EQ(page.find(std::string(10000, 'a' + 7)), std::string::npos);
}

TEST(BookWindow, HebrewPageLineBreaking) {
  BookSource src;
  src.title = "Heb";
  src.hebrew = true;
  src.books.push_back(
      {"Genesis",
       "Gen",
       {{1, 1, "abc def gh"}, {1, 2, "abcdefghijklmn op"}, {1, 3, "x\\y"}, {1, 4, "zz"}}});
  BookSlot slot = slotFromSource(src);
  BookDisplay d = testDisplay();  // Hebrew 10 px a byte, Latin 8 px
  const BookRtfFrame frame = bookFrameFor(d, 0);
  slot.windowRect = {0, 0, 300, 120};  // truncate(1.2 x 120 / 28) = 5 lines
  slot.textWidth = 150;
  // Verse 1: the reference (96 px) shortens the first line, which ends with the space before
  // the word that did not fit. Verse 2: the first word does not fit beside the reference but
  // stays whole on the first line. Verse 3: the backslash is doubled.
  const std::string expect =
      frame.header + "\\qr" +                                                                //
      kHebrew + " cba" + kIndex + " Genesis 1:1\r\n\\par " + kHebrew + "hg fed\r\n\\par " +  //
      kHebrew + " nmlkjihgfedcba" + kIndex + " 2\r\n\\par " + kHebrew + "po\r\n\\par " +     //
      kHebrew + "y\\\\x" + kIndex + " 3\r\n\\par" + frame.trailer;
  EXPECT_EQ(render(slot, d), expect);

  d.scriptFace = true;
  EXPECT_NE(render(slot, d).find("\\plain\\f5\\fs28\\cf1  cba"), std::string::npos);

  // Lines of the verse alone, wider text: nothing breaks.
  std::vector<HebrewLine> one = breakHebrewVerse("abc def gh", 0, 1000, fixedWidth());
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].end, 10u);
}

TEST(BookWindow, NothingRenderedLeavesThePageAlone) {
  BookSlot slot = slotFromSource(latinSource());
  slot.windowRect = {0, 0, 100, 100};
  slot.textWidth = 100;
  RtfOutput page;
  page.append("previous");
  slot.offset = 1234;
  for (auto damage :
       {+[](BookSlot& s) { s.position = at(1, 9, 1); }, +[](BookSlot& s) { s.minimised = true; },
        +[](BookSlot& s) { s.enabled = false; }, +[](BookSlot& s) { s.file.reset(); }}) {
    BookSlot s = slot;
    damage(s);
    EXPECT_FALSE(renderBookWindow(s, testDisplay(), page));
    EXPECT_EQ(page.document(), "previous");
    EXPECT_EQ(s.offset, 1234);
  }
}

TEST(BookWindow, TitleAndScrollBar) {
  BookSlot slot = slotFromSource(latinSource());
  slot.position = at(1, 2, 2);
  slot.offset = LocateVerse(slot, slot.position);
  EXPECT_EQ(bookWindowTitle(slot), "Genesis 2:2  Test Bible");
  BookScrollBar bar = bookScrollRange(slot);
  EXPECT_EQ(bar.minimum, slot.dataStart());
  EXPECT_EQ(bar.maximum, slot.fileSize);
  EXPECT_EQ(bar.position, slot.offset);
}

TEST(BookWindow, Navigation) {
  BookSlot slot = slotFromSource(latinSource());
  struct Case {
    const char* what;
    bool (*move)(BookSlot&);
    VersePosition from, to;
  };
  const Case cases[] = {
      {"page up mid chapter", previousChapter, at(1, 2, 2), at(1, 2, 1)},
      {"page up on verse 1", previousChapter, at(1, 2, 1), at(1, 1, 1)},
      {"page up into the previous book", previousChapter, at(2, 1, 1), at(1, 3, 1)},
      {"page up at the start", previousChapter, at(1, 1, 1), at(1, 1, 1)},
      {"page down", nextChapter, at(1, 1, 2), at(1, 2, 1)},
      {"page down into the next book", nextChapter, at(1, 3, 1), at(2, 1, 1)},
      {"page down in the last chapter", nextChapter, at(3, 20, 5), at(3, 20, 20)},
      {"home", bookHome, at(2, 2, 1), at(1, 1, 1)},
      {"end", bookEnd, at(1, 1, 1), at(3, 20, 20)},
      {"up", [](BookSlot& s) { return stepBookVerse(s, -1); }, at(2, 1, 1), at(1, 3, 1)},
      {"down", [](BookSlot& s) { return stepBookVerse(s, 1); }, at(1, 3, 1), at(2, 1, 1)},
      {"up from the first verse", [](BookSlot& s) { return stepBookVerse(s, -1); }, at(1, 1, 1),
       at(1, 1, 1)},
      {"down from the last verse", [](BookSlot& s) { return stepBookVerse(s, 1); }, at(3, 20, 20),
       at(3, 20, 20)},
  };
  for (const Case& c : cases) {
    slot.position = c.from;
    slot.offset = LocateVerse(slot, c.from);
    ASSERT_NE(slot.offset, 0) << c.what;
    EXPECT_TRUE(c.move(slot)) << c.what;
    EXPECT_EQ(slot.position, c.to) << c.what;
    EXPECT_EQ(slot.offset, LocateVerse(slot, c.to)) << c.what;
  }
  // The thumb gives a byte offset: the record at or after it is shown.
  const int64_t second = LocateVerse(slot, at(1, 1, 2));
  EXPECT_TRUE(bookThumb(slot, second - 3));
  EXPECT_EQ(slot.position, at(1, 1, 2));
  EXPECT_EQ(slot.offset, second);
  // A chapter that cannot be found leaves the slot as it was.
  slot.books[0].chapters = 5;
  slot.position = at(1, 3, 1);
  slot.offset = LocateVerse(slot, slot.position);
  EXPECT_FALSE(nextChapter(slot));
  EXPECT_EQ(slot.position, at(1, 3, 1));
}

BookSource reordered() {
  BookSource s = latinSource();
  std::swap(s.books[0], s.books[2]);  // Psalms, Exodus, Genesis
  return s;
}

TEST(BookWindow, SynchroniseBySyncCode) {
  BookSlots slots = makeBookSlots();
  BookSource noExodus = latinSource();
  noExodus.books.erase(noExodus.books.begin() + 1);
  BookSource shortExodus = latinSource();
  shortExodus.books[1].verses.resize(1);  // Exodus 1:1 only
  const BookSource sources[] = {latinSource(), reordered(),   noExodus,
                                shortExodus,   latinSource(), latinSource()};
  for (int i = 0; i < kBookSlots; ++i) {
    slots[size_t(i)] = slotFromSource(sources[i], i);
    slots[size_t(i)].synchronised = true;
  }
  slots[4].synchronised = false;
  slots[5].visible = false;
  for (BookSlot& s : slots) s.offset = LocateVerse(s, s.position);
  const std::array<int64_t, kBookSlots> before = {slots[0].offset, slots[1].offset,
                                                  slots[2].offset, slots[3].offset,
                                                  slots[4].offset, slots[5].offset};

  slots[0].position = at(2, 1, 2, 0);
  EXPECT_EQ(synchroniseBooks(slots, 0), std::vector<int>{1});
  EXPECT_EQ(slots[1].position, at(2, 1, 2, 1));
  EXPECT_EQ(slots[1].offset, LocateVerse(slots[1], at(2, 1, 2)));
  EXPECT_EQ(slots[2].position, at(1, 1, 1, 2));  // no such book: untouched
  EXPECT_EQ(slots[2].offset, before[2]);
  EXPECT_EQ(slots[3].position, at(2, 1, 2, 3));  // no such verse: position moved, text kept
  EXPECT_EQ(slots[3].offset, before[3]);
  EXPECT_EQ(slots[4].position, at(1, 1, 1, 4));
  EXPECT_EQ(slots[5].position, at(1, 1, 1, 5));

  // The books sit at other rows in slot 1: Psalms is its first book.
  slots[0].position = at(3, 4, 2, 0);
  EXPECT_EQ(synchroniseBooks(slots, 0), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(slots[1].position, at(1, 4, 2, 1));
  EXPECT_EQ(slots[2].position, at(2, 4, 2, 2));
}

TEST(BookWindow, Selectors) {
  BookSlot slot = slotFromSource(latinSource());
  BookSelectors single = fillBookSelectors(slot, at(1, 2, 1), SelectorMode::Single);
  EXPECT_EQ(single.books, std::vector<std::string>{"Genesis"});
  EXPECT_EQ(single.chapters, std::vector<std::string>{"2"});
  EXPECT_EQ(single.verses, std::vector<std::string>{"1"});

  BookSelectors full = fillBookSelectors(slot, at(3, 4, 2), SelectorMode::Full);
  EXPECT_EQ(full.books, (std::vector<std::string>{"Genesis", "Exodus", "Psalms"}));
  EXPECT_EQ(full.chapters.size(), 20u);
  EXPECT_EQ(full.chapters.back(), "20");
  EXPECT_EQ(full.verses, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(full.book, 2);
  EXPECT_EQ(full.chapter, 3);
  EXPECT_EQ(full.verse, 1);

  slot.visible = false;
  EXPECT_TRUE(fillBookSelectors(slot, at(1, 1, 1), SelectorMode::Full).books.empty());

  EXPECT_EQ(selectorPosition(2, SelectorList::Book, 1, 5, 6), at(2, 1, 1, 2));
  EXPECT_EQ(selectorPosition(2, SelectorList::Chapter, 1, 5, 6), at(2, 6, 1, 2));
  EXPECT_EQ(selectorPosition(2, SelectorList::Verse, 1, 5, 6), at(2, 6, 7, 2));
}

TEST(BookWindow, SwitchToAnotherFile) {
  TempDir dir;
  writeFile("a.dbk", buildBookFile(latinSource()));
  writeFile("b.dbk", buildBookFile(reordered()));
  BookSource noExodus = latinSource();
  noExodus.books.erase(noExodus.books.begin() + 1);
  writeFile("c.dbk", buildBookFile(noExodus));
  BookSlots slots = makeBookSlots();
  RecordingUi ui;
  for (int i : {0, 2}) {
    slots[size_t(i)].fileName = i == 0 ? "a.dbk" : "b.dbk";
    slots[size_t(i)].enabled = slots[size_t(i)].visible = true;
    ASSERT_TRUE(openBookFile(slots[size_t(i)], ui));
  }
  slots[0].position = at(2, 1, 2, 0);

  // The same book, chapter and verse in the other file, whose stream slot 2 already has open.
  ASSERT_TRUE(switchBookFile(slots, 0, "b.dbk", ui));
  EXPECT_EQ(slots[0].file, slots[2].file);
  EXPECT_EQ(slots[0].fileName, "b.dbk");
  EXPECT_EQ(slots[0].position, at(2, 1, 2, 0));
  slots[0].position = at(3, 2, 2, 0);  // Genesis 2:2 in b.dbk
  ASSERT_TRUE(switchBookFile(slots, 0, "a.dbk", ui));
  EXPECT_NE(slots[0].file, slots[2].file);
  EXPECT_EQ(slots[0].position, at(1, 2, 2, 0));
  EXPECT_EQ(slots[0].offset, LocateVerse(slots[0], at(1, 2, 2)));
  // A file without the book starts at its beginning.
  slots[0].position = at(2, 1, 1, 0);
  ASSERT_TRUE(switchBookFile(slots, 0, "c.dbk", ui));
  EXPECT_EQ(slots[0].position, at(1, 1, 1, 0));
  EXPECT_TRUE(ui.messages.empty());
  // A file that cannot be opened leaves the slot without a file but switched on.
  EXPECT_FALSE(switchBookFile(slots, 0, "gone.dbk", ui));
  EXPECT_EQ(ui.ids(), std::vector<int>{2017});
  EXPECT_FALSE(slots[0].hasFile());
  EXPECT_TRUE(slots[0].enabled);
  EXPECT_TRUE(slots[2].hasFile());
}

TEST(BookWindow, SameFileNameIgnoresCaseOnlyForOneFile) {
  TempDir dir;
  writeFile("a.dbk", "x");
  writeFile("B.dbk", "x");
  writeFile("b.dbk", "y");
  EXPECT_TRUE(sameBookFileName("a.dbk", "a.dbk"));
  EXPECT_FALSE(sameBookFileName("a.dbk", "A.DBK"));  // no A.DBK here
  EXPECT_FALSE(sameBookFileName("B.dbk", "b.dbk"));  // two files
  EXPECT_FALSE(sameBookFileName("a.dbk", "b.dbk"));
}

TEST(BookWindow, NumericValue) {
  // bet resh alef shin yod tav (913), with vowels in between that count nothing.
  const std::string word = "\x41\xA5\x58\xA4\x40\x5B\xA6\x49\x5A";
  struct Case {
    size_t start, end;
    std::array<int, 3> value;
  };
  const Case cases[] = {
      {0, word.size(), {913, 13, 4}},
      {0, 1, {2, 2, 2}},
      {1, 2, {0, 0, 0}},  // a vowel alone
      {5, 9, {710, 8, 8}},
      {3, 100, {711, 9, 9}},  // end past the text
  };
  for (const Case& c : cases) EXPECT_EQ(NumericValue(word, c.start, c.end), c.value) << c.start;
  EXPECT_EQ(NumericValue("\x5E\x5F\x60\x6D\x4A\x4B", 0, 6)[0], 120);  // every kaf form is 20
  EXPECT_EQ(NumericValue("\x59\x5B\x5C\x77\x79\x7A", 0, 6)[0], 1800);
}

}  // namespace
}  // namespace selin::test
