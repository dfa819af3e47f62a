// The importers over the project's real data: the whole Westminster Leningrad Codex, Strong's
// Hebrew dictionary and the word lists. Skipped when the shared data is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "book/book_file.h"
#include "lexicon/lexicon_file.h"
#include "lexicon/search.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "text/codepage.h"
#include "text/unicode.h"
#include "tools/import/import.h"
#include "tools/import/osis.h"
#include "tools/import/strongs.h"
#include "tools/import/tsv.h"

namespace selin {
namespace {

using test::readFile;
using test::RecordingUi;
using test::TempDir;
using test::writeFile;

std::string shared(const std::string& rel) { return std::string(SELIN_SHARED_DATA) + "/" + rel; }

#define REQUIRE_SHARED(rel) \
  if (!std::filesystem::exists(shared(rel))) GTEST_SKIP() << "no " << rel

bool isLetter(char32_t c) { return c >= 0x05D0 && c <= 0x05EA; }

// Letters whose dagesh the glyph codes keep (all but the final forms other than kaf).
bool keepsDagesh(char32_t c) {
  return isLetter(c) && c != 0x05DD && c != 0x05DF && c != 0x05E3 && c != 0x05E5;
}

// Hebrew text as the glyph codes can keep it: marks without a code left out (and counted),
// qamats qatan and holam haser as qamats and holam, a hyphen as maqaf, the marks of each letter in
// one order, blanks collapsed. Applied to the source and to what the book gives back, so that both
// read the same exactly when nothing but marks without a code was lost.
std::string keepable(std::string_view utf8, long& dropped) {
  std::u32string cps;
  for (size_t pos = 0; pos < utf8.size();) cps += nextCodePoint(utf8, pos);
  std::u32string out;
  for (size_t i = 0; i < cps.size();) {
    char32_t c = cps[i++];
    if (c == '-') c = 0x05BE;  // the hyphen and the maqaf share a glyph code
    if (c == 0x05C0 || c == 0x05C6 || (c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C3) ||
        c == 0x034F || c == 0x200C || c == 0x200D) {
      ++dropped;  // a mark without its letter, paseq, inverted nun, joiners
      continue;
    }
    out += c;
    if (!isLetter(c)) continue;
    std::u32string marks;
    for (; i < cps.size() && cps[i] >= 0x0591 && cps[i] <= 0x05C7 && cps[i] != 0x05BE &&
           cps[i] != 0x05C0 && cps[i] != 0x05C3 && cps[i] != 0x05C6;
         ++i) {
      char32_t m = cps[i] == 0x05C7 ? 0x05B8 : cps[i] == 0x05BA ? 0x05B9 : cps[i];
      bool keep = (m >= 0x05B0 && m <= 0x05B9) || m == 0x05BB || (m == 0x05BC && keepsDagesh(c)) ||
                  ((m == 0x05C1 || m == 0x05C2) && c == 0x05E9);
      if (keep)
        marks += m;
      else
        ++dropped;
    }
    std::sort(marks.begin(), marks.end());
    out += marks;
  }
  std::string s;
  for (char32_t c : out) appendUtf8(s, c);
  return collapseBlanks(s);
}

struct SourceVerse {
  std::string book;
  int chapter, verse;
  std::string text;
};

std::vector<SourceVerse> readVerseTsv(const std::string& path) {
  std::vector<SourceVerse> out;
  std::string text = readFile(path);
  LineReader lines(text);
  std::string_view line;
  int no = 0;
  while (lines.next(line, no)) {
    VerseLine v;
    EXPECT_FALSE(parseVerseLine(line, no, v)) << no;
    out.push_back({std::string(v.book), v.chapter, v.verse, std::string(v.text)});
  }
  return out;
}

// Every verse of a book file by "sync chapter:verse".
std::map<std::string, std::string> readAllVerses(const std::string& name) {
  std::map<std::string, std::string> out;
  RecordingUi ui;
  BookSlot slot;
  slot.fileName = name;
  slot.enabled = true;
  EXPECT_TRUE(openBookFile(slot, ui));
  VerseRecord rec;
  rec.offset = slot.dataStart();
  while (readVerse(slot, rec)) {
    const BookEntry* e = slot.book(rec.position.book);
    std::string id = (e ? e->syncCode : std::string("?")) + " " +
                     std::to_string(rec.position.chapter) + ":" +
                     std::to_string(rec.position.verse);
    EXPECT_TRUE(out.emplace(id, rec.text).second) << id;
    rec.offset += rec.length + book::kRecordHeadSize;
  }
  return out;
}

std::string verseId(const std::string& book, int chapter, int verse) {
  return book + " " + std::to_string(chapter) + ":" + std::to_string(verse);
}

TEST(ImportRealData, EveryVerseOfTheCodexReadsBackWithoutCantillation) {
  REQUIRE_SHARED("wlc/wlc_verses_plain.tsv");
  TempDir dir;
  BibleImportOptions o;
  o.hebrew = true;
  ImportReport r = importBible(shared("wlc/wlc_verses_plain.tsv"), "wlc.dbk", o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.books, 39);
  EXPECT_EQ(r.records, 23213);
  EXPECT_EQ(r.losses.unknownChars, 0);

  std::map<std::string, std::string> verses = readAllVerses("wlc.dbk");
  ASSERT_EQ(verses.size(), 23213u);
  long dropped = 0;
  int wrong = 0;
  for (const SourceVerse& v : readVerseTsv(shared("wlc/wlc_verses_plain.tsv"))) {
    std::string expected = keepable(v.text, dropped);
    long none = 0;
    std::string got = keepable(glyphsToUnicode(verses[verseId(v.book, v.chapter, v.verse)]), none);
    EXPECT_EQ(none, 0);
    if (got != expected && ++wrong <= 5)
      ADD_FAILURE() << verseId(v.book, v.chapter, v.verse) << "\n" << expected << "\n" << got;
  }
  EXPECT_EQ(wrong, 0);
  // What was lost is exactly what the report counted.
  EXPECT_EQ(r.losses.droppedMarks, dropped);
}

TEST(ImportRealData, OsisBooksAgreeWithTheVerseList) {
  REQUIRE_SHARED("wlc/osis/Gen.xml");
  TempDir dir;
  BibleImportOptions o;
  o.hebrew = true;
  ImportReport fromOsis = importBible(shared("wlc/osis"), "osis.dbk", o);
  ASSERT_TRUE(fromOsis.ok) << fromOsis.error;
  ImportReport fromTsv = importBible(shared("wlc/wlc_verses_plain.tsv"), "tsv.dbk", o);
  ASSERT_TRUE(fromTsv.ok) << fromTsv.error;
  EXPECT_EQ(fromOsis.records, fromTsv.records);
  std::map<std::string, std::string> a = readAllVerses("osis.dbk"), b = readAllVerses("tsv.dbk");
  ASSERT_EQ(a.size(), b.size());
  // The verse list leaves out the large, small and suspended letters that the OSIS books mark
  // up; apart from those the texts are the same.
  int differing = 0;
  for (const auto& [id, text] : a) {
    const std::string& other = b[id];
    if (text == other) continue;
    ++differing;
    size_t j = 0;
    for (size_t i = 0; i < text.size() && j < other.size(); ++i)
      if (text[i] == other[j]) ++j;
    EXPECT_EQ(j, other.size()) << id;
    EXPECT_LE(text.size() - other.size(), 6u) << id;  // up to three letters with their vowels
  }
  EXPECT_LT(differing, 20);
}

TEST(ImportRealData, EveryStrongsEntryIsFoundByItsHeadword) {
  REQUIRE_SHARED("strongs_hebrew/HebrewStrong.xml");
  TempDir dir;
  ImportReport r = importStrongs(shared("strongs_hebrew/HebrewStrong.xml"), "strong.lex", {});
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.records, 8674);
  EXPECT_EQ(r.losses.unknownChars, 0);

