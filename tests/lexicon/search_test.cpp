#include "lexicon/search.h"

#include <gtest/gtest.h>

#include "support/file_builders.h"

namespace selin::test {
namespace {

TEST(FindInText, Cases) {
  struct Case {
    std::string text, pattern;
    int64_t at;
  } cases[] = {
      {"abcabc", "c", 2},
      {"abc", "abcd", -1},
      {"hello world", "world", 6},
      {"aaab", "aab", 1},
      {"abababc", "ababc", 2},
      {"xyz", "xyz", 0},
      {"abc", "d", -1},
      {"", "a", -1},
      {"\xE9\xFF\x80", "\xFF\x80", 1},
      {"needle in haystack needle", "needle", 0},
      {"ab", "", 0},
      {"mississippi", "issip", 4},
      {"mississippi", "ppi", 8},
      {"mississippi", "sipx", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindInText(c.text, c.pattern), c.at) << c.text << "/" << c.pattern;
}

// The shift table is kept for the last pattern: patterns that change from call to call, on
// random texts short and long (sixteen places at a time, then the rest), find what a plain
// search finds.
TEST(FindInText, EqualsPlainSearch) {
  uint32_t seed = 99;
  auto next = [&] { return (seed = seed * 1103515245 + 12345) >> 16; };
  for (int n = 0; n < 6000; ++n) {
    std::string text, pattern;
    for (uint32_t i = next() % (n % 2 ? 40 : 200); i > 0; --i) text += "abc\xE1"[next() % 4];
    for (uint32_t i = next() % 5; i > 0; --i) pattern += "abc\xE1"[next() % 4];
    const size_t plain = std::string_view(text).find(pattern);
    EXPECT_EQ(FindInText(text, pattern), plain == std::string_view::npos ? -1 : int64_t(plain))
        << text << "/" << pattern;
  }
}

struct Query : ::testing::Test {
  Query() {
    slot.itemCount = 3;
    slot.items[0] = item(20, 1, "A");
    slot.items[1] = item(20, 16, "S");
    slot.items[2] = item(20, 0, "C");
    record.items[0] = "first {ABC} item";
    record.items[1] = "hidden";
    record.items[2] = "tail";
    record.comment =
        "the comment {@\xA1"
        "A} ends";
  }
  bool matches(std::string_view raw, LexiconSearchOptions o) {
    std::string pattern;
    EXPECT_TRUE(prepareLexiconPattern(raw, o, pattern));
    return recordMatchesQuery(slot, record, pattern, o);
  }
  LexiconSlot slot;
  LexiconRecord record;
};

TEST_F(Query, FieldsLanguagesVowelsAndWholeWords) {
  LexiconSearchOptions latin, hebrew, folded;
  hebrew.hebrewPattern = true;
  folded.hebrewPattern = folded.ignoreVowels = true;
  auto field = [](LexiconSearchOptions o, int f) {
    o.field = f;
    return o;
  };
  auto whole = [](LexiconSearchOptions o) {
    o.wholeWords = true;
    return o;
  };
  struct Case {
    const char* pattern;
    LexiconSearchOptions options;
    bool match;
  } cases[] = {
      {"comment", latin, true},
      {"item", latin, true},     // items are searched with all fields
      {"hidden", latin, false},  // system data never
      {"hidden", field(latin, 2), false},
      {"tail", field(latin, 3), true},
      {"tail", field(latin, kSearchComment), false},
      {"first", field(latin, 1), true},
      {"comment", field(latin, 1), false},
      {"ends\nfirst", latin, true},  // the line feed separates comment and items
      {"endsfirst", latin, false},
      {"ABC", latin, false},  // Latin patterns skip Hebrew runs
      {"ABC", hebrew, true},
      {"first", hebrew, false},  // Hebrew patterns skip Latin text
      {"@A", hebrew, false},     // the vowel is in the way
      {"@A", folded, true},
      {"@\xA1"
       "A",
       folded, true},  // the pattern is folded too
      {"comm", whole(latin), false},
      {"comment", whole(latin), true},
      {"the", whole(latin), true},
      {"t", field(latin, 4), false},  // no such item
  };
  for (const Case& c : cases) EXPECT_EQ(matches(c.pattern, c.options), c.match) << c.pattern;
}

TEST_F(Query, WholeWordSearchContinuesBehindARejectedHit) {
  record.comment = "xcat cat";
  LexiconSearchOptions o;
  o.wholeWords = true;
  o.field = kSearchComment;
  EXPECT_TRUE(matches("cat", o));
  record.comment = "xcat cats";
  EXPECT_FALSE(matches("cat", o));
}

TEST(LexiconPattern, MarksAreRefused) {
  std::string p;
  for (const char* bad : {"a{b", "}", "x#"}) EXPECT_FALSE(prepareLexiconPattern(bad, {}, p)) << bad;
}

// A lexicon of keys in reading order "@".."Z" (single letters alef .. tav) with comments.
struct Lookup : ::testing::Test {
  Lookup() {
    std::vector<LexRecord> records;
    for (char c = '@'; c <= 'Z'; ++c)  // 27 letters; 0x4A..0x4B and similar collate equal
      records.push_back({std::string(1, c), {std::string("i") + c}, std::string("comment ") + c});
    makeLexicon("l.lex", {item(5, 0, "I")}, records);
    openLexiconFixture(slot, "l.lex", ui);
  }
  std::vector<int> numbers() const {
    std::vector<int> n;
    for (int r = 0; r < list.filled; ++r) n.push_back(list.rows[size_t(r)].number);
    return n;
  }
  static std::vector<int> range(int from, int to) {
    std::vector<int> n;
    for (int i = from; i <= to; ++i) n.push_back(i);
    return n;
  }
  TempDir dir;
  RecordingUi ui;
  LexiconSlot slot;
  LexiconList list;
};

TEST_F(Lookup, PositionsAtTheFirstKeyNotBelowTheWord) {
  ASSERT_TRUE(lexiconLookup(slot, list, ui, "", "", {}));  // empty word: from alef
  EXPECT_EQ(numbers(), range(1, 20));
  ASSERT_TRUE(lexiconLookup(slot, list, ui, "   ", "", {}));
  EXPECT_EQ(numbers(), range(1, 20));
  ASSERT_TRUE(lexiconLookup(slot, list, ui, "P", "", {}));  // nun, after final nun 0x4F
  EXPECT_EQ(list.rows[0].key, "O");                         // final and ordinary nun collate equal
  EXPECT_EQ(numbers(), range(16, 27));
  ASSERT_TRUE(lexiconLookup(slot, list, ui, "QQ", "", {}));  // samech samech: after samech
  EXPECT_EQ(list.rows[0].number, 19);
  ASSERT_TRUE(lexiconLookup(slot, list, ui, "ZZ", "", {}));  // after every key
  EXPECT_EQ(list.filled, 0);
}

TEST_F(Lookup, FullTextCollectsHitsFromTheWordOn) {
  ASSERT_TRUE(lexiconLookup(slot, list, ui, "", "comment", {}));
  EXPECT_EQ(list.filled, 20);
  ASSERT_TRUE(lexiconLookup(slot, list, ui, "X", "comment", {}));
  EXPECT_EQ(numbers(), range(25, 27));
  LexiconSearchOptions whole;
  whole.wholeWords = true;
  ASSERT_TRUE(lexiconLookup(slot, list, ui, "", "B", whole));
  EXPECT_EQ(numbers(), std::vector<int>{3});
  // The count covers the whole file, whatever the list shows.
  EXPECT_EQ(CountLexiconHits(slot, "comment", {}), 27);
  EXPECT_EQ(CountLexiconHits(slot, "B", whole), 1);
  EXPECT_EQ(CountLexiconHits(slot, "a{", {}), -1);
  ui.clear();
  EXPECT_FALSE(lexiconLookup(slot, list, ui, "", "a{", {}));
  EXPECT_EQ(ui.beeps, 1);
  LexiconSlot closed;
  EXPECT_FALSE(lexiconLookup(closed, list, ui, "", "", {}));
}

TEST_F(Lookup, RecordsReadPerLookupGrowLogarithmically) {
  std::vector<LexRecord> records;
  for (int i = 0; i < 5000; ++i) {
    std::string key;
    for (int d = 1000; d > 0; d /= 10) key += char('0' + (i / d) % 10);  // digits collate
    records.push_back({key, {"x"}, "c"});
  }
  makeLexicon("big.lex", {item(5, 0, "I")}, records);
  LexiconSlot big;
  openLexiconFixture(big, "big.lex", ui);
  for (const char* word : {"0000", "2500", "4999", "1234"}) {
    big.recordReads = 0;
    ASSERT_TRUE(lexiconLookup(big, list, ui, reversed(word), "", {}));
    EXPECT_EQ(list.rows[0].key, reversed(word));
    EXPECT_LT(big.recordReads, 2u * 13 + 2 + 20 + 3) << word;
  }
}

TEST_F(Lookup, LineDownAndUpAtBothEnds) {
  list.visible = 5;
  ASSERT_TRUE(lexiconLookup(slot, list, ui, "W", "", {}));  // qof, number 24
  EXPECT_EQ(numbers(), range(24, 27));
  // Below the end the rows move up until one remains.
  EXPECT_TRUE(lexiconLineDown(slot, list));
  EXPECT_EQ(numbers(), range(25, 27));
  EXPECT_EQ(list.rows[3].number, 0);
  EXPECT_TRUE(lexiconLineDown(slot, list));
  EXPECT_TRUE(lexiconLineDown(slot, list));
  EXPECT_EQ(numbers(), std::vector<int>{27});
  EXPECT_FALSE(lexiconLineDown(slot, list));
  // Upward one record at a time, then refused at the first record.
  EXPECT_TRUE(lexiconLineUp(slot, list));
  EXPECT_EQ(numbers(), (std::vector<int>{26, 27}));
  ASSERT_TRUE(lexiconGoToNumber(slot, list, 1));
  list.filled = 3;
  EXPECT_FALSE(lexiconLineUp(slot, list));
  // With fewer rows than visible the next record takes the next row; with as many, it scrolls.
  EXPECT_TRUE(lexiconLineDown(slot, list));
  EXPECT_EQ(numbers(), range(1, 4));
  list.filled = 5;
  EXPECT_TRUE(lexiconLineDown(slot, list));
  EXPECT_EQ(numbers(), range(2, 6));
  LexiconList empty;
  EXPECT_FALSE(lexiconLineDown(slot, empty));
  EXPECT_FALSE(lexiconLineUp(slot, empty));
  EXPECT_FALSE(lexiconPageDown(slot, empty));
  EXPECT_FALSE(lexiconPageUp(slot, empty));
}

TEST_F(Lookup, HitStepsJumpFromHitToHit) {
  ASSERT_TRUE(lexiconGoToNumber(slot, list, 1));
  list.filled = 1;
  list.visible = 1;
  EXPECT_TRUE(lexiconLineDown(slot, list, "X", {}));  // the comment "comment X" of record 25
  EXPECT_EQ(numbers(), std::vector<int>{25});
  EXPECT_TRUE(lexiconLineUp(slot, list, "B", {}));
  EXPECT_EQ(list.rows[0].number, 3);
  EXPECT_FALSE(lexiconLineUp(slot, list, "B", {}));  // no earlier hit: nothing changes
  EXPECT_EQ(list.rows[0].number, 3);
}

TEST_F(Lookup, PagesAndGoToNumber) {
  list.visible = 10;
  ASSERT_TRUE(lexiconGoToNumber(slot, list, 0));
  EXPECT_EQ(numbers(), range(1, 20));
  ASSERT_TRUE(lexiconGoToNumber(slot, list, 15));
  EXPECT_EQ(numbers(), range(15, 27));
  EXPECT_TRUE(lexiconPageUp(slot, list));
  EXPECT_EQ(numbers(), range(5, 24));
  EXPECT_FALSE(lexiconPageUp(slot, list));  // the top is reached, the rest still comes in
  EXPECT_EQ(numbers(), range(1, 20));
  EXPECT_TRUE(lexiconPageDown(slot, list));
  EXPECT_EQ(numbers(), range(11, 27));
  EXPECT_TRUE(lexiconPageDown(slot, list));  // past the end the rows move up a page
  EXPECT_EQ(numbers(), range(21, 27));
  EXPECT_FALSE(lexiconPageDown(slot, list));
  EXPECT_EQ(numbers(), std::vector<int>{27});
  LexiconScroll s = lexiconScrollRange(slot, list);
  EXPECT_EQ(s.maximum, 27);
  EXPECT_EQ(s.position, 27);
}

TEST_F(Lookup, PageUpCollectsOnePageAcrossDeletedRecords) {
  std::vector<LexRecord> records;
  for (char c = '@'; c <= 'Z'; ++c)
    records.push_back({std::string(1, c), {"x"}, "c", c >= 'E' && c <= 'H'});
  makeLexicon("d.lex", {item(5, 0, "I")}, records);
  LexiconSlot d;
  openLexiconFixture(d, "d.lex", ui);
  list.visible = 3;
  ASSERT_TRUE(lexiconGoToNumber(d, list, 10));
  list.filled = 1;
  EXPECT_TRUE(lexiconPageUp(d, list));
  EXPECT_EQ(numbers(), (std::vector<int>{3, 4, 5, 10}));
}

TEST_F(Lookup, OnlyDeletedRecordsShowNothing) {
  makeLexicon("d.lex", {}, {{"@", {}, "a", true}, {"A", {}, "b", true}});
  LexiconSlot d;
  openLexiconFixture(d, "d.lex", ui);
  EXPECT_TRUE(lexiconLookup(d, list, ui, "", "", {}));
  EXPECT_EQ(list.filled, 0);
  EXPECT_FALSE(lexiconGoToNumber(d, list, 0));
  EXPECT_EQ(list.filled, 0);
}

}  // namespace
}  // namespace selin::test

namespace selin::test {
namespace {

// The search decides most records on their bytes in place (braces passed over while matching,
// a run of text meeting the next across a braced section); counts and hit lists must be those
// of reading every record whole and matching its joined, filtered text. Random records mix
// braces (also unbalanced), line feeds, Hebrew letters and vowels, a system field, deleted
// records and comments longer than the read-ahead block.
TEST(LexiconSearch, InPlaceMatchingEqualsReadingEveryRecord) {
  TempDir dir;
  RecordingUi ui;
  uint32_t seed = 7;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const std::string alphabet = "ab {}\n\x40\x4A\x4B\x63\xA1\xA4";
  auto text = [&](size_t most) {
    std::string t;
    // 'z' and the letter 0x50 are rare: searches for them pass over long stretches of records
    // that cannot match.
    for (size_t n = next(uint32_t(most)); t.size() < n;)
      t += next(3000) == 0 ? "z\x50"[next(2)] : alphabet[next(uint32_t(alphabet.size()))];
    return t;
  };
  std::vector<LexRecord> records;
  for (int i = 0; i < 3000; ++i) {
    LexRecord r{"K", {text(12), text(10), text(15)}, text(i % 500 == 7 ? 20000 : 60)};
    r.deleted = next(10) == 0;
    records.push_back(r);
  }
  makeLexicon("r.lex", {item(12, 0, "A"), item(10, 16, "S"), item(15, 0, "B")}, records);
  LexiconSlot slot;
  openLexiconFixture(slot, "r.lex", ui);
  struct Case {
    std::string pattern;
    bool hebrew, vowels, whole;
    int field;
  } cases[] = {
      {"ab", false, false, false, kSearchAllFields},
      {"a b", false, false, true, kSearchAllFields},
      {"bab", false, false, false, kSearchComment},
      {"ba", false, false, false, 1},
      {"b\na", false, false, false, kSearchAllFields},
      {"aa", false, false, false, 2},
      {"ab", false, false, false, 3},
      {"\x4B\x40", true, false, false, kSearchAllFields},
      {"\x4B\x40", true, true, false, kSearchAllFields},
      {"\x40\x40", true, true, true, kSearchAllFields},
      {"\x4B", true, false, false, kSearchComment},
      {"zz", false, false, false, kSearchAllFields},
      {"z", false, false, false, kSearchAllFields},
      {"az", false, false, false, kSearchComment},
      {"\x50", true, false, false, kSearchAllFields},
      {"\x40\x50", true, false, false, kSearchAllFields},
      {"\x50\x40", true, true, false, kSearchAllFields},
  };
  for (const Case& c : cases) {
    LexiconSearchOptions o;
    o.hebrewPattern = c.hebrew;
    o.ignoreVowels = c.vowels;
    o.wholeWords = c.whole;
    o.field = c.field;
    std::string pattern;
    ASSERT_TRUE(prepareLexiconPattern(c.pattern, o, pattern));
    std::vector<int> hits;
    LexiconRecord r;
    r.offset = lex::kHeaderSize;
    while (readLexiconRecord(slot, r, ReadDirection::Forward, true)) {
      if (recordMatchesQuery(slot, r, pattern, o)) hits.push_back(r.number);
      r.offset += r.length;
    }
    EXPECT_EQ(CountLexiconHits(slot, c.pattern, o), int64_t(hits.size())) << c.pattern;
    LexiconList list;
    ASSERT_TRUE(lexiconLookup(slot, list, ui, "", c.pattern, o));
    hits.resize(std::min<size_t>(hits.size(), LexiconList::kRows));
    std::vector<int> listed;
    for (int i = 0; i < list.filled; ++i) listed.push_back(list.rows[size_t(i)].number);
    EXPECT_EQ(listed, hits) << c.pattern;
    if (c.pattern == "ab") {
      EXPECT_GT(hits.size(), 10u);
    }
    if (c.pattern == "z" || c.pattern == "\x50") {
      EXPECT_GT(hits.size(), 5u);
    }
  }
}

// The search's own brace filter must give exactly what splitBraces gives.
TEST(LexiconFilter, EqualsSplitBraces) {
  uint32_t seed = 12345;
  for (int n = 0; n < 2000; ++n) {
    std::string text;
    const int length = int(seed % 24);
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245 + 12345;
      text += "ab{}\n x"[(seed >> 16) % 7];
    }
    for (int mode : {0, 1})
      EXPECT_EQ(filterLexiconText(text, mode), splitBraces(text, mode)) << text;
  }
}

}  // namespace
}  // namespace selin::test
