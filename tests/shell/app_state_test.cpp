/*
 * Tests how AppState moves between saved settings and its dictionary, lexicon and book slots, and
 * how it opens slot files at startup. Each file-opening test reports its messages through a
 * RecordingUi, so the expected string-table ids can be compared in order. Each test that writes
 * fixtures first creates a TempDir, so bare file names such as "kniha.dbk" resolve inside a fresh
 * directory. The last test checks the status texts, selector images and tooltips that are derived
 * from the current selection, before and after a lexicon is chosen.
 */
#include "app/app_state.h"

#include <gtest/gtest.h>

#include "book/book_writer.h"
#include "support/file_builders.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace selin {
namespace {

using test::RecordingUi;
using test::TempDir;

// Settings index 3 must land in dict.at(1, 1), and slot (0, 2) must go back to index 4, so both
// directions of the mapping are checked.
TEST(AppState, SlotsAndSettingsMapInKeyOrder) {
  AppState state;
  state.settings.dict[3] = {1, "b.he2"};  // Dict1H: pair 2 from Hebrew
  state.settings.lex[2] = {1, "c.lex"};
  state.settings.book[1] = {1, "d.dbk"};
  state.settings.bookCfg[1] = {{1, 2, 3, 4}, 0, 1};
  state.settings.Opt_last_session[0] = 7;  // damaged values still give a valid selection
  state.settings.Opt_last_session[2] = 12;
  // From last-session values 7 and 12 the test expects kind 0 and slot 2.
  slotsFromSettings(state);
  EXPECT_EQ(state.dict.at(1, 1).fileName, "b.he2");
  EXPECT_EQ(state.dict.at(1, 1).open, 1);
  EXPECT_EQ(state.lex[2].fileName, "c.lex");
  EXPECT_TRUE(state.books[1].enabled);
  EXPECT_FALSE(state.books[1].visible);
  EXPECT_TRUE(state.books[1].synchronised);
  EXPECT_EQ(state.main.activeKind, 0);
  EXPECT_EQ(state.main.activeSlot, 2);

  state.dict.at(0, 2).fileName = "e.2he";
  state.dict.at(0, 2).open = 1;
  state.main.activeKind = 1;
  state.main.activeSlot = 1;
  // Both selection fields are written back from main, and the book rect passes through unchanged.
  settingsFromSlots(state);
  EXPECT_EQ(state.settings.dict[4].name, "e.2he");  // Dict2C
  EXPECT_EQ(state.settings.Opt_last_session[0], 1);
  EXPECT_EQ(state.settings.Opt_last_session[2], 1);
  EXPECT_EQ(state.settings.bookCfg[1].rect, (SettingsRect{1, 2, 3, 4}));
}

// Slot 0 names a file that does not exist, slot 1 a file of the wrong type, and slot 2 a good
// file. Slot 2 is never opened because it comes after the wrong type.
TEST(AppState, LexiconsAfterAWrongFileTypeStayClosed) {
  TempDir dir;
  RecordingUi ui;
  test::makeLexicon("good.lex", {}, {{"ab", {}, "x"}});
  std::string wrong = test::makeLexicon("wrong.lex", {}, {{"ab", {}, "x"}});
  wrong[4] = 4;  // a dictionary's kind byte
  test::writeFile("wrong.lex", wrong);
  AppState state;
  state.lex[0].open = 1;
  state.lex[0].fileName = "missing.lex";
  state.lex[1].open = 1;
  state.lex[1].fileName = "wrong.lex";
  state.lex[2].open = 1;
  state.lex[2].fileName = "good.lex";
  openLexiconsAtStartup(state, ui);
  // One message is expected per failing slot, in slot order, and slot 2 adds none.
  EXPECT_EQ(ui.ids(), (std::vector<int>{2017, 2029}));
  EXPECT_EQ(state.lex[0].open, 1);  // kept, without a file
  EXPECT_FALSE(state.lex[0].usable());
  EXPECT_EQ(state.lex[1].open, 0);
  EXPECT_FALSE(state.lex[2].usable());
}

TEST(AppState, TheSameBookInTwoSlotsIsOpenedOnce) {
  TempDir dir;
  RecordingUi ui;
  BookSource src;
  src.title = "Kniha";
  src.books.push_back({"Genesis", "Gen", {{1, 1, "Na počátku"}}});
  std::string error;
  ASSERT_TRUE(writeBookFile("kniha.dbk", src, &error)) << error;
  AppState state;
  // Slots 0 and 2 name the same file, so the expectation below compares their file members for
  // equality.
  for (int i : {0, 2}) {
    state.books[size_t(i)].enabled = true;
    state.books[size_t(i)].fileName = "kniha.dbk";
  }
  state.books[4].enabled = true;
  state.books[4].fileName = "chybi.dbk";
  state.books[5].enabled = true;
  state.books[5].fileName = "chybi.dbk";
  openBooksAtStartup(state, ui);
  EXPECT_TRUE(state.books[0].hasFile());
  EXPECT_TRUE(state.books[2].hasFile());
  EXPECT_EQ(state.books[0].file, state.books[2].file);
  // A missing file is reported once, not for every slot that names it.
  EXPECT_EQ(ui.ids(), std::vector<int>{2017});
  EXPECT_TRUE(state.books[4].enabled);
  EXPECT_FALSE(state.books[5].hasFile());
  // Menu text uses the slot index plus one as the accelerator and the book's title. Slot 1 has no
  // file, so it gets the placeholder text.
  const std::vector<MenuEntry> menu = bookMenuEntries(state, Command::ToggleBook);
  EXPECT_EQ(menu[2].text, "&3 Kniha");
  EXPECT_EQ(menu[1].text, "&2    --- kniha neotevřena ---");
}

TEST(AppState, StatusAndSelectorFollowTheSelection) {
  TempDir dir;
  RecordingUi ui;
  test::writeDictionary("a.2he", 0, {{"a", "@", 0}, {"b", "A", 0}, {"c", "B", 1}});
  AppState state;
  test::openInto(state.dict.at(0, 0), "a.2he", 0);
  // Keys in reading order: alef bet, bet alef.
  test::makeLexicon("l.lex", {}, {{"\x40\x41", {}, "x"}, {"\x41\x40", {}, "y"}});
  test::openLexiconFixture(state.lex[1], "l.lex", ui);
  state.main.activeDirection = 0;
  StatusTexts t = statusTexts(state);
  // The header counts three records and one of them has type 1, so the status shows 2.
  EXPECT_EQ(t.words, "-->HEB   2 slov");  // three records, one deleted
  EXPECT_EQ(t.title, "[1] Test");
  // With pair 0 selected and open its image is 2, pair 1 has no file and gets 0, and open but
  // unselected lexicon 1 gets 3.
  EXPECT_EQ(selectorImage(state, nthCommand(Command::SelectPair, 0)), 2);
  EXPECT_EQ(selectorImage(state, nthCommand(Command::SelectPair, 1)), 0);
  EXPECT_EQ(selectorImage(state, nthCommand(Command::SelectLexicon, 1)), 3);
  EXPECT_TRUE(selectorPressed(state, nthCommand(Command::SelectPair, 0)));

  RtfOutput out;
  // Choosing lexicon 1 with an empty word still renders an entry into out and flips the status
  // direction.
  ASSERT_TRUE(selectLexicon(state, ui, 1, "", out).done);
  t = statusTexts(state);
  EXPECT_EQ(t.words, "HEB-->   2 slov");
  EXPECT_EQ(t.title, "[5] Test lexicon");
  EXPECT_EQ(selectorImage(state, nthCommand(Command::SelectPair, 0)), 1);
  EXPECT_EQ(selectorImage(state, nthCommand(Command::SelectLexicon, 1)), 4);
  EXPECT_EQ(toolTipText(state, nthCommand(Command::SelectLexicon, 2)),
            "--- Hebrejský lexikon neotevřen ---");
  EXPECT_FALSE(out.document().empty());
  // A word after the last headword selects the last headword.
  EXPECT_EQ(clampToLastHeadword(state.lex[1], "\x5A"), std::string("\x40\x41"));  // tav
  // A word inside the key range comes back unchanged.
  EXPECT_EQ(clampToLastHeadword(state.lex[1], "\x40"), std::string("\x40"));
}

}  // namespace
}  // namespace selin
