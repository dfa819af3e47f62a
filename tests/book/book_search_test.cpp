#include <gtest/gtest.h>

#include "book/book_search.h"
#include "book_fixture.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "text/hebrew.h"

namespace selin::test {
namespace {

const std::string kIndex = "\\plain\\f3\\fs20\\cf2 ";
const std::string kLatin = "\\plain\\f3\\fs20\\cf0 ";
const std::string kHebrew = "\\plain\\f4\\fs28\\cf1 ";

TEST(BookSearch, MatchWildcard) {
  struct Case {
    std::string_view text, pattern;
    bool matched;
    int last;
  };
  const Case cases[] = {
      {"abc", "ab", true, 1},
      {"abcd", "a*c", true, 2},
      {"a", "a?", false, 1},
      {"xyz", "*", true, 0},
      {"", "*", true, -1},
      {"abc", "abc", true, 2},
      {"ab", "abc", false, 2},
      {"abc", "abd", false, 2},
      {"abc", "b", false, 0},
      {"abxb", "a*b", true, 1},
      {"aXbYc", "a*b*c", true, 4},
      {"ab", "a*x", false, 2},
      {"abc", "?b", true, 1},
      {"abc", "a**", true, 0},
      {"abc", "*c", true, 2},
      {"abc", "ab*", true, 1},
      {"ab", "ab*", true, 1},
      {"abc", "a?c", true, 2},
      {"xaYbZ", "*a*b", true, 3},
      {"ab", "**", true, 0},
      {std::string_view("ab\0cd", 5), "ab?", false, 2},  // the text ends at a zero byte
  };
  for (const Case& c : cases) {
    WildcardMatch m = matchWildcard(c.text, c.pattern);
    EXPECT_EQ(m.matched, c.matched) << c.text << " / " << c.pattern;
    EXPECT_EQ(m.last, c.last) << c.text << " / " << c.pattern;
  }
}

std::vector<VersePosition> hitPositions(const BookSearchState& state, const BookSlot& slot) {
  std::vector<VersePosition> out;
  for (int64_t off : state.hits) {
    VerseRecord r;
    r.offset = off;
    EXPECT_TRUE(readVerse(slot, r));
    EXPECT_EQ(r.offset, off);
    out.push_back(r.position);
  }
  return out;
}

struct SearchFixture {
  BookSlots slots = makeBookSlots();
  BookSearchState state;
  RecordingUi ui;

