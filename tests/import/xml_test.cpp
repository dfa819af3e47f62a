// The XML readers of the importers: OSIS Bible books and Strong's dictionary.
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "tools/import/osis.h"
#include "tools/import/strongs.h"

namespace selin {
namespace {

using test::readFile;

// Reads a file from the test data under its import folder. A missing file is up to readFile.
std::string fixture(const std::string& name) {
  return readFile(std::string(SELIN_TEST_DATA) + "/import/" + name);
}

// parseOsis returns nothing on success. Each verse records its book, chapter, verse number, the
// source line where it starts and its text with the markup resolved.
TEST(ImportOsis, VerseTextsFollowTheMarkup) {
  std::vector<OsisVerse> verses;
  ASSERT_FALSE(parseOsis(fixture("osis/Gen.xml"), verses));
  ASSERT_EQ(verses.size(), 3u);
  struct Expected {
    int chapter, verse, line;
    const char* text;
  };
  const Expected expected[] = {
      // Morpheme dividers removed, sof pasuq joined to its word.
      {1, 1, 9, "בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים׃"},
      // Maqaf joins; the qere note and the English note are left out, the ketiv kept; two
      // words written side by side stay two words; the paragraph marker is no text; a large
      // letter is part of its word.
      {1, 2, 14, "עַל־הָאָ֖רֶץ הוצא שַׁלְהֶ֥בֶתְ יָֽה ׀ אֶחָֽד׃"},
      {2, 1, 25, "וַיְכֻלּוּ הַשָּׁמַיִם"},
  };
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(verses[i].book, "Gen");
    EXPECT_EQ(verses[i].chapter, expected[i].chapter);
    EXPECT_EQ(verses[i].verse, expected[i].verse);
    // The line is the one in the fixture where the verse opens, so problems and reports can point
    // back to the source.
    EXPECT_EQ(verses[i].line, expected[i].line);
    EXPECT_EQ(verses[i].text, expected[i].text);
  }
}

TEST(ImportOsis, MilestoneVersesAndOtherDocuments) {
  std::vector<OsisVerse> verses;
  // This is the milestone form: a verse runs from its sID element to the matching eID element. The
  // text of <w> is kept and the content of <note> is left out.
  ASSERT_FALSE(parseOsis(
      "<osis><osisText><div><chapter osisID=\"Ps.1\">"
      "<verse sID=\"Ps.1.1\" osisID=\"Ps.1.1\"/>Blessed <w>is</w> the man<verse eID=\"Ps.1.1\"/>"
      "<verse sID=\"Ps.1.2\" osisID=\"Ps.1.2\"/>But <note>n</note>his delight<verse "
      "eID=\"Ps.1.2\"/>"
      "</chapter></div></osisText></osis>",
      verses));
  ASSERT_EQ(verses.size(), 2u);
  EXPECT_EQ(verses[0].text, "Blessed is the man");
  EXPECT_EQ(verses[1].text, "But his delight");
  EXPECT_EQ(verses[1].verse, 2);

  verses.clear();
  // A well-formed document with no verse elements gives no verses and no problem.
  EXPECT_FALSE(parseOsis(fixture("osis/VerseMap.xml"), verses));
  EXPECT_TRUE(verses.empty());
}

TEST(ImportOsis, ProblemsNameTheLine) {
  std::vector<OsisVerse> verses;
  OsisProblem p = parseOsis("<osis>\n<verse osisID=\"Gen.1.1\">\n</osis>", verses);
  EXPECT_EQ(p.kind, OsisProblem::Malformed);
  EXPECT_EQ(p.line, 3);
  EXPECT_FALSE(p.detail.empty());

  p = parseOsis(
      "<osis>\n<verse osisID=\"Gen.1.1\">a</verse>\n<verse osisID=\"Gen.1\">b</verse></osis>",
      verses);
  // "Gen.1" lacks a verse number. The problem carries the bad id itself as its detail, on the line
  // of that verse.
  EXPECT_EQ(p.kind, OsisProblem::BadVerseId);
  EXPECT_EQ(p.line, 3);
  EXPECT_EQ(p.detail, "Gen.1");
  EXPECT_EQ(parseOsis("", verses).kind, OsisProblem::Malformed);
}

TEST(ImportStrongs, HebrewRunsInMixedText) {
  struct Case {
    const char* text;
    std::vector<std::pair<bool, std::string>> runs;
  };
  // The blank between two Hebrew words stays inside the Hebrew run, a maqaf joins it, and a double
  // blank before it is left as one. Blanks and punctuation next to Latin go to the Latin run. An
  // empty text gives no runs.
  const Case cases[] = {
      {"from  אֲבִי גַל; father", {{false, "from "}, {true, "אֲבִי גַל"}, {false, "; father"}}},
      {"אָב", {{true, "אָב"}}},
      {"עַל־הָאָרֶץ and", {{true, "עַל־הָאָרֶץ"}, {false, " and"}}},
      {"plain", {{false, "plain"}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    MixedText m = splitHebrewRuns(c.text);
    std::vector<std::pair<bool, std::string>> got;
    for (const auto& r : m.runs) got.emplace_back(r.hebrew, r.utf8);
    EXPECT_EQ(got, c.runs) << c.text;
  }
}

TEST(ImportStrongs, Entries) {
  std::vector<StrongsEntry> entries;
  ASSERT_FALSE(parseStrongs(fixture("strongs_small.xml"), entries));
  ASSERT_EQ(entries.size(), 3u);
  const StrongsEntry& e = entries[1];
  EXPECT_EQ(e.id, "H25");
  EXPECT_EQ(e.line, 9);
  EXPECT_EQ(e.headword, "אֲבִי גִבְעוֹן");
  EXPECT_EQ(e.pos, "n-pr-m");
  EXPECT_EQ(e.xlit, "ʼĂbîy Gibʻôwn");
  EXPECT_EQ(e.pron, "ab-ee' ghib-one'");
  // The source text splits into three runs: Latin, the Hebrew word and the Latin rest.
  ASSERT_EQ(e.source.runs.size(), 3u);
  EXPECT_EQ(e.source.runs[1].utf8, "אֲבִיגַל");
  EXPECT_EQ(e.source.runs[2].utf8, "; from 1 and 1391;");
  ASSERT_EQ(e.meaning.runs.size(), 1u);
  EXPECT_EQ(e.meaning.runs[0].utf8, "Abi-Gibon, perhaps an Israelite");

  entries.clear();
  StrongsProblem p =
      parseStrongs("<lexicon>\n<entry id=\"H1\">\n<source>x</source>\n</entry></lexicon>", entries);
  // An entry with no headword is reported at the line where the entry opens.
  EXPECT_EQ(p.kind, StrongsProblem::MissingHeadword);
  EXPECT_EQ(p.line, 2);
  p = parseStrongs("<lexicon>\n<entry id=\"H1\"><w>אָב</w>\n</lexicon>", entries);
  EXPECT_EQ(p.kind, StrongsProblem::Malformed);
  EXPECT_EQ(p.line, 3);
}

}  // namespace
}  // namespace selin
