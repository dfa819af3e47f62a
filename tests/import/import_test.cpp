// Importing small fixtures of every format and reading the results back through the readers
// of the program's files; bad input and failing writes leave the target as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "book/book_file.h"
#include "text/collation.h"
#include "dictionary/dictionary_file.h"
#include "lexicon/lexicon_file.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "text/codepage.h"
#include "text/unicode.h"
#include "tools/import/import.h"

namespace selin {
namespace {

using test::exists;
using test::readFile;
using test::RecordingUi;
using test::runCli;
using test::TempDir;
using test::writeFile;

// Fixtures live in an "import" folder under the SELIN_TEST_DATA path given at build time; the OSIS
// and Strong's tests below read the "osis" folder and strongs_small.xml from there.
std::string fixturePath(const std::string& name) {
  return std::string(SELIN_TEST_DATA) + "/import/" + name;
}

// ---- word lists -------------------------------------------------------------------------

// id, Czech, Hebrew, transliteration, English; line 3 repeats line 2, line 5 is blank, line 6
// has a Czech word longer than the width of 10, line 7 has no Czech word.
const char* kWords =
    "1\tslovník\tמִילוֹן\tmilón\tdictionary\n"
    "2\tkniha\tסֵפֶר\tséfer\tbook\n"
    "2\tkniha\tסֵפֶר\tséfer\tbook\n"
    "3\tchléb\tלֶ֫חֶם\tlechem\tbread\n"
    "\n"
    "4\tvelmi dlouhé slovo\tאָב\tav\tfather\n"
    "5\t \tמַיִם\tmajim\twater\n";

// A Hebrew word as the program writes it back: marks in the mapping's order, marks without a
// glyph code left out.
std::string canon(const char* utf8) { return glyphsToUnicode(unicodeToGlyphs(utf8).glyphs); }

// Splits text that ends in a newline into its lines, each without its '\n'. A line left blank in
// the middle gives an empty string, and the final newline adds no empty element, so an export of
// four records compares as exactly four strings.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

TEST(ImportWords, IntoHebrewSortedWithCountsAndExport) {
  TempDir dir;
  writeFile("words.tsv", kWords);
  WordImportOptions o;
  o.columns = {2, 3, 0};
  o.width = 10;
  o.title = "Česko-hebrejský";
  ImportReport r = importWords("words.tsv", "cs.2he", o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.records, 4);
  EXPECT_EQ(r.duplicates, 1);
  EXPECT_EQ(r.skipped, 1);
  EXPECT_EQ(r.cut, 1);
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_EQ(r.warnings[0],
            "Soubor words.tsv, řádek 6: slovo je delší než 10 znaků a bylo zkráceno");
  EXPECT_EQ(r.losses.droppedMarks, 1);  // the ole of line 4

  std::string bytes = readFile("cs.2he");
  // The file is a 1024-byte header followed by four fixed-size records of 21 bytes each at width
  // 10.
  ASSERT_EQ(bytes.size(), 1024u + 4 * 21);
  const auto* h = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(checkHeaderBytes({h, 1024}, kIntoHebrew), std::nullopt);
  EXPECT_EQ(h[dict::kLatinWidthOffset], 10);
  EXPECT_EQ(h[dict::kHebrewWidthOffset], 10);
  EXPECT_EQ(loadLeI32(h + dict::kCountOffset), 4);
  // No code page was set in the options, so the header carries 238. The title "Česko-hebrejský"
  // has 15 characters, which is 17 bytes in UTF-8 but 15 bytes in the one-byte code page, so
  // exactly 15 bytes are read at the title offset.
  EXPECT_EQ(loadLeI32(h + dict::kCodePageOffset), 238);
  EXPECT_EQ(latinToUtf8(bytes.substr(dict::kTitleOffset, 15), 238), "Česko-hebrejský");
  // A successful import leaves no temporary file behind in the working folder.
  EXPECT_FALSE(test::hasTemporaryFiles());

  std::string tsv;
  ImportReport er;
  // exportWords reads the dictionary back into tab-separated text and records any failure in er.
  ASSERT_TRUE(exportWords("cs.2he", tsv, er));
  // Czech order (ch after h), Hebrew back in reading order without the ole.
  EXPECT_EQ(lines(tsv),
            (std::vector<std::string>{
                "chléb\t" + canon("לֶחֶם") + "\t", "kniha\t" + canon("סֵפֶר") + "\t",
                "slovník\t" + canon("מִילוֹן") + "\t", "velmi dlou\t" + canon("אָב") + "\t"}));
}

// Here the Hebrew word is the key (column 1), with the meaning and a type from columns 2 and 3.
// The control character on the third line yields an empty type in the export rather than an error.
TEST(ImportWords, FromHebrewWithTypesAndReimportOfTheExport) {
  TempDir dir;
  writeFile("words.tsv",
            "אָב\tfather\tn\n"
            "בַּיִת\thouse\tn\n"
            "אֵב\tfreshness\t\x01\n"  // a control character is no type
            "אֲבָל\tbut\tč\n");
  WordImportOptions o;
  o.columns = {1, 2, 3};
  o.direction = kFromHebrew;
  o.title = "he";
  ImportReport r = importWords("words.tsv", "he.he2", o);
  ASSERT_TRUE(r.ok) << r.error;
  std::string tsv;
  ASSERT_TRUE(exportWords("he.he2", tsv, r));
  // Sorted by consonants: alef-bet (father, freshness in input order), alef-bet-lamed, bet.
  EXPECT_EQ(lines(tsv),
            (std::vector<std::string>{canon("אָב") + "\tfather\tn", canon("אֵב") + "\tfreshness\t",
                                      canon("אֲבָל") + "\tbut\tč", canon("בַּיִת") + "\thouse\tn"}));
  // The export reads back into the same file.
  writeFile("again.tsv", tsv);
  // The same options are reused, so the export of the first file is imported exactly as the
  // original list was.
  ASSERT_TRUE(importWords("again.tsv", "again.he2", o).ok);
  // Only the bytes from offset 14 on are compared, so the first 14 header bytes may differ between
  // the two files while the rest must match.
  EXPECT_EQ(readFile("again.he2").substr(14), readFile("he.he2").substr(14));
}

// Each failure names the file and the line. The target holds "old content" beforehand and must
// still hold it afterwards.
TEST(ImportWords, BadInputNamesTheLineAndKeepsTheTarget) {
  TempDir dir;
  writeFile("cs.2he", "old content");
  struct Case {
    const char* tsv;
    std::string error;
  };
  const Case cases[] = {
      {"a\tאב\nb\n", "Soubor bad.tsv, řádek 2: chybí sloupec 2"},
      {"a\tאב\n\nb\t\xFF\n", "Soubor bad.tsv, řádek 3: text není v kódování UTF-8"},
      {"\n \n", "Soubor bad.tsv neobsahuje žádná data k převodu"},
  };
  WordImportOptions o;
  o.columns = {1, 2, 0};
  for (const Case& c : cases) {
    writeFile("bad.tsv", c.tsv);
    ImportReport r = importWords("bad.tsv", "cs.2he", o);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.errorId, std::nullopt);  // printed as "[id] text" like every failure
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(readFile("cs.2he"), "old content");
    EXPECT_FALSE(test::hasTemporaryFiles());
  }
  // A missing source yields the FileNotAccessible id together with its message, before any line is
  // read.
  ImportReport r = importWords("missing.tsv", "cs.2he", o);
  EXPECT_EQ(r.errorId, Msg::FileNotAccessible);
  EXPECT_EQ(r.error, "Soubor missing.tsv nelze otevřít!");
  // Exporting what is no dictionary.
  std::string tsv;
  ImportReport er;
  // cs.2he still holds "old content" from above, so its header check fails and the export reports
  // FileDamaged.
  EXPECT_FALSE(exportWords("cs.2he", tsv, er));
  EXPECT_EQ(er.errorId, Msg::FileDamaged);
  EXPECT_EQ(er.error, "Soubor cs.2he je porušen!");
}

// A large list is converted in two halves at once: the file, the counts and the notes are those
// of one pass, repeats across the halves included, and a bad line is named by its number in the
// whole list, the first one when both halves have one.
TEST(ImportWords, TwoHalvesGiveWhatOnePassGives) {
  // Everything below rewrites only w.tsv, two.2he and one.2he, inside the temporary folder.
  TempDir dir;
  const char* kLetters[] = {"á", "č", "ď", "é", "ě", "í", "ň", "ó", "ř", "š", "ť", "ú",
                            "ů", "ý", "ž", "Á", "Č", "Ď", "É", "Ě", "Í", "Ň", "Ó", "Ř",
                            "Š", "Ť", "Ú", "Ů", "Ý", "Ž", "ä", "ö", "ü", "ß", "ł", "ő"};
  // The list starts with a UTF-8 byte order mark, and further marks are inserted mid-list below.
  std::string list = "\xEF\xBB\xBF";
  // With w = i % 1500, each word appears at i = w, w+1500, w+3000 and w+4500. That gives 1500
  // distinct words and roughly 4500 repeats, hence the duplicate count above 4000. i % 97 == 0
  // holds for 62 of the lines, whose long suffix passes width 20, so the cut count exceeds 20.
  // Every third line ends in "\r\n".
  for (int i = 0; i < 6000; ++i) {
    const int w = i % 1500;  // every word four times, two of them in each half
    // A letter of the code page in every word, so that both halves meet new characters at once.
    const std::string letter = kLetters[size_t(w) % std::size(kLetters)];
    list += "slovo" + letter + std::to_string(w) +
            (i % 97 == 0 ? " s velmi dlouhým přívěskem" : "") + "\tאָב" + std::string(w % 7, 'x') +
            (i % 3 ? "\n" : "\r\n");
    // This runs 12 times (i = 0, 500, …, 5500). Each time it adds a space-only line and a "bom"
    // line that begins with a byte order mark, i.e. 24 extra lines.
    if (i % 500 == 0)
      list +=
          " \n\xEF\xBB\xBF"
          "bom\tמַיִם\n";  // a blank line; a mark mid-list
  }
  // The list must be large for the two-halves conversion; this checks that it exceeds 65536 bytes.
  ASSERT_GT(list.size(), size_t(1) << 16);
  const int lineCount = int(std::count(list.begin(), list.end(), '\n'));
  struct Case {
    std::string tsv;
    std::string error;
  };
  const Case cases[] = {
      {list, ""},
      {list + "bad\n",
       "Soubor w.tsv, řádek " + std::to_string(lineCount + 1) + ": chybí sloupec 2"},
      {"a\t\xFF\n" + list + "bad\n", "Soubor w.tsv, řádek 1: text není v kódování UTF-8"},
  };
  WordImportOptions o;
  o.columns = {1, 2, 0};
  o.width = 20;
  o.title = "t";
  for (const Case& c : cases) {
    writeFile("w.tsv", c.tsv);
    // Two halves first: then both threads meet the characters of the code page unconverted.
    o.twoThreads = true;
    const ImportReport two = importWords("w.tsv", "two.2he", o);
    // The flag is reset so that the second run goes through the single-pass path for comparison.
    o.twoThreads = false;
    const ImportReport one = importWords("w.tsv", "one.2he", o);
    EXPECT_EQ(two.error, c.error);
    EXPECT_EQ(one.error, two.error);
    // The failing cases compare only their messages; counts and file bytes are checked only for
    // the valid list.
    if (!c.error.empty()) continue;
    EXPECT_EQ(two.records, one.records);
    EXPECT_EQ(two.duplicates, one.duplicates);
    EXPECT_GT(two.duplicates, 4000);
    EXPECT_EQ(two.cut, one.cut);
    EXPECT_GT(two.cut, 20);
    EXPECT_EQ(two.warnings, one.warnings);
    EXPECT_EQ(two.skipped, one.skipped);
    EXPECT_EQ(two.losses.droppedMarks, one.losses.droppedMarks);
    EXPECT_EQ(two.losses.foldedChars, one.losses.foldedChars);
    // The two outputs must be identical byte for byte, not merely have the same counts.
    EXPECT_TRUE(readFile("two.2he") == readFile("one.2he"));
  }
}

// failChange(n) makes the n-th file-system change fail. n is raised until the import succeeds, so
// every step of the write is failed once. ASSERT_LT stops the loop if success never comes.
TEST(ImportWords, FailingWritesLeaveTheTargetAsItWas) {
  TempDir dir;
  writeFile("words.tsv", kWords);
  writeFile("cs.2he", "old content");
  WordImportOptions o;
  o.columns = {2, 3, 0};
  std::vector<std::optional<Msg>> ids;
  for (int n = 1;; ++n) {
    FailingFileSystem faults;
    faults.failChange(n);
    ImportReport r = importWords("words.tsv", "cs.2he", o);
    // The faults are turned off before checking, so that the checks themselves run on the real
    // file system.
    faults.off();
    EXPECT_FALSE(test::hasTemporaryFiles()) << n;
    if (r.ok) break;
    ids.push_back(r.errorId);
    EXPECT_EQ(readFile("cs.2he"), "old content") << n;
    ASSERT_LT(n, 20);
  }
  // The temporary file, the write, the sync, the rename: each failure says which.
  EXPECT_EQ(ids, (std::vector<std::optional<Msg>>{Msg::CannotOpenTempFile, Msg::WriteFailed,
                                                  Msg::WriteFailed, Msg::RenameFailed}));
  // With the width left unset, each of the four records takes 61 bytes instead of the 21 of width
  // 10.
  EXPECT_EQ(readFile("cs.2he").size(), 1024u + 4 * 61);
}

TEST(ImportWords, CommandLine) {
  TempDir dir;
  writeFile("words.tsv", kWords);
  auto r = runCli({"import", "words", "words.tsv", "cs.2he", "--key-column", "2", "--value-column",
                   "3", "--width", "10"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("records\t4\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("duplicates\t1\n"), std::string::npos);
  EXPECT_NE(r.out.find("dropped_marks\t1\n"), std::string::npos);
  EXPECT_NE(r.err.find("řádek 6"), std::string::npos);

  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  };
  // The first two cases expect exit code 2 and the rest 1. An empty expected text is found at
  // position 0 of any stderr, so those two cases test only the exit code.
  const Case cases[] = {
      {{"import", "words", "words.tsv", "cs.txt", "--key-column", "2", "--value-column", "3"},
       2,
       ""},
      {{"import", "words", "words.tsv", "cs.2he", "--key-column", "2"}, 2, ""},
      {{"import", "words", "words.tsv", "cs.2he", "--key-column", "2", "--value-column", "3",
        "--width", "101"},
       1,
       "[2009]"},
      {{"import", "words", "words.tsv", "cs.2he", "--key-column", "2", "--value-column", "3",
        "--code-page", "256"},
       1,
       "[2117]"},
      {{"import", "words", "words.tsv", "cs.2he", "--key-column", "2", "--value-column", "9"},
       1,
       "Soubor words.tsv, řádek 1: chybí sloupec 9"},
      {{"import", "words", "missing.tsv", "cs.2he", "--key-column", "2", "--value-column", "3"},
       1,
       "[2080] Soubor missing.tsv nelze otevřít!"},
  };
  for (const Case& c : cases) {
    auto res = runCli(c.args);
    EXPECT_EQ(res.exitCode, c.exitCode) << res.err;
    EXPECT_NE(res.err.find(c.err), std::string::npos) << res.err;
  }
}

// ---- Bibles -----------------------------------------------------------------------------

struct ReadBackVerse {
  // The sync code of the book, chapter, verse and stored text of one verse. The defaulted == lets
  // whole vectors of verses be compared at once.
  std::string sync;
  int chapter, verse;
  std::string text;
  bool operator==(const ReadBackVerse&) const = default;
};

// The opened slot, which keeps the title, charset and book table, together with every verse read
// from it.
struct OpenedBook {
  BookSlot slot;
  std::vector<ReadBackVerse> verses;
};

// Reads every verse of a book file through the book reader.
OpenedBook readBook(const std::string& name) {
  // The verse records follow each other from dataStart(). The next offset is the previous one plus
  // the text length plus the fixed record head, and reading stops when readVerse fails. A verse
  // whose book is missing from the table is marked "?".
  OpenedBook b;
  RecordingUi ui;
  b.slot.fileName = name;
  b.slot.enabled = true;
  EXPECT_TRUE(openBookFile(b.slot, ui)) << name;
  VerseRecord rec;
  rec.offset = b.slot.dataStart();
  while (readVerse(b.slot, rec)) {
    const BookEntry* e = b.slot.book(rec.position.book);
    b.verses.push_back({e ? e->syncCode : "?", rec.position.chapter, rec.position.verse, rec.text});
    rec.offset += rec.length + book::kRecordHeadSize;
  }
  return b;
}

// The books are out of order, Genesis 1:2 comes before 1:1, Genesis 2:1 is empty, and the Psalms
// line has braces.
const char* kKralice =
    "Psalms\t1\t1\tBlahoslavený muž, kterýž nechodí {v radě} bezbožných\n"
    "Genesis\t1\t2\tZemě pak byla nesličná a pustá\n"
    "Genesis\t1\t1\tNa počátku stvořil Bůh nebe a zemi.\n"
    "I Samuel\t1\t1\tByl pak muž jeden z Ramataim Sofim\n"
    "Genesis\t2\t1\t\n";

// Five verses in three books come back sorted into canonical order, each carrying its Czech name
// and its sync code. The two braces of the Psalms verse are the two replaced characters and are
// stored as square brackets.
TEST(ImportBible, LatinTsvInCanonicalOrderWithCzechNames) {
  TempDir dir;
  writeFile("bkr.tsv", kKralice);
  BibleImportOptions o;
  o.title = "Bible kralická";
  o.nameSet = BookNameSet::Czech;
  ImportReport r = importBible("bkr.tsv", "bkr.dbk", o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.records, 5);
  EXPECT_EQ(r.books, 3);
  EXPECT_EQ(r.losses.replacedChars, 2);

  OpenedBook b = readBook("bkr.dbk");
  EXPECT_EQ(b.slot.title, utf8ToLatin("Bible kralická", 238));
  EXPECT_EQ(b.slot.charset, 238);
  ASSERT_EQ(b.slot.books.size(), 3u);
  const char* names[] = {"1. Mojžíšova", "1. Samuelova", "Žalmy"};
  const char* codes[] = {"Gen", "1Sam", "Ps"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(latinToUtf8(b.slot.books[size_t(i)].name, 238), names[i]);
    EXPECT_EQ(b.slot.books[size_t(i)].syncCode, codes[i]);
  }
  auto latin = [](const char* s) { return utf8ToLatin(s, 238); };
  EXPECT_EQ(b.verses,
            (std::vector<ReadBackVerse>{
                {"Gen", 1, 1, latin("Na počátku stvořil Bůh nebe a zemi.")},
                {"Gen", 1, 2, latin("Země pak byla nesličná a pustá")},
                {"Gen", 2, 1, " "},  // an empty verse keeps its place
                {"1Sam", 1, 1, latin("Byl pak muž jeden z Ramataim Sofim")},
                {"Ps", 1, 1, latin("Blahoslavený muž, kterýž nechodí [v radě] bezbožných")},
            }));
}

// Lines starting with '#' in the names file are skipped. "Enoch" gets a name and the sync code En.
// A line with only a name renames Genesis but keeps its sync code Gen.
TEST(ImportBible, NamesFileRenamesAndBringsUnknownBooks) {
  TempDir dir;
  writeFile("b.tsv", "Enoch\t1\t1\tAnd Enoch walked\nGenesis\t1\t1\tIn the beginning\n");
  writeFile("names.tsv", "# source, name, sync code\nEnoch\tBook of Enoch\tEn\nGen\tBereshit\n");
  BibleImportOptions o;
  o.namesFile = "names.tsv";
  ASSERT_TRUE(importBible("b.tsv", "b.dbk", o).ok);
  OpenedBook b = readBook("b.dbk");
  ASSERT_EQ(b.slot.books.size(), 2u);
  EXPECT_EQ(b.slot.books[0].name, "Bereshit");
  EXPECT_EQ(b.slot.books[0].syncCode, "Gen");
  EXPECT_EQ(b.slot.books[1].name, "Book of Enoch");
  EXPECT_EQ(b.slot.books[1].syncCode, "En");
}

TEST(ImportBible, BadInputNamesTheLineAndKeepsTheTarget) {
  TempDir dir;
  writeFile("b.dbk", "old content");
  struct Case {
    const char* tsv;
    std::string error;
  };
  const Case cases[] = {
      {"Gen\t1\t1\tx\nGen\t1\tx\n", "Soubor b.tsv, řádek 2: chybí sloupec 4"},
      {"Gen\t1\t1\tx\nGen\tI\tII\tx\n", "Soubor b.tsv, řádek 2: chybí číslo kapitoly nebo verše"},
      {"Gen\t1\t0\tx\n", "Soubor b.tsv, řádek 1: číslo kapitoly a verše musí být od 1 do 255"},
      {"Gen\t1\t1\tx\n\nGenesis\t1\t1\ty\n", "Soubor b.tsv, řádek 3: verš Gen 1:1 se opakuje"},
      {"Enoch\t1\t1\tx\n",
       "Soubor b.tsv, řádek 1: neznámá kniha \"Enoch\" (doplňte ji do souboru jmen knih)"},
  };
  for (const Case& c : cases) {
    writeFile("b.tsv", c.tsv);
    ImportReport r = importBible("b.tsv", "b.dbk", {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(readFile("b.dbk"), "old content");
  }
  // A names file line lacking the name column is reported with the names file's own name and line.
  writeFile("names.tsv", "Gen\n");
  BibleImportOptions o;
  o.namesFile = "names.tsv";
  EXPECT_EQ(importBible("b.tsv", "b.dbk", o).error,
            "Soubor names.tsv, řádek 1: chybí sloupec s názvem knihy");
  EXPECT_FALSE(test::hasTemporaryFiles());
}

TEST(ImportBible, OsisFolderAsHebrew) {
  TempDir dir;
  BibleImportOptions o;
  o.hebrew = true;
  o.title = "WLC";
  ImportReport r = importBible(fixturePath("osis"), "wlc.dbk", o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.books, 1);
  EXPECT_EQ(r.records, 3);
  // Three accents in 1:1; two accents, two metegs and the paseq in 1:2.
  EXPECT_EQ(r.losses.droppedMarks, 8);
  OpenedBook b = readBook("wlc.dbk");
  EXPECT_TRUE(b.slot.hebrew);
  EXPECT_EQ(b.slot.books[0].name, "Genesis");
  ASSERT_EQ(b.verses.size(), 3u);
  EXPECT_EQ(b.verses[0].text, unicodeToGlyphs("בְּרֵאשִׁית בָּרָא אֱלֹהִים׃").glyphs);
  EXPECT_EQ(b.verses[1].text, unicodeToGlyphs("עַל־הָאָרֶץ הוצא שַׁלְהֶבֶתְ יָה אֶחָד׃").glyphs);

  // Malformed XML names the file and line.
  std::filesystem::create_directory("bad");
  writeFile("bad/Gen.xml", "<osis>\n<verse osisID=\"Gen.1.1\">\n</osis>\n");
  r = importBible("bad", "wlc.dbk", o);
  // rfind with position 0 tests only the start of the message, because the parser's own text
  // follows the opening parenthesis.
  EXPECT_EQ(r.error.rfind("Soubor Gen.xml, řádek 3: chybný zápis XML (", 0), 0u) << r.error;
  // A folder with no XML files is an error of its own that names the folder.
  std::filesystem::create_directory("empty");
  EXPECT_EQ(importBible("empty", "wlc.dbk", o).error, "Ve složce empty nejsou žádné soubory XML");
}

TEST(ImportBible, CommandLineReadsBackThroughBookVerses) {
  TempDir dir;
  auto r =
      runCli({"import", "bible", fixturePath("osis"), "wlc.dbk", "--hebrew", "--title", "WLC"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("books\t1\n"), std::string::npos);
  // The three numbers give the start (book, chapter, verse) and --count 3 reads on across the
  // chapter end, so the third line is 1 2 1. Each output line is book, chapter, verse and text,
  // joined by tabs.
  r = runCli({"book", "verses", "wlc.dbk", "1", "1", "1", "--count", "3"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "1\t1\t1\t" + canon("בְּרֵאשִׁית בָּרָא אֱלֹהִים׃") + "\n" + "1\t1\t2\t" +
                       canon("עַל־הָאָרֶץ הוצא שַׁלְהֶבֶתְ יָה אֶחָד׃") + "\n" + "1\t2\t1\t" +
                       canon("וַיְכֻלּוּ הַשָּׁמַיִם") + "\n");
  // A missing source exits with 1 and prints the message id in brackets before the text.
  r = runCli({"import", "bible", "missing.tsv", "x.dbk"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "[2080] Soubor missing.tsv nelze otevřít!\n");
}

// ---- Strong's ---------------------------------------------------------------------------

TEST(ImportStrongs, LexiconRecordsInKeyOrder) {
  // Default options are used. The fixture holds three entries, which must be stored in key order
  // H1, H25, H3967.
  TempDir dir;
  ImportReport r = importStrongs(fixturePath("strongs_small.xml"), "strong.lex", {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.records, 3);
  EXPECT_EQ(r.losses.replacedChars, 1);  // the stray "}" of H3967

  RecordingUi ui;
  LexiconSlot slot;
  slot.open = 1;
  slot.fileName = "strong.lex";
  // Opening checks the header and loads the item labels and widths, which the loop below compares.
  ASSERT_EQ(openLexiconSlot(slot, ui, "Arial"), LexiconFileCheck::Ok);
  EXPECT_EQ(slot.codePage, 0);
  EXPECT_EQ(slot.recordCount, 3);
  ASSERT_EQ(slot.itemCount, 4);
  const char* labels[] = {"Strong: ", "Transliterace: ", "V\xFDslovnost: ", "Druh: "};
  const int widths[] = {5, 13, 16, 6};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(slot.items[size_t(i)].label, labels[i]);
    EXPECT_EQ(slot.items[size_t(i)].width, widths[i]);
  }
  EXPECT_EQ(slot.keyWidth, 13);

  std::vector<LexiconRecord> records;
  LexiconRecord rec;
  // Lexicon records begin right after the 1024-byte header. Unlike book verses, the next offset is
  // the previous one plus rec.length alone.
  rec.offset = 1024;
  while (readLexiconRecord(slot, rec, ReadDirection::Forward, true)) {
    records.push_back(rec);
    rec.offset += rec.length;
  }
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].items[0], "H1");
  EXPECT_EQ(records[1].items[0], "H25");
  EXPECT_EQ(records[2].items[0], "H3967");
  // Records are numbered from 1 in file order, so H3967 is number 3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(records[size_t(i)].number, i + 1);
  const LexiconRecord& e = records[1];
  // The key and Hebrew words inside the comment are stored as visual glyphs, while line breaks in
  // the comment are stored as "\r\n".
  EXPECT_EQ(e.key, unicodeToVisualGlyphs("אֲבִי גִבְעוֹן").glyphs);
  EXPECT_EQ(e.items[1], "'Ab\xEEy Gib'\xF4wn");
  EXPECT_EQ(e.items[2], "ab-ee' ghib-one'");
  EXPECT_EQ(e.items[3], "n-pr-m");
  EXPECT_EQ(e.comment, "or shorter {" + unicodeToVisualGlyphs("אֲבִיגַל").glyphs +
                           "}; from 1 and 1391;\r\nAbi-Gibon, perhaps an Israelite\r\n"
                           "KJV: father of Gibeon.");
  EXPECT_NE(records[2].comment.find("a fraction)\r\n"), std::string::npos);
}

// The lookup prints the record number first, so the first line for the word of H3967 starts with
// 3.
TEST(ImportStrongs, CommandLineFoundByLexLookup) {
  TempDir dir;
  auto r = runCli({"import", "strongs", fixturePath("strongs_small.xml"), "strong.lex"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = runCli({"lex", "lookup", "strong.lex", "מֵאָה"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "3\t" + canon("מֵאָה"));
}

TEST(ImportStrongs, MalformedXmlNamesTheLine) {
  TempDir dir;
  writeFile("s.xml", "<lexicon>\n<entry id=\"H1\"><w>אָב</w>\n</lexicon>\n");
  writeFile("s.lex", "old");
  ImportReport r = importStrongs("s.xml", "s.lex", {});
  EXPECT_EQ(r.error.rfind("Soubor s.xml, řádek 3: chybný zápis XML", 0), 0u) << r.error;
  EXPECT_EQ(readFile("s.lex"), "old");
  writeFile("s.xml", "<lexicon>\n<entry id=\"H1\">\n<source/></entry></lexicon>\n");
  EXPECT_EQ(importStrongs("s.xml", "s.lex", {}).error,
            "Soubor s.xml, řádek 2: heslo H1 nemá hebrejské slovo");
}

TEST(ImportStrongs, EntryNumberOutsideEightDigitsNamesTheLine) {
  TempDir dir;
  writeFile("s.lex", "old");
  for (const char* id : {"H123456789", "H99999999999", "H0", "H"}) {
    writeFile("s.xml", std::string("<lexicon>\n<entry id=\"H1\"><w>אָב</w></entry>\n<entry id=\"") +
                           id + "\"><w>אָב</w></entry>\n</lexicon>\n");
    EXPECT_EQ(
        importStrongs("s.xml", "s.lex", {}).error,
        std::string("Soubor s.xml, řádek 3: číslo hesla ") + id + " musí být od 1 do 99 999 999");
    EXPECT_EQ(readFile("s.lex"), "old");
  }
  writeFile("s.xml", "<lexicon><entry id=\"H99999999\"><w>אָב</w></entry></lexicon>");
  EXPECT_EQ(importStrongs("s.xml", "s.lex", {}).error, "");
}

}  // namespace
}  // namespace selin
