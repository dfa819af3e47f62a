/*
 * Runs the "book" command-line tool end to end. CliFixture writes two small book files, each case
 * passes an argument list to runCli, and the exit code, standard output and, for search, standard
 * error are compared exactly. In these cases 0 means success, 1 a missing verse, a reversed range
 * or a file that cannot be opened, and 2 an unparsable number or an unknown subcommand. Output
 * lines are tab-separated, with book, chapter and verse numbers first.
 */
#include <gtest/gtest.h>

#include "book_fixture.h"
#include "support/temp_dir.h"
#include "text/codepage.h"

namespace selin::test {
namespace {

// The TempDir member is built before the constructor body, so both files are written while it
// exists and both tests read them by bare name.
struct CliFixture {
  TempDir dir;
  CliFixture() {
    BookSource latin = latinSource();
    // The Latin file stores Genesis's name and first verse in code page 238, and the expected
    // output holds them as UTF-8, so these strings show the tool converting by the file's charset.
    latin.books[0].name = utf8ToLatin("První Mojžíšova", 238);
    latin.books[0].verses[0].text = utf8ToLatin("Na počátku stvořil Bůh", 238);
    std::string error;
    EXPECT_TRUE(writeBookFile("latin.dbk", latin, &error)) << error;
    EXPECT_TRUE(writeBookFile("hebrew.dbk", hebrewSource(), &error)) << error;
  }
};

// The info output gives title, Hebrew flag, charset and book count, then one row per book with
// number, name, code and chapter count. With "--count n" the verses command prints n verses
// starting at the given one, crossing into the next book when needed; for example, from 1:3:1 it
// goes on to Exodus 1:1 and 1:2.
TEST(BookCli, InfoVersesCount) {
  CliFixture f;
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string out;
  };
  const Case cases[] = {
      {{"book", "info", "latin.dbk"},
       0,
       "title\tTest Bible\nhebrew\t0\ncharset\t238\nbooks\t3\n1\tPrvní Mojžíšova\tGen\t3\n"
       "2\tExodus\tExod\t2\n3\tPsalms\tPs\t20\n"},
      {{"book", "verses", "latin.dbk", "1", "1", "1"}, 0, "1\t1\t1\tNa počátku stvořil Bůh\n"},
      {{"book", "verses", "latin.dbk", "1", "3", "1", "--count", "3"},
       0,
       "1\t3\t1\tNow the serpent\n2\t1\t1\tThese are the names\n2\t1\t2\tReuben Simeon\n"},
      // Stepping past the last verse stays on it.
      {{"book", "verses", "latin.dbk", "3", "20", "20", "--count", "2"},
       0,
       "3\t20\t20\tPsalm 20 verse 20\n3\t20\t20\tPsalm 20 verse 20\n"},
      {{"book", "verses", "latin.dbk", "1", "1", "4"}, 1, ""},
      // Hebrew as Unicode in reading order (marks in the order the glyph conversion writes).
      {{"book", "verses", "hebrew.dbk", "1", "2", "1"},
       0,
       "1\t2\t1\t" + glyphsToUnicode(glyphs("וַיְכֻלּוּ הַשָּׁמַיִם")) + "\n"},
      {{"book", "count", "latin.dbk", "3", "17"}, 0, "17\n"},
      {{"book", "count", "latin.dbk", "3", "21"}, 0, "0\n"},
      {{"book", "value", "בראשית"}, 0, "913\t13\t4\n"},
      {{"book", "verses", "latin.dbk", "x", "1", "1"}, 2, ""},
      {{"book", "frobnicate", "latin.dbk"}, 2, ""},
  };
  // The subcommand, args[1], labels each failure, and for the exit code the tool's error output is
  // shown too.
  for (const Case& c : cases) {
    CliResult r = runCli(c.args);
    EXPECT_EQ(r.exitCode, c.exit) << c.args[1] << " " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1];
  }
  // A verse that is not there says so.
  EXPECT_EQ(runCli({"book", "verses", "latin.dbk", "1", "1", "4"}).err,
            "[5620] Verš 1 1:4 v souboru latin.dbk není\n");
  // With "--raw" the stored glyph bytes are printed as they are, without the conversion to Unicode
  // in reading order used above.
  CliResult raw = runCli({"book", "verses", "hebrew.dbk", "1", "1", "1", "--raw"});
  EXPECT_EQ(raw.out, "1\t1\t1\t" + glyphs("בְּרֵאשִׁית בָּרָא אֱלֹהִים") + "\n");
}

// Search prints book, chapter and verse for each hit, and "--from"/"--to" take book:chapter:verse
// bounds. Between 3:18:1 and 3:19:19 only the hits in Psalms 18 and 19 remain. A search with no
// hits still exits 0 but writes message 5628, a reversed range exits 1 with 5626, and "*" in a
// Hebrew pattern matches across letters.
TEST(BookCli, Search) {
  CliFixture f;
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {{"book", "search", "latin.dbk", "verse 17"},
       0,
       "3\t17\t17\n3\t18\t17\n3\t19\t17\n3\t20\t17\n",
       ""},
      {{"book", "search", "latin.dbk", "verse 17", "--from", "3:18:1", "--to", "3:19:19"},
       0,
       "3\t18\t17\n3\t19\t17\n",
       ""},
      {{"book", "search", "latin.dbk", "stvořil"}, 0, "1\t1\t1\n", ""},
      {{"book", "search", "latin.dbk", "verse 17", "--count"}, 0, "4\n", ""},
      {{"book", "search", "latin.dbk", "bc", "--whole", "--count"},
       0,
       "0\n",
       "[5628] Žádný verš neodpovídá zadanému požadavku\n"},
      {{"book", "search", "latin.dbk", "bc", "--whole"},
       0,
       "",
       "[5628] Žádný verš neodpovídá zadanému požadavku\n"},
      {{"book", "search", "latin.dbk", "x", "--from", "3:2:1", "--to", "3:1:1"},
       1,
       "",
       "[5626] Nesprávný rozsah prohledávání\n"},
      {{"book", "search", "hebrew.dbk", "ברא", "--ignore-vowels", "--whole"}, 0, "1\t1\t1\n", ""},
      {{"book", "search", "hebrew.dbk", "ה*ה", "--ignore-vowels"}, 0, "1\t1\t2\n", ""},
      {{"book", "search", "missing.dbk", "x"},
       1,
       "",
       "[2017] Soubor missing.dbk nelze otevřít! \n\nZkontrolujte prosím nastavení programu\n"},
  };
  // The search pattern, args[3], labels each failure.
  for (const Case& c : cases) {
    CliResult r = runCli(c.args);
    EXPECT_EQ(r.exitCode, c.exit) << c.args[3];
    EXPECT_EQ(r.out, c.out) << c.args[3];
    EXPECT_EQ(r.err, c.err) << c.args[3];
  }
}

}  // namespace
}  // namespace selin::test
