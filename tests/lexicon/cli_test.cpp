/*
 * Runs the lex command line through runCli on files in a temporary directory and checks the exact
 * output, error text and exit code of each command. The first test builds a lexicon and takes it
 * through creating, listing, adding, finding, editing, deleting, dumping, sorting and showing
 * records. It then checks that refused input leaves the file byte for byte unchanged, that a
 * damaged file is rewritten only with --yes, and that a file cut inside its header is refused. The
 * second test refuses characters the file's code page cannot hold. Exit code 1 marks a refused
 * operation and 2 a bad call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/file_builders.h"

namespace selin::test {
namespace {

TEST(LexCli, CreateEditSearchAndDump) {
  TempDir dir;
  // Expects success, names the subcommand and the error text if not, and returns what was printed.
  auto ok = [](const std::vector<std::string>& args) {
    CliResult r = runCli(args);
    EXPECT_EQ(r.exitCode, 0) << args[1] << ": " << r.err;
    return r.out;
  };
  // new appends ".lex" to the name and prints the file it made.
  EXPECT_EQ(
      ok({"lex", "new", "s", "--title", "Slovník", "--item", "10:1:Kmen", "--item", "6:2:Sys"}),
      "s.lex\n");
  EXPECT_EQ(ok({"lex", "info", "s.lex"}),
            "title\tSlovník\nkeywidth\t30\ncount\t0\ndeleted\t0\ncodepage\t238\n"
            "item\t10\t1\tKmen\nitem\t6\t16\tSys\n");
  // add prints where the new record lands in key order. "אב" sorts before "בית", so both adds
  // print 1.
  EXPECT_EQ(ok({"lex", "add", "s.lex", "בית", "#dům##x##domov, {בית}#"}), "1\n");
  EXPECT_EQ(ok({"lex", "add", "s.lex", "אב", "#otec##y##praotec#"}), "1\n");
  // An empty key lists every record, numbered in key order.
  EXPECT_EQ(ok({"lex", "lookup", "s.lex", ""}), "1\tאב\n2\tבית\n");
  EXPECT_EQ(ok({"lex", "search", "s.lex", "domov"}), "2\tבית\n");
  // Text in braces is Hebrew within the Latin, so --hebrew finds the record by the Hebrew inside
  // its braces.
  EXPECT_EQ(ok({"lex", "search", "s.lex", "בית", "--hebrew"}), "2\tבית\n");
  EXPECT_EQ(ok({"lex", "search", "s.lex", "domov", "--count"}), "1\n");
  EXPECT_EQ(ok({"lex", "search", "s.lex", "x", "--field", "2"}), "");  // system data
  EXPECT_EQ(ok({"lex", "search", "s.lex", "dům", "--field", "comment"}), "");
  EXPECT_EQ(ok({"lex", "edit", "s.lex", "1", "#matka##z##máti#"}), "");
  EXPECT_EQ(ok({"lex", "delete", "s.lex", "2"}), "");
  // After the edit of record 1 and the deletion of "בית", one record is left. --raw shows the key
  // and fields as stored bytes in the file's code page.
  EXPECT_EQ(ok({"lex", "dump", "s.lex"}), "1\t0\tאב\tmatka\tz\tmáti\n");
  EXPECT_EQ(ok({"lex", "dump", "s.lex", "--raw"}), "1\t0\tA@\tmatka\tz\tm\xE1ti\n");
  EXPECT_EQ(ok({"lex", "sort", "s.lex"}), "");
  std::string rtf = ok({"lex", "show", "s.lex", "1", "--editor"});
  EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi"));
  EXPECT_NE(rtf.find("Kmen#matka#"), std::string::npos);
  // In the editor's RTF a non-ASCII byte is written as a \' escape.
  EXPECT_NE(rtf.find("#m\\'e1ti#"), std::string::npos);
  EXPECT_TRUE(rtf.ends_with("\\par }"));

  CliResult bad = runCli({"lex", "add", "s.lex", "ג", "#a"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.err, "[2098] Zkontrolujte použití a párovost řídících znaků: # { }\n");
  // Typed text is refused, never cut: too long for the record, too long a key, not UTF-8.
  const std::string before = readFile("s.lex");
  std::string longKey;
  // Thirty-one letters is one more than the key width of 30 that info reported.
  for (int i = 0; i < 31; ++i) longKey += "ג";
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"lex", "add", "s.lex", "ג", "#a##b#" + std::string(32767, 'c') + "#"},
       "[5618] Text záznamu je příliš dlouhý: lexikon uloží nejvýše 32767 bajtů\n"},
      {{"lex", "add", "s.lex", longKey, "#a#"},
       "[5616] Text „" + longKey + "“ se do pole nevejde: pole má 30 znaků\n"},
      {{"lex", "edit", "s.lex", "1", "#a\xC3#"}, "[5614] Zadaný text není v kódování UTF-8\n"},
      {{"lex", "add", "s.lex", "ג", "#" + std::string(11, 'k') + "##b#"},
       "[5632] Text položky 1 (Kmen) se do pole nevejde: pole má 10 znaků\n"},
      {{"lex", "edit", "s.lex", "1", "#a##1234567#"},
       "[5632] Text položky 2 (Sys) se do pole nevejde: pole má 6 znaků\n"},
      {{"lex", "show", "s.lex", "9"}, "[5400] Záznam 9 v lexikonu není\n"},
  };
  for (const auto& [args, err] : refused) {
    bad = runCli(args);
    EXPECT_EQ(bad.exitCode, 1) << args[1];
    EXPECT_EQ(bad.err, err) << args[1];
  }
  EXPECT_EQ(readFile("s.lex"), before);
  // A field's width counts stored characters: ten Czech letters fill a field of ten.
  EXPECT_EQ(ok({"lex", "add", "s.lex", "ג", "#žluťoučký!#"}), "2\n");
  EXPECT_EQ(runCli({"lex", "info", "missing.lex"}).exitCode, 1);
  // Bytes that are no record are reported, and a rewrite that would drop them needs --yes.
  std::string damaged = readFile("s.lex");
  // Seven foreign bytes at offset 1024 leave the header whole, and the error counts exactly those
  // seven.
  damaged.insert(1024, "garbage");
  writeFile("d.lex", damaged);
  CliResult r = runCli({"lex", "add", "d.lex", "א", "#a##b#"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "[5622] Soubor d.lex je poškozen: 7 bajtů v něm nelze přečíst jako záznamy\n"
            "[5624] Soubor d.lex je poškozen (7 bajtů nelze přečíst). Úprava jej zapíše znovu "
            "jen ze záznamů, které lze přečíst; nečitelné části se ztratí.\n\nChcete "
            "pokračovat?\n");
  EXPECT_EQ(readFile("d.lex"), damaged);
  EXPECT_EQ(runCli({"lex", "lookup", "d.lex", "א"}).err, "");  // readers are not bothered
  // Agreed to, every rewrite leaves out what cannot be read, before the changed record too: the
  // file is clean afterwards and keeps all its records.
  const auto rows = [](const std::string& out) { return std::count(out.begin(), out.end(), '\n'); };
  // Each rewrite starts from a fresh damaged copy. Afterwards a plain add must succeed without the
  // prompt, and the dump must hold every record of s.lex plus the one added by that check, plus
  // one more when the rewrite was itself an add.
  const std::vector<std::string> rewrites[] = {{"sort"}, {"add", "ת", "#c#"}, {"edit", "2", "#c#"}};
  for (const auto& rewrite : rewrites) {
    writeFile("d.lex", damaged);
    std::vector<std::string> args = {"lex", rewrite[0], "d.lex"};
    args.insert(args.end(), rewrite.begin() + 1, rewrite.end());
    args.push_back("--yes");
    r = runCli(args);
    EXPECT_EQ(r.exitCode, 0) << rewrite[0] << r.err;
    EXPECT_EQ(runCli({"lex", "add", "d.lex", "א", "#a##b#"}).err, "") << rewrite[0];
    EXPECT_EQ(rows(ok({"lex", "dump", "d.lex"})),
              rows(ok({"lex", "dump", "s.lex"})) + (rewrite[0] == "add" ? 2 : 1))
        << rewrite[0];
  }

  // A lexicon cut inside its header is damaged.
  writeFile("cut.lex", readFile("s.lex").substr(0, 600));
  for (const char* command : {"info", "dump"}) {
    const CliResult cut = runCli({"lex", command, "cut.lex"});
    EXPECT_EQ(cut.exitCode, 1) << command;
    EXPECT_EQ(cut.err, "[2025] Soubor cut.lex je porušen!\n") << command;
  }
  EXPECT_EQ(runCli({"lex", "show", "s.lex", "7"}).exitCode, 1);
  // An unbalanced brace in a search pattern is a bad call, exit 2, like an unknown subcommand.
  EXPECT_EQ(runCli({"lex", "search", "s.lex", "a{"}).exitCode, 2);
  EXPECT_EQ(runCli({"lex", "frobnicate", "s.lex"}).exitCode, 2);
}

TEST(LexCli, TextTheCodePageCannotHoldIsRefused) {
  TempDir dir;
  ASSERT_EQ(runCli({"lex", "new", "s", "--codepage", "0", "--item", "10:1:Kmen"}).exitCode, 0);
  // "café" is accepted, so é has a byte in code page 0.
  ASSERT_EQ(runCli({"lex", "add", "s.lex", "אב", "#otec#café"}).exitCode, 0);
  const std::string before = readFile("s.lex");
  for (const char* command : {"add", "edit"}) {
    CliResult r = runCli({"lex", command, "s.lex", command == std::string("add") ? "בית" : "1",
                          "#dům#řeč, {בית} žena"});
    EXPECT_EQ(r.exitCode, 1) << command;
    EXPECT_EQ(r.err,
              "[5100] Znaky ů ř č nelze uložit v kódové stránce 0 tohoto souboru.\n\n"
              "Text nebyl uložen, opravte jej prosím.\n")
        << command;
  }
  EXPECT_EQ(readFile("s.lex"), before);
}

}  // namespace
}  // namespace selin::test
