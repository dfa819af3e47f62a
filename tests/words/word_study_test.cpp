// Word study as the windows use it: the word at a place of a verse, its tooltip with the
// Strong's record of an open lexicon, a lemma search into the results, the occurrence line.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "text/unicode.h"
#include "tools/import/import.h"
#include "words/word_study.h"

namespace selin {
namespace {

// Round-trips UTF-8 through the glyph codes, so the expected Hebrew carries its marks in the order
// the program produces.
std::string he(std::string_view utf8) { return glyphsToUnicode(unicodeToGlyphs(utf8).glyphs); }

// The fixture imports the test OSIS into t.dbk, copies the demo Strong's lexicon, opens the book
// in slot 0 and opens the lexicon in the middle of three lexicon slots. dir is declared first, so
// it is built before the constructor body writes its relative files.
struct Study {
  test::TempDir dir;
  test::RecordingUi ui;
  BookSlots slots = makeBookSlots();
  std::array<LexiconSlot, 3> lexicons;
  WordStudy study;
  Study() {
    BibleImportOptions o;
    o.hebrew = true;
    EXPECT_TRUE(importBible(std::string(SELIN_TEST_DATA) + "/words/osis", "t.dbk", o).ok);
    std::filesystem::copy_file(std::string(SELIN_TEST_DATA) + "/../../demo/strong.lex",
                               "strong.lex");
    slots[0].fileName = "t.dbk";
    slots[0].enabled = true;
    EXPECT_TRUE(openBookFile(slots[0], ui));
    lexicons[1].fileName = "strong.lex";
    lexicons[1].open = 1;
    EXPECT_EQ(openLexiconSlot(lexicons[1], ui, "Arial", OpenMode::ReadOnly), LexiconFileCheck::Ok);
  }
  // Gives the stored text of a verse of slot 0.
  std::string verse(int b, int c, int v) {
    VerseRecord r;
    r.offset = LocateVerse(slots[0], {0, b, c, v});
    EXPECT_TRUE(readVerse(slots[0], r));
    return r.text;
  }
};

TEST(WordStudy, WordUnderTheMouseAndItsTooltip) {
  Study s;
  // The tags are loaded on the first call, and later calls return the same object.
  const WordTags* tags = s.study.tags(s.slots[0], s.ui);
  ASSERT_NE(tags, nullptr);
  EXPECT_EQ(s.study.tags(s.slots[0], s.ui), tags);  // loaded once
  const size_t gen11 = *tags->findVerse(1, 1, 1);
  const TagWord third = tags->word(tags->firstWord(gen11) + 2);
  // Both the first and the last byte of the third word map to that word. The byte just past it,
  // which is a blank, and an offset beyond the verse map to none.
  EXPECT_EQ(wordAtOffset(*tags, gen11, third.start), tags->firstWord(gen11) + 2);
  EXPECT_EQ(wordAtOffset(*tags, gen11, third.start + third.length - 1), tags->firstWord(gen11) + 2);
  EXPECT_EQ(wordAtOffset(*tags, gen11, third.start + third.length), std::nullopt);  // a blank
  EXPECT_EQ(wordAtOffset(*tags, gen11, 9999), std::nullopt);

  // The tip gives the word, then the number, two spaces, the lexicon's headword, a dash and the
  // gloss, then the Czech parse line.
  EXPECT_EQ(wordTipText(s.study, *tags, tags->firstWord(gen11) + 2, s.verse(1, 1, 1), s.lexicons),
            he("אֱלֹהִים") + "\nH430  " + he("אֱלֹהִים") +
                " – gods in the ordinary sense\nsubstantivum obecné, m. pl. abs.");
  // Every numbered morpheme; a sense letter; no lexicon open: the numbers alone.
  EXPECT_EQ(strongLabels(*tags, tags->firstWord(gen11) + 1), std::vector<std::string>{"H1254a"});
  // With no open lexicon, the number line holds the number alone.
  std::array<LexiconSlot, 1> none;
  EXPECT_EQ(wordTipText(s.study, *tags, tags->firstWord(gen11), s.verse(1, 1, 1), none),
            he("בְּרֵאשִׁית") + "\nH7225\npředložka + substantivum obecné, ž. sg. abs.");
  // A written word with its reading.
  const size_t kgs = *tags->findVerse(2, 1, 27);
  // Word 10 of 1 Kgs 1:27 is a ketiv. Its tip gives the ketiv's number and parse, then "kere:"
  // with the reading and its own number and parse.
  const std::string tip =
      wordTipText(s.study, *tags, tags->firstWord(kgs) + 10, s.verse(2, 1, 27), none);
  EXPECT_EQ(tip,
            "עבדיך\nH5650\nsubstantivum obecné, m. pl. konstr. + zájmenný sufix, 2. os. m. sg.\n"
            "kere: " +
                he("עַבְדְּךָ") +
                "\nH5650\nsubstantivum obecné, m. sg. konstr. + zájmenný sufix, 2. os. m. sg.");

  LexiconRecord r;
  // Reading forward from the record's offset yields the record for H430.
  r.offset = s.study.strongRecord(s.lexicons[1], 430)->offset;
  ASSERT_TRUE(readLexiconRecord(s.lexicons[1], r, ReadDirection::Forward, true));
  EXPECT_EQ(r.items[0], "H430");
  EXPECT_EQ(r.number, s.study.strongRecord(s.lexicons[1], 430)->number);
  // An unknown number and a closed lexicon slot both give no record, and neither posts a message.
  EXPECT_FALSE(s.study.strongRecord(s.lexicons[1], 99999));
  EXPECT_FALSE(s.study.strongRecord(s.lexicons[0], 430));  // not open
  EXPECT_TRUE(s.ui.messages.empty());
}

TEST(WordStudy, LemmaSearchFillsTheResultsWithTheWords) {
  Study s;
  const WordTags& tags = *s.study.tags(s.slots[0], s.ui);
  BookSearchState state;
  // The hits are preset so the check below shows that a search replaces them.
  state.hits = {1, 2, 3};
  LemmaQuery king;
  king.number = 4428;
  ASSERT_EQ(runLemmaSearch(state, s.slots, 0, tags, king, {0, 1, 1, 1}, {0, 3, 2, 5}, s.ui),
            SearchOutcome::Hits);
  // The hits hold verse offsets; 1 Kgs 1:27 is the only verse with 4428.
  ASSERT_EQ(state.hits, std::vector<int64_t>{LocateVerse(s.slots[0], {0, 2, 1, 27})});
  const size_t v = *tags.findVerse(2, 1, 27);
  ASSERT_EQ(state.hitSpans.size(), 1u);
  ASSERT_EQ(state.hitSpans[0].size(), 2u);
  for (int k = 0; k < 2; ++k) {
    // These are words 4 and 18 of the verse. Each span's last byte is start + length - 1, so it is
    // inclusive.
    const TagWord w = tags.word(tags.firstWord(v) + (k == 0 ? 3 : 17));
    EXPECT_EQ(state.hitSpans[0][size_t(k)].first, w.start);
    EXPECT_EQ(state.hitSpans[0][size_t(k)].last, size_t(w.start) + w.length - 1);
  }
  // A ketiv and its qere highlight their one place once.
  LemmaQuery servant;
  servant.number = 5650;
  runLemmaSearch(state, s.slots, 0, tags, servant, {0, 1, 1, 1}, {0, 3, 2, 5}, s.ui);
  ASSERT_EQ(state.hitSpans.size(), 1u);
  EXPECT_EQ(state.hitSpans[0].size(), 1u);
  // Outside the range nothing is found: the message, and no hits left over.
  EXPECT_EQ(runLemmaSearch(state, s.slots, 0, tags, servant, {0, 1, 1, 1}, {0, 1, 255, 255}, s.ui),
            SearchOutcome::NoHits);
  EXPECT_TRUE(state.hits.empty());
  EXPECT_EQ(s.ui.messages.size(), 1u);

  // Thousands are set apart by a blank, and the verse word stays the same for a count of 1.
  EXPECT_EQ(occurrenceText({2600, 2249}), "Výskyty: 2 600× v 2 249 verších");
  EXPECT_EQ(occurrenceText({7, 1}), "Výskyty: 7× v 1 verších");
}

}  // namespace
}  // namespace selin