  explicit SearchFixture(const BookSource& source, int slot = 0) {
    slots[size_t(slot)] = slotFromSource(source, slot);
    state.bookToSearch = slot;
    wholeFileRange(slots[size_t(slot)], state.rangeFrom, state.rangeTo);
  }
  SearchOutcome run(std::string_view text) { return runBookSearch(state, slots, ui, text); }
  std::vector<VersePosition> hits() {
    return hitPositions(state, slots[size_t(state.searchedBook)]);
  }
};

TEST(BookSearch, LatinHits) {
  struct Case {
    const char* pattern;
    bool whole;
    VersePosition from, to;  // zero book: the whole file
    std::vector<VersePosition> hits;
  };
  const VersePosition all{};
  const Case cases[] = {
      {"bc", false, all, all, {at(2, 2, 1)}},
      {"bc", true, all, all, {}},  // "abc d": not a whole word
      {"abc", true, all, all, {at(2, 2, 1)}},
      {"verse 17", false, all, all, {at(3, 17, 17), at(3, 18, 17), at(3, 19, 17), at(3, 20, 17)}},
      {"verse 17", true, all, all, {}},  // a match holding a blank is never a whole word
      {"verse 17", false, at(3, 18, 1), at(3, 19, 19), {at(3, 18, 17), at(3, 19, 17)}},
      {"verse 17", false, at(3, 18, 17), at(3, 18, 17), {at(3, 18, 17)}},  // a range of one verse
      {"verse 17", false, at(3, 18, 16), at(3, 18, 16), {}},
      {"e*th", false, at(1, 1, 1), at(1, 3, 1), {at(1, 1, 2), at(1, 1, 3), at(1, 2, 2)}},
      {"Th?s", false, all, all, {at(1, 2, 1), at(2, 1, 1)}},
  };
  for (const Case& c : cases) {
    SearchFixture f(latinSource());
    f.state.wholeWords = c.whole;
    if (c.from.book) {
      f.state.rangeFrom = c.from;
      f.state.rangeTo = c.to;
    }
    SearchOutcome r = f.run(c.pattern);
    EXPECT_EQ(r, c.hits.empty() ? SearchOutcome::NoHits : SearchOutcome::Hits) << c.pattern;
    EXPECT_EQ(f.hits(), c.hits) << c.pattern;
    EXPECT_EQ(f.state.resultsShown, !c.hits.empty());
    EXPECT_FALSE(f.state.dialogOpen);
    EXPECT_EQ(f.state.lastText, c.pattern);
    if (c.hits.empty()) {
      ASSERT_EQ(f.ui.messages.size(), 1u);
      EXPECT_EQ(f.ui.messages[0].text, "Žádný verš neodpovídá zadanému požadavku");
      EXPECT_EQ(f.ui.messages[0].caption, "Informace");
      EXPECT_EQ(f.ui.messages[0].icon, Icon::Information);
      EXPECT_TRUE(f.ui.messages[0].beepFirst);
    } else {
      EXPECT_TRUE(f.ui.messages.empty());
    }
  }
}

TEST(BookSearch, LoneStarHitsEveryVerseOnce) {
  SearchFixture f(latinSource());
  ASSERT_EQ(f.run("*"), SearchOutcome::Hits);
  EXPECT_EQ(f.state.hitCount(), 6 + 3 + 210);
  // Many matches in one verse still make one hit.
  ASSERT_EQ(f.run("e"), SearchOutcome::Hits);
  std::vector<VersePosition> h = f.hits();
  EXPECT_EQ(std::count(h.begin(), h.end(), at(1, 1, 1)), 1);
  EXPECT_EQ(f.ui.waitCursorUses, 2);
  EXPECT_FALSE(f.ui.waitCursorOn);
}

// The hits of a search done plainly: every verse of the range read, folded when vowels are
// ignored, and matched.
std::vector<int64_t> hitsOfEveryVerse(const BookSlot& slot, const BookSearchState& state) {
  std::vector<int64_t> hits;
  VerseRecord r;
  r.offset = LocateVerse(slot, state.rangeFrom);
  const int64_t last = LocateVerse(slot, state.rangeTo);
  while (r.offset <= last && readVerse(slot, r)) {
    const std::string text = state.ignoreVowels ? foldHebrew(r.text) : r.text;
    if (verseMatches(text, state.pattern, state.wholeWords)) hits.push_back(r.offset);
    r.offset += r.length + 14;
  }
  return hits;
}

// A large file read through the stream's window: the search passes over verses that cannot
// match and matches the others in place (folded when vowels are ignored), and its hits are
// exactly those of reading, folding and matching every verse.
TEST(BookSearch, SkippingMatchesReadingEveryVerse) {
  // Hebrew verses hold vowels (0xA1..), final forms (0x4D) and letters with a dagesh (0x63..),
  // which fold to the plain letters of "@BCD" (0x40..0x43).
  struct Kind {
    bool hebrew, ignoreVowels;
    std::string word, other;
    std::vector<std::string> patterns;  // as the field holds them (visual order for Hebrew)
  };
  // The Hebrew word (a vowel after each letter but one, gimel with a dagesh) and a near miss.
  const std::string hebrewWord = std::string(" @\xA1") + "c\xA4" + "BC\xA5" + "D ";
  const std::string hebrewOther = std::string("M@\xA2") + "BC";
  const Kind kinds[] = {
      {false,
       false,
       " Melchior ",
       "xMelchiory",
       {"Melchior", "Mel", "Mel*r", "lch?or", "*chi", "Mel ", "zzz"}},
      {true, true, hebrewWord, hebrewOther, {"DCB@@", "CB@", "D*@", "D?B@", "*B@", "@@", "ZZ"}},
      {true,
       false,
       hebrewWord,
       hebrewOther,
       {"D\xA5"
        "CB\xA4"
        "c\xA1"
        "@",
        "CB\xA4"
        "c",
        "DCB@"}},
  };
  for (const Kind& kind : kinds) {
    TempDir dir;
    BookSource src;
    src.title = "Big";
    src.hebrew = kind.hebrew;
    for (int b = 1; b <= 3; ++b) {
      src.books.push_back({"B" + std::to_string(b), std::to_string(b), {}});
      for (int c = 1; c <= 40; ++c)
        for (int v = 1; v <= 30; ++v) {
          int n = (b * 7 + c * 13 + v * 31) % 97;
          std::string text(size_t(20 + n * 3), char((kind.hebrew ? 0x44 : 'a') + n % 20));
          if (n % 11 == 0) text.replace(size_t(n % 17), 10, n % 2 ? kind.word : kind.other);
          if (n % 29 == 0) text += kind.word.substr(0, 4);  // a prefix that ends the verse
          src.books.back().verses.push_back({c, v, text});
        }
    }
    std::string error;
    ASSERT_TRUE(writeBookFile("big.dbk", src, &error)) << error;
    BookSlots slots = makeBookSlots();
    RecordingUi ui;
    slots[0].fileName = "big.dbk";
    slots[0].enabled = slots[0].visible = true;
    ASSERT_TRUE(openBookFile(slots[0], ui));
    ASSERT_GT(slots[0].fileSize, 4 * 65536);
    for (const std::string& pattern : kind.patterns) {
      for (bool whole : {false, true}) {
        BookSearchState state;
        state.wholeWords = whole;
        state.ignoreVowels = kind.ignoreVowels;
        wholeFileRange(slots[0], state.rangeFrom, state.rangeTo);
        state.rangeFrom = at(1, 3, 5);
        runBookSearch(state, slots, ui, pattern);
        const std::vector<int64_t> expected = hitsOfEveryVerse(slots[0], state);
        EXPECT_EQ(state.hits, expected) << pattern << " " << whole;
        if (pattern == kind.patterns[0]) {
          EXPECT_GT(expected.size(), whole ? 50u : 100u) << pattern;
        }
      }
    }
  }
}

// Vowel-insensitive search of random pointed text: letters, their variants (final forms, dagesh,
// holam vav, shin and sin), vowels between and after them, spaces; the letters fold to four
// plain ones, so short patterns match often and across every kind of variant and window end.
TEST(BookSearch, FoldedSearchMatchesFoldingEveryVerse) {
  const std::string letters = "\x40\x44\x4B\x4A\x5E\x6D\x45\x5D\x68\x63\x67\x59\x5B\x7A";
  const std::string vowels = "\xA1\xA4\xA5\xAB";
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  TempDir dir;
  BookSource src;
  src.title = "Pointed";
  src.hebrew = true;
  src.books.push_back({"B", "1", {}});
  for (int c = 1; c <= 60; ++c)
    for (int v = 1; v <= 40; ++v) {
      std::string text;
      for (size_t n = 20 + next(200); text.size() < n;) {
        const uint32_t r = next(10);
        text += r < 6 ? letters[next(uint32_t(letters.size()))] : r < 9 ? vowels[next(4)] : ' ';
      }
      src.books.back().verses.push_back({c, v, text});
    }
  std::string error;
  ASSERT_TRUE(writeBookFile("pointed.dbk", src, &error)) << error;
  BookSlots slots = makeBookSlots();
  RecordingUi ui;
  slots[0].fileName = "pointed.dbk";
  slots[0].enabled = slots[0].visible = true;
  ASSERT_TRUE(openBookFile(slots[0], ui));
  ASSERT_GT(slots[0].fileSize, 4 * 65536);
  // Fields in visual order: plain letters, variants and a vowel typed into the pattern.
  for (std::string field :
       {"\x40", "\x4B\x45", "\x44\x4B\x40", "\x59\x45\x4B\x44", "\x40\x44\x59\x4B\x45",
        "\x4A\x67\xA4\x40", "\x45 \x44", "\x44*\x40", "\x4B?\x45", "\x40\x40\x40\x40\x40\x40"}) {
    for (bool whole : {false, true}) {
      BookSearchState state;
      state.ignoreVowels = true;
      state.wholeWords = whole;
      wholeFileRange(slots[0], state.rangeFrom, state.rangeTo);
      runBookSearch(state, slots, ui, field);
      EXPECT_EQ(state.hits, hitsOfEveryVerse(slots[0], state)) << field << " " << whole;
    }
  }
}

TEST(BookSearch, RangeErrorsAndEmptyPattern) {
  SearchFixture f(latinSource());
  ASSERT_EQ(f.run("verse"), SearchOutcome::Hits);
  const size_t hits = f.state.hits.size();
  struct Case {
    VersePosition from, to;
  };
  const Case cases[] = {
      {at(3, 2, 1), at(3, 1, 1)},    // reversed
      {at(3, 21, 1), at(3, 22, 1)},  // not found
      {at(1, 1, 1), at(1, 1, 9)},
      {at(0, 0, 0), at(1, 1, 1)},
  };
  for (const Case& c : cases) {
    f.ui.clear();
    f.state.rangeFrom = c.from;
    f.state.rangeTo = c.to;
    EXPECT_EQ(f.run("x"), SearchOutcome::BadRange);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "Nesprávný rozsah prohledávání");
    EXPECT_EQ(f.ui.messages[0].caption, "Chyba");
    EXPECT_EQ(f.ui.messages[0].icon, Icon::Stop);
    EXPECT_EQ(f.state.hits.size(), hits);  // the previous hits stay
  }
  f.ui.clear();
  f.state.lastText = "before";
  EXPECT_EQ(f.run(""), SearchOutcome::EmptyPattern);
  EXPECT_EQ(f.ui.beeps, 1);
  EXPECT_TRUE(f.ui.messages.empty());
  EXPECT_EQ(f.state.lastText, "before");
  // The pattern field holds at most 99 bytes.
  wholeFileRange(f.slots[0], f.state.rangeFrom, f.state.rangeTo);
  f.run(std::string(150, 'q'));
  EXPECT_EQ(f.state.lastText.size(), 99u);
}

TEST(BookSearch, HitArrayGrowth) {
  BookSource src;
  src.title = "Many";
  src.books.push_back({"B", "B", {}});
  for (int c = 1; c <= 3; ++c)
    for (int v = 1; v <= 200; ++v) src.books[0].verses.push_back({c, v, "v"});
  {
    SearchFixture f(src);
    ASSERT_EQ(f.run("v"), SearchOutcome::Hits);
    EXPECT_EQ(f.state.hitCount(), 600);
    EXPECT_TRUE(f.ui.messages.empty());
  }
  {  // the array cannot grow past 512: the search keeps what it found and says why
    SearchFixture f(src);
    f.state.hitCapacityLimit = 512;
    ASSERT_EQ(f.run("v"), SearchOutcome::Hits);
    EXPECT_EQ(f.state.hitCount(), 512);
    EXPECT_EQ(f.ui.ids(), std::vector<int>{2093});
    EXPECT_EQ(f.ui.messages[0].caption, "Systémová chyba");
    EXPECT_EQ(f.ui.messages[0].icon, Icon::Warning);
  }
  {  // no room at all: nothing is searched
    SearchFixture f(src);
    f.state.hitCapacityLimit = 0;
    EXPECT_EQ(f.run("v"), SearchOutcome::NoMemory);
    EXPECT_EQ(f.ui.ids(), std::vector<int>{2093});
  }
}

TEST(BookSearch, HebrewVowelsAndWholeWords) {
  // The field holds the pattern in visual order, typed without vowels.
  const std::string bara = unicodeToVisualGlyphs("ברא").glyphs;
  const std::string vowelled = unicodeToVisualGlyphs("בָּרָא").glyphs;
  struct Case {
    std::string field;
    bool ignoreVowels, whole;
    std::vector<VersePosition> hits;
  };
  const Case cases[] = {
      {bara, true, false, {at(1, 1, 1)}},
      {bara, true, true, {at(1, 1, 1)}},
      {bara, false, false, {}},  // the text has vowels between the letters
      {vowelled, false, true, {at(1, 1, 1)}},
      {unicodeToVisualGlyphs("שמים").glyphs, true, false, {at(1, 2, 1)}},
      {unicodeToVisualGlyphs("שמים").glyphs, true, true, {}},  // the word is השמים
      {unicodeToVisualGlyphs("ה*ה").glyphs, true, false, {at(1, 1, 2)}},
  };
  for (const Case& c : cases) {
    SearchFixture f(hebrewSource());
    f.state.ignoreVowels = c.ignoreVowels;
    f.state.wholeWords = c.whole;
    f.run(c.field);
    EXPECT_EQ(f.hits(), c.hits) << visualGlyphsToUnicode(c.field);
    EXPECT_TRUE(f.state.searchedHebrew);
  }
}

TEST(BookSearch, HebrewSpansCoverTheVowelsInside) {
  // bet-dagesh shva resh tsere alef shin hiriq yod tav | bet-dagesh qamats resh qamats alef | ...
  const std::string text = glyphs("בְּרֵאשִׁית בָּרָא אֱלֹהִים");
  ASSERT_EQ(text.substr(10, 5), "\x64\xA1\x58\xA1\x40");
  const std::string folded = foldHebrew(glyphs("ברא"));
  struct Case {
    std::string pattern;
    bool ignoreVowels, whole;
    std::vector<std::pair<size_t, size_t>> spans;
  };
  const Case cases[] = {
      {folded, true, false, {{0, 4}, {10, 14}}},
      {folded, true, true, {{10, 14}}},
      {glyphs("בָּרָא"), false, false, {{10, 14}}},
      // A leading star marks from the first letter of the word, not from the verse's start.
      {"*" + foldHebrew(glyphs("רא")), true, false, {{0, 4}, {10, 14}}},
      {"*" + foldHebrew(glyphs("רא")), true, true, {{10, 14}}},
  };
  for (const Case& c : cases) {
    std::vector<MatchSpan> spans = hebrewMatchSpans(text, c.pattern, c.ignoreVowels, c.whole);
    std::vector<std::pair<size_t, size_t>> got;
    for (const MatchSpan& s : spans) got.push_back({s.first, s.last});
    EXPECT_EQ(got, c.spans);
  }
  EXPECT_EQ(hebrewMatchSpans(std::string(200, 'a'), "a", false, false).size(), 127u);
}

TEST(BookSearch, SpansMarkTheMatchedWords) {
  const std::string text = "bylo slova, slovo mnoho";
  struct Case {
    const char* pattern;
    bool whole;
    std::vector<std::pair<size_t, size_t>> spans;
  } cases[] = {
      {"slov", false, {{5, 8}, {12, 15}}},
      {"slov?", true, {{5, 9}, {12, 16}}},
      {"*ova", false, {{5, 9}}},  // not from the verse's start
      {"*ova", true, {{5, 9}}},   // a whole word: found and marked
      {"*lo", false, {{0, 3}, {5, 7}, {12, 14}}},
      {"*lo", true, {{0, 3}}},
      {"*o*o", true, {{12, 16}, {18, 22}}},  // "bylo slo" matches too but is no whole word
      {"**", false, {{0, 22}}},
      {"*", true, {}},  // as in the search: a lone star is one byte, and no word here has one
      {"x*", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<size_t, size_t>> got;
    for (const MatchSpan& s : matchSpans(text, c.pattern, c.whole))
      got.push_back({s.first, s.last});
    EXPECT_EQ(got, c.spans) << c.pattern << " whole " << c.whole;
    // Every verse the search finds shows at least one span.
    EXPECT_EQ(verseMatches(text, c.pattern, c.whole), !c.spans.empty()) << c.pattern;
  }
}

TEST(BookSearch, LatinResultsPage) {
  BookSource src;
  src.title = "R";
  src.books.push_back({"B", "B", {{1, 1, "abc abc"}, {1, 2, "xabc"}, {1, 3, "none"}}});
  BookDisplay d = testDisplay();
  const BookRtfFrame frame = bookFrameFor(d, 238);
  struct Case {
    bool whole;
    std::string verses;
  };
  const Case cases[] = {
      // Both matches in a verse are highlighted; every verse gets the full reference.
      {false, kIndex + "B 1:1 " + kLatin + "\\cf3 abc\\cf1  \\cf3 abc\\cf1 \r\n\\par" + kIndex +
                  "B 1:2 " + kLatin + "x\\cf3 abc\\cf1 \r\n\\par"},
      {true, kIndex + "B 1:1 " + kLatin + "\\cf3 abc\\cf1  \\cf3 abc\\cf1 \r\n\\par"},
  };
  for (const Case& c : cases) {
    SearchFixture f(src);
    f.state.wholeWords = c.whole;
    ASSERT_EQ(f.run("abc"), SearchOutcome::Hits);
    f.state.resultsRect = {0, 0, 200, 100};  // truncate(0.8 x 100 / 20) = 4 lines
    f.state.resultsTextWidth = 1000;
    RtfOutput page;
    std::vector<int> paragraphHits;
    EXPECT_EQ(renderResults(f.state, f.slots, d, 0, page, &paragraphHits), f.state.hitCount());
    EXPECT_EQ(page.document(), frame.header + "\\ql" + c.verses + frame.trailer);
    EXPECT_EQ(f.state.pageSize, f.state.hitCount());
    const std::vector<int> expected = c.whole ? std::vector<int>{0} : std::vector<int>{0, 1};
    EXPECT_EQ(paragraphHits, expected);
  }
}

TEST(BookSearch, HebrewResultsPage) {
  BookSource src;
  src.title = "H";
  src.hebrew = true;
  src.books.push_back({"Genesis", "Gen", {{1, 1, "ab cd"}}});
  BookDisplay d = testDisplay();
  const BookRtfFrame frame = bookFrameFor(d, 0);
  struct Case {
    std::string field;  // visual order
    int width;
    std::string verse;
    std::vector<int> paragraphHits;  // a paragraph for each line of the verse
  };
  const Case cases[] = {
      {"dc", 1000, kHebrew + "\\cf3 dc\\cf1  ba" + kIndex + " Genesis 1:1\r\n\\par", {0}},
      // "b c" crosses the line break after "ab ": highlighted only on the line of its last byte.
      {"c b",
       150,
       kHebrew + " b\\cf1 a" + kIndex + " Genesis 1:1\r\n\\par " + kHebrew +
           "d\\cf3 c\\cf1 \r\n\\par ",
       {0, 0}},
  };
  for (const Case& c : cases) {
    SearchFixture f(src);
    ASSERT_EQ(f.run(c.field), SearchOutcome::Hits);
    f.state.resultsRect = {0, 0, 200, 100};
    f.state.resultsTextWidth = c.width;
    RtfOutput page;
    std::vector<int> paragraphHits;
    EXPECT_EQ(renderResults(f.state, f.slots, d, 0, page, &paragraphHits), 1);
    EXPECT_EQ(page.document(), frame.header + "\\qr" + c.verse + frame.trailer);
    EXPECT_EQ(paragraphHits, c.paragraphHits);
  }
  // Vowels ignored: the highlight covers the vowelled word.
  SearchFixture f(hebrewSource());
  f.state.ignoreVowels = f.state.wholeWords = true;
  ASSERT_EQ(f.run(unicodeToVisualGlyphs("ברא").glyphs), SearchOutcome::Hits);
  f.state.resultsRect = {0, 0, 200, 100};
  f.state.resultsTextWidth = 1000;
  RtfOutput page;
  ASSERT_EQ(renderResults(f.state, f.slots, d, 0, page), 1);
  EXPECT_NE(std::string(page.document()).find("\\cf3 \x40\xA1\x58\xA1\x64\\cf1 "),
            std::string::npos);
}

TEST(BookSearch, ResultsRenderNothing) {
  SearchFixture f(latinSource());
  ASSERT_EQ(f.run("verse 1"), SearchOutcome::Hits);
  f.state.resultsRect = {0, 0, 200, 100};
  f.state.resultsTextWidth = 100;  // two lines a verse
  RtfOutput page;
  EXPECT_EQ(renderResults(f.state, f.slots, testDisplay(), f.state.hitCount(), page), 0);
  EXPECT_EQ(renderResults(f.state, f.slots, testDisplay(), -1, page), 0);
  f.state.resultsMinimised = true;
  EXPECT_EQ(renderResults(f.state, f.slots, testDisplay(), 0, page), 0);
  f.state.resultsMinimised = false;
  EXPECT_EQ(renderResults(f.state, f.slots, testDisplay(), 3, page), 2);  // 0.8 x 100 / 20 lines
  EXPECT_EQ(f.state.top, 3);
  f.slots[0].enabled = false;
  EXPECT_EQ(renderResults(f.state, f.slots, testDisplay(), 0, page), 0);
  EXPECT_TRUE(page.terminated());
}

TEST(BookSearch, ResultsNavigation) {
  BookSearchState s;
  s.hits.resize(10);
  s.pageSize = 4;
  struct Case {
    int top;
    ResultsMove move;
    int expect;
    bool redraw, beep;
  };
  const Case cases[] = {
      {0, ResultsMove::LineUp, 0, false, true},   {5, ResultsMove::LineUp, 4, true, false},
      {9, ResultsMove::LineDown, 9, false, true}, {3, ResultsMove::LineDown, 4, true, false},
      {2, ResultsMove::PageUp, 0, true, true},    {6, ResultsMove::PageUp, 2, true, false},
      {0, ResultsMove::PageDown, 4, true, false}, {8, ResultsMove::PageDown, 9, true, false},
      {9, ResultsMove::PageDown, 9, false, true}, {5, ResultsMove::Home, 0, true, false},
      {5, ResultsMove::End, 9, true, false},
  };
  for (const Case& c : cases) {
    RecordingUi ui;
    s.top = c.top;
    EXPECT_EQ(moveResults(s, c.move, ui), c.redraw) << c.top << " " << int(c.move);
    EXPECT_EQ(s.top, c.expect) << c.top << " " << int(c.move);
    EXPECT_EQ(ui.beeps, c.beep ? 1 : 0) << c.top << " " << int(c.move);
  }
  EXPECT_TRUE(moveResultsThumb(s, 7));
  EXPECT_EQ(s.top, 7);
  EXPECT_FALSE(moveResultsThumb(s, 10));
  s.top = 0;
  EXPECT_EQ(resultsCaption(s), "1/10  Výsledky vyhledávání");
}

}  // namespace
}  // namespace selin::test
