// The text side of the importers: TSV lines and the conversions into stored fields.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "text/unicode.h"
#include "tools/import/books.h"
#include "tools/import/convert.h"
#include "tools/import/tsv.h"

namespace selin {
namespace {

// LineReader gives each line with its 1-based number: the byte order mark at the start is skipped,
// a "\r\n" ends a line just as "\n" does, an empty line is still reported with its number, and a
// last line with no line break is still returned.
TEST(ImportTsv, LinesAndFields) {
  LineReader r(
      "\xEF\xBB\xBF"
      "a\tb\r\n\nc");
  std::string_view line;
  int no = 0;
  std::vector<std::pair<int, std::string>> seen;
  while (r.next(line, no)) seen.emplace_back(no, std::string(line));
  EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{1, "a\tb"}, {2, ""}, {3, "c"}}));

  std::vector<std::string_view> f;
  // Two tabs side by side enclose an empty field, so three fields come back, not two.
  splitTabs("x\t\ty", f);
  EXPECT_EQ(f, (std::vector<std::string_view>{"x", "", "y"}));
}

// Columns are counted from 1: book, chapter, verse, text. A missing column is reported as the
// first one absent, so a line of three fields names column 4. A chapter of 0 or a verse of 256 is
// a range error, but a sign, a word, an empty field or 9999999 is a number error. Bad UTF-8
// carries column 0.
TEST(ImportTsv, VerseLines) {
  struct Case {
    const char* line;
    TsvError error;
    int column;
  };
  const Case cases[] = {
      {"Gen\t1\t2\tAnd the earth", TsvError::None, 0},
      {" Gen \t 12 \t 3 \tx\ty", TsvError::None, 0},
      {"Gen\t1\t2\t", TsvError::None, 0},  // an empty text is the importer's business
      {"Gen\t1\t2", TsvError::MissingColumn, 4},
      {"Gen", TsvError::MissingColumn, 2},
      {"Gen\tone\t2\tx", TsvError::VerseNumbers, 2},
      {"Gen\t1\t\tx", TsvError::VerseNumbers, 3},
      {"Gen\t-1\t2\tx", TsvError::VerseNumbers, 2},
      {"Gen\t0\t2\tx", TsvError::VerseRange, 2},
      {"Gen\t1\t256\tx", TsvError::VerseRange, 3},
      {"Gen\t9999999\t1\tx", TsvError::VerseNumbers, 2},
      {"\t1\t1\tx", TsvError::EmptyBook, 1},
      {"Gen\t1\t1\t\xC3\x28", TsvError::BadUtf8, 0},
  };
  for (const Case& c : cases) {
    VerseLine v;
    // The line number 7 is passed in only so that a problem can name it; the parser reads one line
    // and knows no other.
    TsvProblem p = parseVerseLine(c.line, 7, v);
    EXPECT_EQ(p.kind, c.error) << c.line;
    // A TsvProblem tests true only when something failed, so the column is checked only for the
    // failing cases.
    if (p) {
      EXPECT_EQ(p.line, 7);
      EXPECT_EQ(p.column, c.column) << c.line;
    }
  }
  VerseLine v;
  // Blanks around the book, chapter and verse are trimmed. The text is everything after the third
  // tab, so a fourth tab stays inside it as "x\ty".
  ASSERT_FALSE(parseVerseLine(" Gen \t 12 \t 3 \tx\ty", 1, v));
  EXPECT_EQ(v.book, "Gen");
  EXPECT_EQ(v.chapter, 12);
  EXPECT_EQ(v.verse, 3);
  EXPECT_EQ(v.text, "x\ty");
}

TEST(ImportTsv, WordLines) {
  // The key, the value and the type are read from columns 2, 3 and 5. Column 4 is never read, so
  // its "x" is ignored.
  WordColumns cols{2, 3, 5};
  WordLine w;
  ASSERT_FALSE(parseWordLine("1\t slovo \tמילה\tx\tn", 1, cols, w));
  EXPECT_EQ(w.key, "slovo");
  EXPECT_EQ(w.value, "מילה");
  EXPECT_EQ(w.type, "n");

  TsvProblem p = parseWordLine("1\tslovo\tמילה", 4, cols, w);
  EXPECT_EQ(p.kind, TsvError::MissingColumn);
  EXPECT_EQ(p.line, 4);
  EXPECT_EQ(p.column, 5);  // the wanted column that is missing
  // With 0 as the third column, a one-field line reports the value column 2 as missing, never
  // column 0.
  EXPECT_EQ(parseWordLine("1", 4, WordColumns{1, 2, 0}, w).column, 2);
  // Trailing empty columns still count as columns.
  EXPECT_FALSE(parseWordLine("a\t\t\t\t", 1, cols, w));
}

