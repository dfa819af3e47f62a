// selin-cli dict and collate: the command-line contract.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_builders.h"

namespace selin {
namespace {

using test::runCli;

test::CliResult cli(std::vector<std::string> args) { return runCli(args); }

// Walks one file through creation, header info, adding, lookup, change, delete, dump, sort and
// retitling; each step reads what the step before wrote, so the order of the calls matters.
TEST(DictCli, CreateEditLookUpAndDump) {
  test::TempDir dir;
  // The name lacks the direction's extension, so the tool creates slovnik.2he and prints that name
  // on stdout. It reports the correction as message 2011 on stderr and still exits 0.
  auto r = cli({"dict", "new", "slovnik.txt", "--into", "--title", "Můj slovník"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "slovnik.2he\n");
  EXPECT_EQ(r.err, "[2011] Zadaný název souboru byl opraven\n");
  // A name that already has the right extension is not corrected.
  r = cli({"dict", "new", "jiny.2he", "--into"});
  EXPECT_EQ(r.out, "jiny.2he\n");
  EXPECT_EQ(r.err, "");
  // Only the text before "date" is compared, because the header's date line comes next. The fixed
  // fields show a new into file: direction 0, width 30, no records and code page 238.
  r = cli({"dict", "info", "slovnik.2he"});
  EXPECT_EQ(r.out.substr(0, r.out.find("date")),
            "title\tMůj slovník\ndirection\t0\nwidth\t30\ncount\t0\ndeleted\t0\ncodepage\t238\n");

  // Adding keeps the file in sort order, so these three adds end as auto 0, dům 1 and voda 2
  // whatever order they come in; the optional last argument fills the type column.
  ASSERT_EQ(cli({"dict", "add", "slovnik.2he", "voda", "מים", "n"}).exitCode, 0);
  ASSERT_EQ(cli({"dict", "add", "slovnik.2he", "dům", "בית"}).exitCode, 0);
  ASSERT_EQ(cli({"dict", "add", "slovnik.2he", "auto", "מכונית"}).exitCode, 0);
  // The key matches regardless of case and accent, and the list runs on from the first match, so
  // voda follows dům; each row is key, value, type and record index.
  r = cli({"dict", "lookup", "slovnik.2he", "DUM"});
  EXPECT_EQ(r.out, "dům\tבית\t\t1\nvoda\tמים\tn\t2\n");
  // An empty key starts from the top, and --type keeps only rows of that type, which leaves voda
  // alone.
  r = cli({"dict", "lookup", "slovnik.2he", "", "--type", "n"});
  EXPECT_EQ(r.out, "voda\tמים\tn\t2\n");
  // A filter that starts with a blank is no filter, as in the filter field.
  r = cli({"dict", "lookup", "slovnik.2he", "DUM", "--type", " n"});
  EXPECT_EQ(r.out, "dům\tבית\t\t1\nvoda\tמים\tn\t2\n");

  // Changing record 1 does not rewrite it in place: the dump below keeps dům as deleted at 2,
  // inserts dub in order at 1 and moves voda to 3.
  ASSERT_EQ(cli({"dict", "change", "slovnik.2he", "1", "dub", "אלון"}).exitCode, 0);
  // Deleting only marks the record, so auto stays in the dump as deleted until sort drops it.
  ASSERT_EQ(cli({"dict", "delete", "slovnik.2he", "0"}).exitCode, 0);
  r = cli({"dict", "dump", "slovnik.2he"});
  EXPECT_EQ(r.out,
            "0\tauto\tמכונית\t\tdeleted\n1\tdub\tאלון\t\tlive\n2\tdům\tבית\t\tdeleted\n"
            "3\tvoda\tמים\tn\tlive\n");
  // --raw prints the Hebrew column as its stored bytes instead of converting it to UTF-8 text.
  r = cli({"dict", "dump", "slovnik.2he", "--raw"});
  EXPECT_NE(r.out.find("1\tdub\t\x4F\x45\x4C\x40\t\tlive\n"), std::string::npos);
  // Exit code 2 is the one the argument errors in Errors use, rather than the 1 that file and text
  // errors use.
  EXPECT_EQ(cli({"dict", "delete", "slovnik.2he", "0"}).exitCode, 2);  // already deleted

  // Sorting rewrites the file without the deleted records, so only dub and voda remain, renumbered
  // 0 and 1.
  r = cli({"dict", "sort", "slovnik.2he"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(cli({"dict", "dump", "slovnik.2he"}).out,
            "0\tdub\tאלון\t\tlive\n1\tvoda\tמים\tn\tlive\n");
  EXPECT_EQ(cli({"dict", "title", "slovnik.2he", "Nový"}).exitCode, 0);
  // The 12 bytes are "title\t" (6), then "Nový" (5, since ý takes two bytes in UTF-8), then the
  // newline.
  EXPECT_EQ(cli({"dict", "info", "slovnik.2he"}).out.substr(0, 12), "title\tNový\n");
}

TEST(DictCli, HebrewQuestionsNeedYes) {
  test::TempDir dir;
  // With --from, the name h gets the .he2 extension that the later commands use.
  ASSERT_EQ(cli({"dict", "new", "h", "--from"}).exitCode, 0);
  // A word whose first letter (the last stored byte) is a vowel, given as stored bytes.
  auto r = cli({"dict", "add", "h.he2", "\x40\xA1", "x", "--raw"});
  // Without --yes, question 2102 gets no answer to go on, so the command ends with exit code 1.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.substr(0, 6), "[2102]");
  EXPECT_EQ(cli({"dict", "add", "h.he2", "\x40\xA1", "x", "--raw", "--yes"}).exitCode, 0);
  EXPECT_EQ(cli({"dict", "add", "h.he2", "בא", "come"}).exitCode, 0);
  // A single Hebrew letter is enough as a key; the index column shows that בא is the file's second
  // record.
  EXPECT_EQ(cli({"dict", "lookup", "h.he2", "ב"}).out, "בא\tcome\t\t1\n");
}

TEST(DictCli, ADamagedFileIsChangedOnlyWithYes) {
  test::TempDir dir;
  // At width 30 each record takes 2·30+1 = 61 bytes, so cutting 10 bytes leaves one whole record
  // and 51 stray bytes, the figures the message quotes.
  std::string bytes = test::dictionaryBytes(kIntoHebrew, {{"a", "\x40"}, {"b", "\x41"}});
  bytes.resize(bytes.size() - 10);  // the last record cut
  test::writeFile("d.2he", bytes);
  const std::string damage =
      "hlavička udává 2 záznamů, celých záznamů je v něm 1 a 51 bajtů za nimi nepatří k žádnému "
      "záznamu";
  // Sort and dedupe both rewrite the file, so each first reports damage (5634) and then asks
  // question 5636. Without --yes the command exits 1 and the file bytes stay as they were.
  for (const char* command : {"sort", "dedupe"}) {
    auto r = cli({"dict", command, "d.2he"});
    EXPECT_EQ(r.exitCode, 1) << command;
    EXPECT_EQ(r.err,
              "[5634] Soubor d.2he je poškozen: " + damage +
                  "\n[5636] Soubor d.2he je "
                  "poškozen (" +
                  damage +
                  "). Před úpravou bude zapsán znovu se všemi celými "
                  "záznamy a s opraveným počtem v hlavičce; bajty za nimi se ztratí.\n\nChcete "
                  "pokračovat?\n")
        << command;
    EXPECT_EQ(test::readFile("d.2he"), bytes) << command;
  }
  // Lookup only reads the file, so it neither reports the damage nor asks the question.
  EXPECT_EQ(cli({"dict", "lookup", "d.2he", ""}).err, "");  // readers are not bothered
  // With --yes, the add first rewrites the file with its one whole record and a corrected count,
  // then adds c; the sort that follows has nothing to report.
  auto r = cli({"dict", "add", "d.2he", "c", "\x42", "--raw", "--yes"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(cli({"dict", "sort", "d.2he"}).err, "");  // put right
  // Only a and c remain, because b lay in the cut record, whose bytes the rewrite dropped.
  EXPECT_EQ(cli({"dict", "dump", "d.2he", "--raw"}).out,
            "0\ta\t\x40\t\tlive\n1\tc\t\x42\t\tlive\n");
}

TEST(DictCli, MaintenanceCommands) {
  test::TempDir dir;
  // The records are out of order, b appears twice and c carries the deleted type, so dedupe has a
  // repeat to remove and a deleted record to count.
  test::writeDictionary("d.2he", kIntoHebrew,
                        {{"b", "\x41"}, {"a", "\x40"}, {"b", "\x41"}, {"c", "\x42", 1}});
  test::writeDictionary("e.2he", kIntoHebrew, {{"z", "\x5A"}, {"a", "\x40"}}, test::sameWidths(40));
  // Report 2059 gives the state afterwards: width 30, two words and one deleted or repeated
  // record.
  auto r = cli({"dict", "dedupe", "d.2he"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "[2059] Informace o slovniku: \n\n Šířka slova ve slovníku:  30 \n Počet slov ve "
            "slovníku:  2 \n Počet smazaných (opakovaných) slov:  1 \n\n");
  // e.2he has 40-wide fields; with --larger the joined file ends up 40 wide, as info shows, and it
  // holds four words once e's two records are in.
  r = cli({"dict", "append", "d.2he", "e.2he", "--larger", "--keep"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 6), "[2057]");
  EXPECT_NE(r.out.find("Počet slov ve slovníku:  4 "), std::string::npos);
  EXPECT_NE(cli({"dict", "info", "d.2he"}).out.find("width\t40\n"), std::string::npos);
  // Opposite writes the other direction's file, prints its name and swaps the columns, so the
  // Hebrew column becomes the sorted key.
  r = cli({"dict", "opposite", "d.2he"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "d.he2\n");
  EXPECT_EQ(cli({"dict", "dump", "d.he2"}).out,
            "0\tא\ta\t\tlive\n1\tא\ta\t\tlive\n2\tב\tb\t\tlive\n3\tת\tz\t\tlive\n");
  // Files elsewhere are worked on in their own directory.
  std::string sub = dir.file("sub");
  std::filesystem::create_directory(sub);
  test::writeDictionary("sub/s.2he", kIntoHebrew, {{"b", "\x41"}, {"a", "\x40"}});
  ASSERT_EQ(cli({"dict", "sort", "sub/s.2he"}).exitCode, 0);
  EXPECT_EQ(cli({"dict", "lookup", sub + "/s.2he", ""}).out, "a\tא\t\t0\nb\tב\t\t1\n");
  // The sort's temporary files must be made in sub and must be gone afterwards.
  EXPECT_FALSE(test::hasTemporaryFiles("sub"));
}

TEST(DictCli, TextTheCodePageCannotHoldIsRefused) {
  test::TempDir dir;
  // Both spellings, --codepage and --code-page, are accepted.
  ASSERT_EQ(cli({"dict", "new", "w", "--into", "--codepage", "0"}).exitCode, 0);
  ASSERT_EQ(cli({"dict", "new", "h", "--from", "--code-page", "0"}).exitCode, 0);
  ASSERT_EQ(cli({"dict", "add", "h.he2", "בית", "house"}).exitCode, 0);
  const std::string into = test::readFile("w.2he"), from = test::readFile("h.he2");
  struct Case {
    std::vector<std::string> args;
    const char* chars;
  } cases[] = {
      {{"dict", "add", "w.2he", "dům", "בית"}, "ů"},
      {{"dict", "add", "w.2he", "dum", "בית", "ě"}, "ě"},  // the type too
      {{"dict", "change", "h.he2", "0", "בית", "dům ů ě"}, "ů ě"},
      {{"dict", "add", "h.he2", "בית", "ěd"}, "ě"},
  };
  // Each case is refused with 5100, which names each character that does not fit once, separated
  // by blanks. For "dům ů ě" that gives "ů ě", even though ů appears twice.
  for (const Case& c : cases) {
    auto r = cli(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.chars;
    EXPECT_EQ(r.err, "[5100] Znaky " + std::string(c.chars) +
                         " nelze uložit v kódové stránce 0 tohoto souboru.\n\n"
                         "Text nebyl uložen, opravte jej prosím.\n");
  }
  // Both files are byte for byte as before the refused commands, so nothing was written.
  EXPECT_EQ(test::readFile("w.2he"), into);
  EXPECT_EQ(test::readFile("h.he2"), from);
  // Latin-1 letters fit code page 0; the Hebrew column is not Latin text.
  EXPECT_EQ(cli({"dict", "add", "w.2he", "café", "בית"}).exitCode, 0);
}

TEST(DictCli, Errors) {
  test::TempDir dir;
  // The file is exactly 1024 bytes (6 + 1018), the full header size, but its opening bytes mark
  // another kind of file, so info refuses it with 2025.
  test::writeFile("lex.lex", "hblx\x02\x01" + std::string(1018, '\0'));
  test::writeDictionary("d.2he", kIntoHebrew, {{"a", "\x40"}});
  test::writeDictionary("f.he2", kFromHebrew, {{"\x40", "a"}});
  test::writeFile("garbage.tab", "not an order\n1,2\n");
  std::string longHebrew;
  // There are 31 letters, one more than the 30-character field, even though each letter takes two
  // bytes; the limit counts characters, not bytes.
  for (int i = 0; i < 31; ++i) longHebrew += "ב";
  test::writeFile("empty.tab", "");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  } cases[] = {
      {{"dict", "info", "missing.2he"},
       1,
       "[2017] Soubor missing.2he nelze otevřít! \n\nZkontrolujte prosím nastavení programu\n"},
      {{"dict", "info", "lex.lex"}, 1, "[2025] Soubor lex.lex je porušen!\n"},
      {{"dict", "append", "d.2he", "f.he2"},
       1,
       "[2027] Soubor f.he2 je nesprávného typu!\n\nOtevřte jej v opačném slovníku\n"},
      {{"dict", "append", "d.2he", "d.2he"},
       1,
       "[2055] Nelze připojovat soubor, ktery je již používán!\n"},
      {{"dict", "add", "d.2he", " ", "x"}, 1, "[2043] Chybně zadané slovo\n"},
      // What was typed is refused, never cut or changed.
      {{"dict", "add", "d.2he", std::string(31, 'k'), "x"},
       1,
       "[5616] Text „" + std::string(31, 'k') + "“ se do pole nevejde: pole má 30 znaků\n"},
      {{"dict", "change", "d.2he", "0", "k", longHebrew},
       1,
       "[5616] Text „" + longHebrew + "“ se do pole nevejde: pole má 30 znaků\n"},
      {{"dict", "add", "d.2he", "a\xFF", "x"}, 1, "[5614] Zadaný text není v kódování UTF-8\n"},
      {{"dict", "new", "d", "--into"}, 1, "[2015] Soubor již existuje. Chcete jej přepsat?\n"},
      {{"dict", "new", "x", "--into", "--width", "4"},
       1,
       "[2009] Počet znaků v záznamu je mimo povolený rozsah [100]\n"},
      {{"dict", "new", "x", "--into", "--codepage", "256"},
       1,
       "[2117] Hodnota kódové stránky je mimo rozsah 0-255\n"},
      {{"dict", "new", "x", "--into", "--tab", "none.tab"},
       1,
       "[2080] Soubor none.tab nelze otevřít!\n"},
      {{"dict", "new", "x", "--into", "--tab", "garbage.tab"},
       1,
       "[2029] Soubor garbage.tab má nesprávný formát!\n"},
      {{"dict", "new", "x", "--into", "--tab", "empty.tab"},
       1,
       "[2029] Soubor empty.tab má nesprávný formát!\n"},
      {{"dict", "lookup", "d.2he"}, 2, ""},
      {{"dict", "frobnicate", "d.2he"}, 2, ""},
      {{"dict", "info", "d.2he", "--bogus"}, 2, ""},
      {{"dict", "new", "x", "--into", "--from"}, 2, ""},
  };
  // Exit code 1 cases carry a message that is compared in full. Exit code 2 cases are argument
  // errors whose stderr is not checked.
  for (const Case& c : cases) {
    auto r = cli(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[1] << " " << c.args[2];
    if (c.exitCode == 1) {
      EXPECT_EQ(r.err, c.err) << c.args[1] << " " << c.args[2];
    }
  }
  // None of the refused commands touched d.2he: its bytes equal a fresh build of the same single
  // record.
  EXPECT_EQ(test::readFile("d.2he"), test::dictionaryBytes(kIntoHebrew, {{"a", "\x40"}}));
}

// Collate prints -1, 0 or 1 as the first text sorts before, equal to or after the second.
TEST(CollateCli, Orders) {
  test::TempDir dir;
  // A custom order table, one row of three numbers per line with a 0,0,0 row at the end; with it
  // the case below puts a after b.
  test::writeFile("rev.tab", "98,0,0\n97,0,0\n0,0,0\n");
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"collate", "Chata", "Cesta"}, "1\n"},
      {{"collate", "a-b", "ab"}, "0\n"},
      {{"collate", "Áb", "Az"}, "1\n"},
      {{"collate", "", "-"}, "-1\n"},
      {{"collate", "a", "b", "--order", "rev.tab"}, "1\n"},
      {{"collate", "מלך", "מלכה", "--order", "hebrew"}, "-1\n"},  // final kaf = kaf
      {{"collate", "ם", "מ", "--order", "hebrew"}, "0\n"},
      {{"collate", "אב", "בא", "--order", "hebrew"}, "-1\n"},  // reading order counts
      {{"collate", "\x41\x40", "\x40\x41", "--order", "hebrew", "--raw"}, "-1\n"},
  };
  for (const Case& c : cases) {
    auto r = cli(c.args);
    EXPECT_EQ(r.exitCode, 0) << c.args[1] << " " << c.args[2] << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1] << " " << c.args[2];
  }
  // A single text is an argument error (2), while an order file that cannot be opened is an error
  // 1.
  EXPECT_EQ(cli({"collate", "a"}).exitCode, 2);
  EXPECT_EQ(cli({"collate", "a", "b", "--order", "none.tab"}).exitCode, 1);
}

}  // namespace
}  // namespace selin
