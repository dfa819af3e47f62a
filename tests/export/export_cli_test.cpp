// The export commands of selin-cli, and exported documents read back by a real RTF reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/bytes.h"
#include "support/file_builders.h"
#include "support/temp_dir.h"
#include "text/codepage.h"

namespace selin {
namespace {

using test::readFile;
using test::runCli;
using test::writeFile;

// Sort table for the MDD export, read from the test data directory given by SELIN_TEST_DATA.
const std::string kTab = std::string(SELIN_TEST_DATA) + "/export/handheld.tab";

// Four records of an into-Hebrew dictionary in single-byte Latin text. The last one has type 1 and
// must not appear in any export.
std::vector<test::DictRecord> czechWords() {
  return {{"\xE8"
           "aj",
           "\x5A\xA1\x40", 0},              // čaj
          {"d\xF9m", "\x5A\xA6\x41", 'n'},  // dům
          {"\xF8"
           "eka",
           "\x58\xA1\x44", 0},         // řeka
          {"smazan\xE9", "\x42", 1}};  // deleted
}

TEST(ExportCli, RtfOfADictionary) {
  test::TempDir dir;
  writeFile("cz.2he", test::dictionaryBytes(kIntoHebrew, czechWords(), test::narrowShape("Cz")));

  // The arguments are the format, the input and the output; an output name without an extension
  // gets ".rtf".
  test::CliResult r = runCli({"export", "rtf", "cz.2he", "out"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string whole = readFile("out.rtf");  // the extension is added
  EXPECT_EQ(whole.rfind("{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fcharset238", 0),
            0u);
  // RTF font sizes are in half-points, so \fs24 is 12-point Latin text and \fs44 22-point Hebrew.
  // Czech letters are written as \' hex escapes.
  EXPECT_NE(whole.find("\\fs24\\cf0 \\'e8aj \\tab \\tab "), std::string::npos);
  EXPECT_NE(whole.find("\\fs44\\cf1 "), std::string::npos);  // Hebrew 22 pt by default
  EXPECT_EQ(whole.find("smazan"), std::string::npos);

  // An existing file is replaced only with --yes.
  r = runCli({"export", "rtf", "cz.2he", "out.rtf", "--selected", "2", "--hebrew-size", "3"});
  // Without --yes, an existing output stops the export with exit code 1 and message 2015 in the
  // error text, and the file stays unchanged.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("[2015]"), std::string::npos);
  EXPECT_EQ(readFile("out.rtf"), whole);
  r = runCli(
      {"export", "rtf", "cz.2he", "out.rtf", "--selected", "2", "--hebrew-size", "3", "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string one = readFile("out.rtf");
  // --selected counts from 0, so index 2 is "řeka": only that record is written and "čaj" is
  // absent. --hebrew-size 3 gives \fs10 in the Hebrew font.
  EXPECT_NE(one.find("\\'f8eka"), std::string::npos);
  EXPECT_EQ(one.find("aj"), std::string::npos);
  EXPECT_NE(one.find("\\f1\\fs10\\cf1 "), std::string::npos);

  // The export never replaces its own input, under whatever name.
  const std::string input = readFile("cz.2he");
  std::filesystem::create_symlink("cz.2he", "link.rtf");
  // The input file reached through "./" or through a symlink is still recognised as the input, and
  // the export is refused with 5610 at the start of the error text.
  for (const char* out : {"cz.2he", "./cz.2he", "link.rtf"}) {
    r = runCli({"export", "rtf", "cz.2he", out, "--yes"});
    EXPECT_EQ(r.exitCode, 1) << out;
    EXPECT_EQ(r.err.substr(0, 6), "[5610]") << out;
  }
  EXPECT_EQ(readFile("cz.2he"), input);

  // Index 3 is the deleted record, so the export is refused with 2115 and no output file is made.
  r = runCli({"export", "rtf", "cz.2he", "x.rtf", "--selected", "3"});  // deleted
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("[2115]"), std::string::npos);
  EXPECT_FALSE(test::exists("x.rtf"));

  const std::vector<std::vector<std::string>> bad = {
      {"export"},
      {"export", "pdf", "cz.2he", "x"},
      {"export", "rtf", "cz.2he"},
      {"export", "rtf", "cz.2he", "x", "--latin-size", "big"},
      {"export", "rtf", "cz.2he", "x", "--bold"},
      {"export", "mdd", "he.he2", "x"},
      {"export", "words"}};
  // Each of these is a usage error with exit code 2. he.he2 does not exist in this test, yet its
  // line gets 2 rather than the 1 a missing input gives below, so the arguments are checked before
  // any file is opened.
  for (const auto& args : bad) EXPECT_EQ(runCli(args).exitCode, 2) << args[1];
  EXPECT_EQ(runCli({"export", "rtf", "missing.2he", "x"}).exitCode, 1);
}

TEST(ExportCli, MddSortsTheDictionaryFirst) {
  test::TempDir dir;
  // Out of order, with a deleted record: the export sorts (and compacts) the file first.
  writeFile("he.he2", test::dictionaryBytes(kFromHebrew,
                                            {{"\x42", "b", 0}, {"\x43", "x", 1}, {"\x40", "a", 0}},
                                            test::narrowShape("He")));
  writeFile("cz.2he", test::dictionaryBytes(kIntoHebrew, czechWords(), test::narrowShape("Cz")));

  test::CliResult r = runCli({"export", "mdd", "he.he2", "m", "--tab", kTab});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string m = readFile("m.mdd");
  ASSERT_GE(m.size(), 832u);
  const auto* p = reinterpret_cast<const uint8_t*>(m.data());
  // Two live records remain after the sort. The word at 49 is 842, the offset just past two 5-byte
  // records that start at 832, and 8 more bytes follow them.
  EXPECT_EQ(loadLeI32(p + 45), 2);
  EXPECT_EQ(loadLeI32(p + 49), 832 + 5 + 5);
  EXPECT_EQ(m.size(), 832u + 10 + 8);
  // The records are in Hebrew-key order after the sort, "\x40" before "\x42", and the deleted
  // "\x43" is gone.
  EXPECT_EQ(m.substr(832, 10), std::string("\x00\x05\x01\x40"
                                           "a"
                                           "\x00\x05\x01\x42"
                                           "b",
                                           10));
  EXPECT_EQ(m.substr(64, 6), std::string("\x40\x00\xD0\x05\x01\x00", 6));  // alef, U+05D0

  EXPECT_EQ(runCli({"export", "mdd", "cz.2he", "c", "--tab", kTab}).exitCode, 1);      // 2027
  EXPECT_EQ(runCli({"export", "mdd", "he.he2", "c", "--tab", "cz.2he"}).exitCode, 1);  // 2029
  // Neither refused export leaves an output file behind.
  EXPECT_FALSE(test::exists("c.mdd"));
}

// unrtf's HTML output as plain text: tags removed, entities decoded, white space collapsed.
std::string htmlText(const std::string& html) {
  // Names of the Latin-1 entities in code order from U+00A0; entry k stands for 0xA0 + k. For
  // example, "eacute" at index 73 is 0xE9.
  static const char* const kLatin1[] = {
      "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
      "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
      "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
      "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
      "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
      "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
      "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
      "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
      "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
      "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
      "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
  // Encodes a code point of up to 16 bits as one, two or three UTF-8 bytes; for example, 0xE9
  // becomes C3 A9.
  auto utf8 = [](unsigned c) {
    std::string s;
    if (c < 0x80) {
      s += char(c);
    } else if (c < 0x800) {
      s += char(0xC0 | (c >> 6));
      s += char(0x80 | (c & 0x3F));
    } else {
      s += char(0xE0 | (c >> 12));
      s += char(0x80 | ((c >> 6) & 0x3F));
      s += char(0x80 | (c & 0x3F));
    }
    return s;
  };
  std::string text;
  // Reading starts at the body tag when there is one, so the text of the head is skipped.
  size_t body = html.find("<body");
  for (size_t i = body == std::string::npos ? 0 : body; i < html.size();) {
    if (html[i] == '<') {
      size_t end = html.find('>', i);
      i = end == std::string::npos ? html.size() : end + 1;
      // Each tag becomes a single space, so words on either side of it stay apart.
      text += ' ';
    } else if (html[i] == '&') {
      size_t end = html.find(';', i);
      std::string name = html.substr(i + 1, end - i - 1);
      unsigned c = '?';
      // Numeric entities are read as decimal. Named ones are looked up in the table, where nbsp
      // maps to a plain space, and any other name gives '?'.
      if (!name.empty() && name[0] == '#') c = unsigned(std::atoi(name.c_str() + 1));
      for (unsigned k = 0; k < 96; ++k)
        if (name == kLatin1[k]) c = k == 0 ? ' ' : 0xA0 + k;
      if (name == "amp") c = '&';
      if (name == "lt") c = '<';
      if (name == "gt") c = '>';
      if (name == "quot") c = '"';
      text += utf8(c);
      i = end + 1;
    } else {
      text += html[i++];
    }
  }
  std::string collapsed;
  // Runs of blanks, line breaks and tabs collapse to one space, and leading white space is
  // dropped.
  for (char c : text) {
    bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (space && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed += space ? ' ' : c;
  }
  return collapsed;
}

std::string unrtfText(const std::string& file) {
  // Runs unrtf with HTML output and discards its error stream. If the pipe cannot be opened, the
  // text stays empty and every later find fails.
  std::string command = "unrtf --html " + file + " 2>/dev/null";
  std::string html;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) html.append(buf, n);
    pclose(p);
  }
  return htmlText(html);
}

TEST(ExportCli, UnrtfReadsTheWordsOfBothExports) {
  // The test is skipped rather than failed when unrtf is not on the PATH.
  if (std::system("command -v unrtf >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "unrtf is not installed (scripts/setup.sh installs it); RTF read-back skipped";
  test::TempDir dir;
  writeFile("cz.2he", test::dictionaryBytes(kIntoHebrew, czechWords(), test::narrowShape("Cz")));
  // Two header items: a visible one labelled "Číslo:", and one flagged kAttrSystemData whose label
  // and values must not be exported.
  LexiconHeaderItem number{8, 1, {0, 0}, "\xC8\xEDslo:"};  // Číslo:
  LexiconHeaderItem hidden{6, lex::kAttrSystemData, {0, 0}, "skryt"};
  // Each record has a key, one value per header item and a text. The first text holds braces and a
  // backslash, which the RTF writer must escape for them to read back.
  writeFile("lx.lex", test::lexiconBytes({number, hidden},
                                         {{"A@",
                                           {"H1", "tajne"},
                                           "p\xF8\xEDrodn\xED {\xA1\x5A} \\ \x9E"
                                           "lu\x9Dou\xE8k\xFD"},
                                          {"CB", {"H2", ""}, "\xE8tvrt\xFD"}},
                                         test::exportLexiconShape()));
  ASSERT_EQ(runCli({"export", "rtf", "cz.2he", "cz"}).exitCode, 0);
  ASSERT_EQ(runCli({"export", "rtf", "lx.lex", "lx"}).exitCode, 0);

  const std::string dict = unrtfText("cz.rtf");
  for (const char* word : {"čaj", "dům", "řeka"})
    EXPECT_NE(dict.find(word), std::string::npos) << word << "\n" << dict;
  // Hebrew glyph codes come back as the characters of the fonts' code page.
  EXPECT_NE(dict.find(latinToUtf8("\x5A\xA1\x40", 0)), std::string::npos) << dict;
  EXPECT_EQ(dict.find("smazan"), std::string::npos);

  const std::string lexicon = unrtfText("lx.rtf");
  // The label and value of the visible item come back joined, as in "Číslo:H1".
  for (const char* word : {"Číslo:H1", "Číslo:H2", "přírodní", "žluťoučký", "čtvrtý", " \\ "})
    EXPECT_NE(lexicon.find(word), std::string::npos) << word << "\n" << lexicon;
  EXPECT_NE(lexicon.find(latinToUtf8("\xA1\x5A", 0)), std::string::npos) << lexicon;
  // Neither the hidden item's value "tajne" nor its label "skryt" reaches the document.
  EXPECT_EQ(lexicon.find("tajne"), std::string::npos);
  EXPECT_EQ(lexicon.find("skryt"), std::string::npos);
}

}  // namespace
}  // namespace selin
