// Word tags of an imported OSIS Bible: the import, the spans in the stored verses, written
// words and their readings (ketiv and qere), the lemma and form search, occurrence counts, and
// tag files that are damaged or belong to another text. The fixture holds Gen 1:1, Gen 1:7
// (maqaf-joined words), 1 Kgs 1:27 (a ketiv with its qere after a maqaf) and Dan 2:5 (Aramaic,
// with a qere) as the Westminster Leningrad Codex files give them.
#include <gtest/gtest.h>

#include <filesystem>

#include "book/book_writer.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "text/unicode.h"
#include "tools/import/import.h"
#include "words/lemma_search.h"
#include "words/word_tags.h"

namespace selin {
namespace {

using test::readFile;
using test::runCli;
using test::TempDir;
using test::writeFile;

const std::string kOsis = std::string(SELIN_TEST_DATA) + "/words/osis";

// Hebrew as the program prints it: the marks of a letter in the order the glyph codes give.
std::string he(std::string_view utf8) { return glyphsToUnicode(unicodeToGlyphs(utf8).glyphs); }

struct Imported {
  TempDir dir;
  ImportReport report;
  std::unique_ptr<WordTags> tags;
  Imported() {
    BibleImportOptions o;
    o.hebrew = true;
    report = importBible(kOsis, "t.dbk", o);
    EXPECT_TRUE(report.ok) << report.error;
    EXPECT_EQ(WordTags::Load("t.dbk", tags), TagLoadResult::Ok);
  }
};

// The stored text of a verse of t.dbk.
std::string storedVerse(int b, int c, int v) {
  test::RecordingUi ui;
  BookSlot slot;
  slot.fileName = "t.dbk";
  slot.enabled = true;
  EXPECT_TRUE(openBookFile(slot, ui));
  VerseRecord rec;
  rec.offset = LocateVerse(slot, {0, b, c, v});
  EXPECT_TRUE(readVerse(slot, rec));
  return rec.text;
}

TEST(WordTags, GenesisOneOneWordByWord) {
  Imported f;
  EXPECT_EQ(f.report.tagFile, "t.dbw");
  EXPECT_EQ(f.report.tagWords, 61);
  EXPECT_EQ(f.report.untaggedWords, 0);
  EXPECT_EQ(f.report.respannedWords, 0);
  test::CliResult r = runCli({"book", "words", "t.dbk", "1", "1", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "1\t" + he("בְּרֵאשִׁית") +
                "\tb/7225\tHR/Ncfsa\tpředložka + substantivum obecné, ž. sg. abs.\n"
                "2\t" +
                he("בָּרָא") +
                "\t1254 a\tHVqp3ms\tsloveso qal perfektum, 3. os. m. sg.\n"
                "3\t" +
                he("אֱלֹהִים") +
                "\t430\tHNcmpa\tsubstantivum obecné, m. pl. abs.\n"
                "4\t" +
                he("אֵת") +
                "\t853\tHTo\tčástice znak předmětu\n"
                "5\t" +
                he("הַשָּׁמַיִם") +
                "\td/8064\tHTd/Ncmpa\tčástice člen + substantivum obecné, m. pl. abs.\n"
                "6\t" +
                he("וְאֵת") +
                "\tc/853\tHC/To\tspojka + částice znak předmětu\n"
                "7\t" +
                he("הָאָרֶץ") +
                "\td/776\tHTd/Ncbsa\tčástice člen + substantivum obecné, oboj. r. sg. abs.\n");
  // The spans cover the stored verse word by word, blanks between them and the sof pasuq
  // after the last one.
  const size_t v = *f.tags->findVerse(1, 1, 1);
  size_t expectedStart = 0;
  for (size_t i = f.tags->firstWord(v); i < f.tags->endWord(v); ++i) {
    EXPECT_EQ(f.tags->word(i).start, expectedStart);
    expectedStart += f.tags->word(i).length + 1;
  }
  EXPECT_EQ(storedVerse(1, 1, 1).substr(expectedStart - 1), ":");
}

// Words of the stored text, by the span of each tagged word; a reading adds "|" and its text.
std::vector<std::string> spannedWords(const WordTags& tags, int b, int c, int v) {
  const std::string text = storedVerse(b, c, v);
  std::vector<std::string> out;
  const size_t verse = *tags.findVerse(b, c, v);
  for (size_t i = tags.firstWord(verse); i < tags.endWord(verse); ++i) {
    const TagWord w = tags.word(i);
    out.push_back(glyphsToUnicode(text.substr(w.start, w.length)) +
                  (w.variant() ? "|" + glyphsToUnicode(tags.variantText(i)) : ""));
  }
  return out;
}

TEST(WordTags, MaqafJoinedWordsKetivAndQere) {
  Imported f;
  // Words joined by a maqaf are two words; the maqaf belongs to neither.
  std::vector<std::string> gen17 = spannedWords(*f.tags, 1, 1, 7);
  ASSERT_EQ(gen17.size(), 17u);
  EXPECT_EQ(gen17[2], he("אֶת"));
  EXPECT_EQ(gen17[3], he("הָרָקִיעַ"));
  EXPECT_EQ(gen17[15], he("וַיְהִי"));
  EXPECT_EQ(gen17[16], he("כֵן"));
  // The qere follows its ketiv with the ketiv's span and its own text.
  std::vector<std::string> kgs = spannedWords(*f.tags, 2, 1, 27);
  ASSERT_EQ(kgs.size(), 19u);
  EXPECT_EQ(kgs[9], he("אֶת"));
  EXPECT_EQ(kgs[10], "עבדיך");
  EXPECT_EQ(kgs[11], "עבדיך|" + he("עַבְדְּךָ"));
  EXPECT_EQ(kgs[12], he("מִי"));
  // Aramaic: a prefixed ketiv with a qere, and the language in the parse line.
  std::vector<std::string> dan = spannedWords(*f.tags, 3, 2, 5);
  ASSERT_EQ(dan.size(), 18u);
  EXPECT_EQ(dan[3], "לכשדיא");
  EXPECT_EQ(dan[4], "לכשדיא|" + he("לְכַשְׂדָּאֵי"));
  test::CliResult r = runCli({"book", "words", "t.dbk", "3", "2", "5", "--lang", "en"});
  EXPECT_EQ(
      r.out.substr(0, r.out.find('\n')),
      "1\t" + he("עָנֵה") + "\t6032\tAVqrmsa\tAramaic: verb peal participle active, masc. sg. abs.");
  EXPECT_NE(r.out.find("5\t" + he("לְכַשְׂדָּאֵי") +
                       "\tl/3779\tAR/Ngmpa/Sp1cs\tAramaic: preposition + noun "
                       "gentilic, masc. pl. abs. + suffix pronominal, 1st pers. com. sg.\tqere\n"),
            std::string::npos);
}

TEST(WordTags, LemmaAndFormSearch) {
  Imported f;
  const WordTags& t = *f.tags;
  const VerseRange all{0, t.verseCount()};
  struct Case {
    const char* strong;
    const char* morph;
    std::vector<std::array<int, 4>> hits;  // book, chapter, verse, word from 1
  };
  const Case cases[] = {
      {"H430", "", {{1, 1, 1, 3}, {1, 1, 7, 2}}},
      {"H1254", "", {{1, 1, 1, 2}}},
      {"H1254a", "", {{1, 1, 1, 2}}},
      {"H1254b", "", {}},
      // The pattern is tried on the segment of the numbered morpheme, not on the prefix.
      {"H7225", "HNcfsa", {{1, 1, 1, 1}}},
      {"H7225", "HR", {}},
      {"H7225", "HN*", {{1, 1, 1, 1}}},
      // A ketiv and its qere are both found.
      {"H5650", "", {{2, 1, 27, 11}, {2, 1, 27, 12}}},
      {"H5650", "H?cmsc", {{2, 1, 27, 12}}},
      // A pattern alone is tried on every segment; the language letter is part of it.
      {"", "HVq*", {{1, 1, 1, 2}, {1, 1, 7, 1}, {1, 1, 7, 16}, {2, 1, 27, 14}}},
      {"", "AAafsa", {{3, 2, 5, 8}}},
      {"", "HAafsa", {}},
  };
  for (const Case& c : cases) {
    LemmaQuery q;
    if (*c.strong) {
      ASSERT_TRUE(parseStrongNumber(c.strong, q.number, q.sense)) << c.strong;
    }
    q.morphPattern = c.morph;
    std::vector<std::array<int, 4>> got;
    for (const WordHit& h : searchLemma(t, q, all)) {
      const VersePosition p = t.verseAt(h.verse);
      got.push_back({p.book, p.chapter, p.verse, int(h.word) + 1});
    }
    EXPECT_EQ(got, c.hits) << c.strong << " " << c.morph;
  }
  // A range of verses; the command line prints the same hits.
  LemmaQuery king;
  ASSERT_TRUE(parseStrongNumber("h4428", king.number, king.sense));
  EXPECT_EQ(searchLemma(t, king, tagVerseRange(t, {0, 2, 1, 27}, {0, 2, 1, 27})).size(), 2u);
  EXPECT_EQ(searchLemma(t, king, tagVerseRange(t, {0, 1, 1, 1}, {0, 1, 1, 7})).size(), 0u);
  test::CliResult r = runCli({"book", "lemma", "t.dbk", "H4428", "--from", "2:1:1"});
  EXPECT_EQ(r.out, "2\t1\t27\t4\n2\t1\t27\t18\n");
  r = runCli({"book", "lemma", "t.dbk", "-", "--morph", "*3ms", "--count"});
  EXPECT_EQ(r.out, "8\n");

  // Occurrences count words and the verses they stand in.
  OccurrenceTable counts(t);
  EXPECT_EQ(counts.of(430).words, 2);
  EXPECT_EQ(counts.of(430).verses, 2);
  EXPECT_EQ(counts.of(4428).words, 2);
  EXPECT_EQ(counts.of(4428).verses, 1);
  EXPECT_EQ(counts.of(9999).words, 0);
}

TEST(WordTags, StrongNumbersAndUsage) {
  struct Case {
    const char* text;
    bool ok;
    int number;
    char sense;
  };
  const Case cases[] = {{"H430", true, 430, 0},      {"1254a", true, 1254, 'a'},
                        {"H1121+", true, 1121, '+'}, {"H", false, 0, 0},
                        {"H0", false, 0, 0},         {"H12ab", false, 0, 0},
                        {"G430", false, 0, 0},       {"H1234567", false, 0, 0}};
  for (const Case& c : cases) {
    int n = 0;
    char s = 0;
    EXPECT_EQ(parseStrongNumber(c.text, n, s), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(std::pair(n, s), std::pair(c.number, c.sense)) << c.text;
    }
  }
  Imported f;
  EXPECT_EQ(runCli({"book", "lemma", "t.dbk", "-"}).exitCode, 2);
  EXPECT_EQ(runCli({"book", "lemma", "t.dbk", "X1"}).exitCode, 2);
  EXPECT_EQ(runCli({"book", "words", "t.dbk", "1", "1", "1", "--lang", "de"}).exitCode, 2);
  test::CliResult r = runCli({"book", "words", "t.dbk", "1", "1", "9"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("[5205]"), std::string::npos);
  r = runCli({"book", "parse", "HVqp3ms", "--lang", "en"});
  EXPECT_EQ(r.out, "verb qal perfect, 3rd pers. masc. sg.\n");
}

TEST(WordTags, StaleDamagedAndMissingTagFiles) {
  Imported f;
  const std::string book = readFile("t.dbk"), tags = readFile("t.dbw");
  std::unique_ptr<WordTags> out;
  // Every truncation and a few damaged indexes are refused as a whole.
  for (size_t n = 0; n < tags.size(); n += (n < 200 ? 1 : 97))
    EXPECT_EQ(WordTags::FromBytes(tags.substr(0, n), book, out), TagLoadResult::Damaged) << n;
  std::string bad = tags;
  bad[tags::kHeaderSize + 4] = 9;  // the first verse's first word is not 0
  EXPECT_EQ(WordTags::FromBytes(bad, book, out), TagLoadResult::Damaged);
  // A word whose lemma index is past the table reads as a word without a lemma.
  bad = tags;
  const size_t firstWord = tags::kHeaderSize + f.tags->verseCount() * tags::kVerseSize;
  bad[firstWord + 4] = char(0xFF);
  bad[firstWord + 5] = char(0xFF);
  ASSERT_EQ(WordTags::FromBytes(bad, book, out), TagLoadResult::Ok);
  EXPECT_EQ(out->lemma(out->word(0)), "");
  EXPECT_TRUE(out->lemmaEntries(out->word(0).lemma).empty());
  LemmaQuery anyLemma;
  anyLemma.morphPattern = "*";
  EXPECT_EQ(searchLemma(*out, anyLemma, {0, out->verseCount()}).size(), f.tags->wordCount() - 1);
  bad = tags;
  bad[4] = 2;  // another version
  EXPECT_EQ(WordTags::FromBytes(bad, book, out), TagLoadResult::Damaged);

  // The same tags over a changed book: one byte of a verse, or a book of another length.
  std::string edited = book;
  edited[edited.size() - 3] ^= 1;
  EXPECT_EQ(WordTags::FromBytes(tags, edited, out), TagLoadResult::Stale);
  EXPECT_EQ(WordTags::FromBytes(tags, book + "x", out), TagLoadResult::Stale);
  writeFile("t.dbk", edited);
  test::CliResult r = runCli({"book", "words", "t.dbk", "1", "1", "1"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("[5202]"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  test::RecordingUi ui;
  EXPECT_EQ(openWordTags("t.dbk", ui), nullptr);
  EXPECT_EQ(ui.ids(), std::vector<int>{5202});

  writeFile("t.dbk", book);
  writeFile("t.dbw", tags.substr(0, tags.size() - 1));
  EXPECT_NE(runCli({"book", "lemma", "t.dbk", "H430"}).err.find("[5201]"), std::string::npos);
  std::filesystem::remove("t.dbw");
  r = runCli({"book", "lemma", "t.dbk", "H430"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("[5204]"), std::string::npos);
  // Without its tags the book reads as before.
  EXPECT_EQ(runCli({"book", "verses", "t.dbk", "1", "1", "1"}).exitCode, 0);
}

TEST(WordTags, ImportEdgeCases) {
  TempDir dir;
  std::filesystem::create_directory("osis");
  // A word without a lemma and one without a morph are stored with empty fields and counted.
  writeFile("osis/Gen.xml",
            "<osis><verse osisID=\"Gen.1.1\"><w lemma=\"430\">אֱלֹהִים</w> "
            "<w morph=\"HVqp3ms\">בָּרָא</w> <w>אֵת</w></verse></osis>");
  BibleImportOptions o;
  o.hebrew = true;
  ImportReport r = importBible("osis", "t.dbk", o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.tagWords, 3);
  EXPECT_EQ(r.untaggedWords, 3);
  std::unique_ptr<WordTags> tags;
  ASSERT_EQ(WordTags::Load("t.dbk", tags), TagLoadResult::Ok);
  EXPECT_EQ(tags->morph(tags->word(0)), "");
  EXPECT_EQ(tags->lemma(tags->word(1)), "");
  EXPECT_EQ(tags->word(2).start, 15u);

  // A failing import leaves the book and its tags as they were.
  const std::string book = readFile("t.dbk"), tagBytes = readFile("t.dbw");
  writeFile("osis/Exod.xml", "<osis><verse osisID=\"Exod.1.1\"><w lemma=\"1\">x</w>");
  EXPECT_FALSE(importBible("osis", "t.dbk", o).ok);
  EXPECT_EQ(readFile("t.dbk"), book);
  EXPECT_EQ(readFile("t.dbw"), tagBytes);
  // A book imported without tags takes the old tag file with it.
  writeFile("bible.tsv", "Gen\t1\t1\tIn the beginning\n");
  ASSERT_TRUE(importBible("bible.tsv", "t.dbk", BibleImportOptions{}).ok);
  EXPECT_FALSE(test::exists("t.dbw"));
  for (const auto& e : std::filesystem::directory_iterator("."))
    EXPECT_TRUE(e.path().filename() == "osis" || e.path().filename() == "bible.tsv" ||
                e.path().filename() == "t.dbk")
        << e.path();
}

}  // namespace
}  // namespace selin