  std::vector<StrongsEntry> entries;
  ASSERT_FALSE(parseStrongs(readFile(shared("strongs_hebrew/HebrewStrong.xml")), entries));
  RecordingUi ui;
  LexiconSlot slot;
  slot.open = 1;
  slot.fileName = "strong.lex";
  ASSERT_EQ(openLexiconSlot(slot, ui, "Arial"), LexiconFileCheck::Ok);
  std::set<int> numbers;
  for (const StrongsEntry& e : entries) {
    std::string key = unicodeToVisualGlyphs(e.headword).glyphs;
    LexiconList list;
    ASSERT_TRUE(lexiconLookup(slot, list, ui, key, "", {})) << e.id;
    bool found = false;
    for (int row = 0; row < list.filled && !found; ++row) {
      LexiconRecord rec;
      rec.offset = list.rows[size_t(row)].offset;
      ASSERT_TRUE(readLexiconRecord(slot, rec, ReadDirection::Forward, true));
      found = rec.items[0] == e.id && rec.key == key;
    }
    EXPECT_TRUE(found) << e.id;
    numbers.insert(std::stoi(e.id.substr(1)));
  }
  EXPECT_EQ(numbers.size(), 8674u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 8674);
}

// Imports a word list and exports it again: every distinct pair comes back, the Hebrew exactly
// as the glyph codes keep it.
void expectWordRoundTrip(const std::string& rel, int latinColumn, int hebrewColumn, int direction) {
  TempDir dir;
  WordImportOptions o;
  o.direction = direction;
  o.columns = direction == 0 ? WordColumns{latinColumn, hebrewColumn, 0}
                             : WordColumns{hebrewColumn, latinColumn, 0};
  o.width = 100;
  std::string target = direction == 0 ? "w.2he" : "w.he2";
  ImportReport r = importWords(shared(rel), target, o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.cut, 0);

  std::set<std::pair<std::string, std::string>> expected;
  long dropped = 0;
  std::string text = readFile(shared(rel));
  LineReader lines(text);
  std::string_view line;
  int no = 0;
  std::vector<std::string_view> f;
  while (lines.next(line, no)) {
    splitTabs(line, f);
    std::string hebrew(trimBlanks(f[size_t(hebrewColumn - 1)]));
    // Latin text comes back as the code page holds it (letters it lacks folded).
    TextLosses folding;
    std::string latin =
        latinToUtf8(latinText(collapseBlanks(f[size_t(latinColumn - 1)]), 238, folding), 238);
    // Geresh and gershayim come back as the apostrophe and the quotation mark.
    for (auto [from, to] : {std::pair{"\u05F3", "'"}, std::pair{"\u05F4", "\""}})
      for (size_t p; (p = hebrew.find(from)) != std::string::npos;) hebrew.replace(p, 2, to);
    expected.emplace(latin, keepable(hebrew, dropped));
  }
  std::string tsv;
  ImportReport er;
  ASSERT_TRUE(exportWords(target, tsv, er));
  std::set<std::pair<std::string, std::string>> got;
  LineReader out(tsv);
  while (out.next(line, no)) {
    splitTabs(line, f);
    ASSERT_EQ(f.size(), 3u);
    long none = 0;
    std::string latin(direction == 0 ? f[0] : f[1]);
    std::string hebrew(direction == 0 ? f[1] : f[0]);
    got.emplace(latin, keepable(hebrew, none));
  }
  EXPECT_EQ(long(got.size()), r.records);
  int shown = 0;
  for (const auto& pair : expected)
    if (!got.count(pair) && ++shown <= 5)
      ADD_FAILURE() << "lost: " << pair.first << " " << pair.second;
  for (const auto& pair : got)
    if (!expected.count(pair) && ++shown <= 10)
      ADD_FAILURE() << "new: " << pair.first << " " << pair.second;
  EXPECT_EQ(shown, 0) << rel;
  EXPECT_EQ(r.losses.droppedMarks, dropped);
}

TEST(ImportRealData, WordListsRoundTrip) {
  REQUIRE_SHARED("wordlists/cs_he_pairs.tsv");
  expectWordRoundTrip("wordlists/cs_he_pairs.tsv", 2, 3, 0);
  expectWordRoundTrip("wordlists/lexicalindex_he_en_pairs.tsv", 3, 2, 1);
}

}  // namespace
}  // namespace selin