TEST(ImportText, Utf8Validation) {
  EXPECT_TRUE(isValidUtf8("plain čeština שלום \xEF\xBF\xBD"));
  for (const char* bad : {"\x80", "\xC0\xAF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xF0\x8F\xBF\xBF", "ab\xE2\x82"})
    EXPECT_FALSE(isValidUtf8(bad)) << bad;
  // Against the definition: every code point decodes, none is a surrogate, an overlong form or
  // U+FFFD made of other bytes; random texts of UTF-8 pieces, ASCII runs and stray bytes.
  auto byDecoding = [](std::string_view t) {
    // A reference check built on nextCodePoint. A U+FFFD result counts as valid only if its bytes
    // really spell EF BF BD. Otherwise the decoder met a bad sequence. Each length must also reach
    // its minimum code point: a 2-byte form below 0x80, for example, is overlong.
    for (size_t pos = 0; pos < t.size();) {
      const size_t before = pos;
      const char32_t cp = nextCodePoint(t, pos);
      const size_t len = pos - before;
      if (cp == 0xFFFD && t.substr(before, len) != "\xEF\xBF\xBD") return false;
      if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
          (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return false;
    }
    return true;
  };
  const char* pieces[] = {"a",
                          "plain text",
                          "\xC5\xA1",
                          "\xD7\xA9",
                          "\xE2\x82\xAC",
                          "\xEF\xBF\xBD",
                          "\xF0\x9F\x98\x80",
                          "\xF4\x8F\xBF\xBF"};
  // The fixed seed makes all 20000 texts the same on every run, so a failure can be reproduced
  // from the printed text.
  std::mt19937 random(7);
  int valid = 0;
  for (int n = 0; n < 20000; ++n) {
    std::string t;
    const int parts = int(random() % 8);
    for (int i = 0; i < parts; ++i) {
      // About one part in six is a random byte, which can break the sequence beside it. The other
      // parts are whole code points.
      if (random() % 6 == 0)
        t += char(random() % 256);
      else
        t += pieces[random() % std::size(pieces)];
    }
    ASSERT_EQ(isValidUtf8(t), byDecoding(t)) << testing::PrintToString(t);
    valid += byDecoding(t);
  }
  // These bounds show that the random texts produce both valid and invalid cases in quantity, so
  // agreement on just one side would fail the test.
  EXPECT_GT(valid, 2000);
  EXPECT_LT(valid, 18000);
}

// The width counts output bytes, marks included, and cut reports whether anything was left out. At
// width 2 only one letter with its single mark fits. At width 1 the letter would fit without its
// mark, so it is dropped as well and the field is empty.
TEST(ImportText, HebrewVisualFields) {
  struct Case {
    const char* utf8;
    size_t width;
    const char* visual;  // expected glyph bytes
    bool cut;
  };
  const Case cases[] = {
      {"אב", 30, "\x41\x40", false},
      {" שָׁלוֹם ", 30, "\x4D\x5D\x4C\xA1\x5B", false},
      // Cut after whole letters: the qamats stays with its shin, the vav is left out.
      {"שָׁלוֹם", 3, "\x4C\xA1\x5B", true},
      {"שָׁלוֹם", 2, "\xA1\x5B", true},
      {"שָׁלוֹם", 1, "", true},           // a letter without room for its vowel is left out
      {"אב גד", 3, "\x41\x40", true},  // no trailing blank after a cut
  };
  for (const Case& c : cases) {
    TextLosses l;
    bool cut = false;
    EXPECT_EQ(hebrewVisualField(c.utf8, c.width, cut, l), c.visual) << c.utf8 << " " << c.width;
    EXPECT_EQ(cut, c.cut) << c.utf8;
  }
  TextLosses l;
  bool cut = false;
  // Only the cantillation mark is lost. The dagesh and the qamats have glyph codes, so
  // droppedMarks is exactly 1.
  hebrewVisualField("בָּרָ֣א", 30, cut, l);  // munah has no glyph code
  EXPECT_EQ(l.droppedMarks, 1);
  // The geresh and the gershayim come out as ASCII quote bytes and are counted as folded. The
  // total of 2 covers this call and the one above, since l is shared.
  EXPECT_EQ(hebrewReadingGlyphs("ג׳וּק צה״ל", l), "\x42'\x68\x57 \x56\x44\"\x4C");
  EXPECT_EQ(l.foldedChars, 2);
  EXPECT_EQ(l.unknownChars, 0);
}

// A character the code page lacks but that has a near form is folded and counted: æ becomes two
// letters but one fold. A character with no such form becomes "?" and counts as unknown. Code page
// 238 lacks û, so it folds to u there, while â keeps one byte in code page 0.
TEST(ImportText, LatinFieldsFoldWhatTheCodePageLacks) {
  struct Case {
    const char* utf8;
    int charset;
    const char* stored;
    long folded, unknown;
  };
  const Case cases[] = {
      {"žluťoučký kůň", 238, "\x9Elu\x9Dou\xE8k\xFD k\xF9\xF2", 0, 0},
      {"ʼâb", 0,
       "'\xE2"
       "b",
       1, 0},  // modifier apostrophe folded, â in cp1252
      {"ʼĂbîyshûw", 238,
       "'\xC3"
       "b\xEEyshuw",
       2, 0},  // û is not in cp1250
      {"Tattᵉnay", 0, "Tattenay", 1, 0},
      {"Cæsar", 238, "Caesar", 1, 0},
      {"字", 238, "?", 0, 1},
  };
  for (const Case& c : cases) {
    TextLosses l;
    EXPECT_EQ(latinText(c.utf8, c.charset, l), c.stored) << c.utf8;
    EXPECT_EQ(l.foldedChars, c.folded) << c.utf8;
    EXPECT_EQ(l.unknownChars, c.unknown) << c.utf8;
  }
  TextLosses l;
  bool cut = false;
  // The width is in stored bytes, so "čtyři" fills five bytes exactly. The cut flag is cleared on
  // each call, since the second call starts with it true and ends false.
  EXPECT_EQ(latinField("čtyři slova", 238, 5, cut, l), "\xE8ty\xF8i");
  EXPECT_TRUE(cut);
  EXPECT_EQ(latinField("kůň", 238, 5, cut, l), "k\xF9\xF2");
  EXPECT_FALSE(cut);
}

TEST(ImportText, VerseAndLexiconTextsCarryNoMarkup) {
  TextLosses l;
  // The five replacements are the two \nd markers, which are dropped, the two braces, which become
  // brackets, and the backslash, which becomes a slash. The trailing blanks are gone too.
  EXPECT_EQ(latinVerseText("the \\nd LORD\\nd* said {truly} 1\\2  ", 238, l),
            "the LORD said [truly] 1/2");
  EXPECT_EQ(l.replacedChars, 5);
  TextLosses l2;
  // In lexicon text the three markup characters become ")", "*" and "(".
  EXPECT_EQ(latinLexiconText("a fraction} #5 {x", 0, l2), "a fraction) *5 (x");
  EXPECT_EQ(l2.replacedChars, 3);
}

TEST(ImportBooks, NamesAndCodes) {
  EXPECT_EQ(bibleBookCount(), 66);
  struct Case {
    const char* name;
    const char* osis;
  };
  // Lower case, Roman or Arabic numerals and longer titles all lead to the same entry.
  // findBibleBook returns an index into bibleBooks() or nothing.
  const Case cases[] = {{"Genesis", "Gen"},          {"gen", "Gen"},
                        {"I Samuel", "1Sam"},        {"1 Samuel", "1Sam"},
                        {"Song of Solomon", "Song"}, {"Revelation of John", "Rev"},
                        {"III John", "3John"},       {"Ps", "Ps"}};
  for (const Case& c : cases) {
    auto i = findBibleBook(c.name);
    ASSERT_TRUE(i) << c.name;
    EXPECT_STREQ(bibleBooks()[*i].osis, c.osis);
  }
  EXPECT_FALSE(findBibleBook("Enoch"));
  // Every OSIS code fits in seven bytes, the same limit that parseBookNames enforces on the sync
  // codes it is given.
  for (int i = 0; i < bibleBookCount(); ++i) EXPECT_LE(std::strlen(bibleBooks()[i].osis), 7u);

  std::map<std::string, BookNameOverride> names;
  // Comment and blank lines are skipped. The second column renames a book. A third column gives
  // the sync code, which lets a book outside the 66 ("Enoch") be named. On success nothing comes
  // back.
  EXPECT_FALSE(parseBookNames("# comment\nGenesis\tPrvní kniha\n\nEnoch\tHenoch\tEnoch\n", names));
  EXPECT_EQ(names["Genesis"].name, "První kniha");
  EXPECT_EQ(names["Enoch"].sync, "Enoch");
  // A line without the name column stops parsing and is reported with its number.
  auto e = parseBookNames("Gen\tA\nExod\n", names);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->line, 2);
  e = parseBookNames("Gen\tA\tGenesis1\n", names);
  ASSERT_TRUE(e);
  // "Genesis1" is eight characters, one more than a sync code may hold.
  EXPECT_EQ(e->what, "sync_too_long");
}

}  // namespace
}  // namespace selin
