#include "app/window_rules.h"

#include <gtest/gtest.h>

#include "book/book_writer.h"
#include "support/file_builders.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace selin {
namespace {

using test::RecordingUi;
using test::TempDir;

// Book slots 1 and 3 hold a one-verse book; slot 1's window is hidden.
class BookRules : public ::testing::Test {
 protected:
  void SetUp() override {
    BookSource src;
    src.title = "Kniha";
    src.books.push_back({"Genesis", "Gen", {{1, 1, "Na počátku"}}});
    std::string error;
    ASSERT_TRUE(writeBookFile("kniha.dbk", src, &error)) << error;
    for (int i : {1, 3}) {
      state.books[size_t(i)].enabled = true;
      state.books[size_t(i)].fileName = "kniha.dbk";
      state.books[size_t(i)].visible = i == 3;
    }
    openBooksAtStartup(state, ui);
    ASSERT_TRUE(state.books[3].hasFile());
  }

  TempDir dir;
  RecordingUi ui;
  AppState state;
};

TEST_F(BookRules, TheLastShownBookBecomesActive) {
  EXPECT_TRUE(bookOpen(state.books[1]));
  EXPECT_FALSE(bookShown(state.books[1]));
  EXPECT_TRUE(anyBookShown(state));
  state.main.activeBook = 0;
  deriveActiveBook(state);
  EXPECT_EQ(state.main.activeBook, 3);
  state.books[1].visible = true;
  deriveActiveBook(state);
  EXPECT_EQ(state.main.activeBook, 3);
  // With every window hidden the active book stays where it was.
  state.books[1].visible = state.books[3].visible = false;
  EXPECT_FALSE(anyBookShown(state));
  state.main.activeBook = 1;
  deriveActiveBook(state);
  EXPECT_EQ(state.main.activeBook, 1);
  // A shown window without its file does not count.
  state.books[0].visible = state.books[0].enabled = true;
  EXPECT_FALSE(anyBookShown(state));
}

TEST_F(BookRules, AWindowStartsAtTheFirstVerse) {
  BookSlot& slot = state.books[3];
  slot.offset = 12345;
  slot.position = {0, 4, 5, 6};
  resetBookWindowPosition(slot, 3);
  EXPECT_EQ(slot.index, 3);
  EXPECT_EQ(slot.position.slot, 3);
  EXPECT_EQ(slot.position.book, 1);
  EXPECT_EQ(slot.position.chapter, 1);
  EXPECT_EQ(slot.position.verse, 1);
  EXPECT_EQ(slot.offset, slot.dataStart());
}

// The range lists of the search and print dialogs: "Od:" goes to the first chapter and verse
// below the choice, the print dialog's "Do:" to the last ones.
TEST(RangeEnds, MoveToTheFirstOrTheLastVerse) {
  TempDir dir;
  RecordingUi ui;
  BookSource src;
  src.title = "Kniha";
  src.books.push_back(
      {"Genesis", "Gen", {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}, {2, 2, "d"}, {2, 3, "e"}}});
  src.books.push_back({"Exodus", "Exo", {{1, 1, "f"}, {1, 2, "g"}}});
  std::string error;
  ASSERT_TRUE(writeBookFile("kniha.dbk", src, &error)) << error;
  AppState state;
  state.books[2].enabled = true;
  state.books[2].fileName = "kniha.dbk";
  openBooksAtStartup(state, ui);
  const BookSlot& slot = state.books[2];
  ASSERT_TRUE(slot.hasFile());
  const VersePosition at{2, 1, 2, 3};
  struct Case {
    SelectorList list;
    int index;
    bool toLast;
    VersePosition expected;
  } cases[] = {
      {SelectorList::Book, 1, false, {2, 2, 1, 1}},
      {SelectorList::Chapter, 0, false, {2, 1, 1, 1}},
      {SelectorList::Verse, 1, false, {2, 1, 2, 2}},
      {SelectorList::Book, 0, true, {2, 1, 2, 3}},     // Genesis to its last chapter and verse
      {SelectorList::Chapter, 0, true, {2, 1, 1, 2}},  // chapter 1 to its last verse
      {SelectorList::Verse, 0, true, {2, 1, 2, 1}},    // a chosen verse stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(chooseRangeEnd(slot, at, c.list, c.index, c.toLast), c.expected)
        << int(c.list) << " " << c.index << " " << c.toLast;
}

TEST(ActiveBookSlot, IsAlwaysAValidIndex) {
  AppState state;
  for (auto [stored, expected] : {std::pair{-3, 0}, {2, 2}, {kBookSlots, kBookSlots - 1}}) {
    state.main.activeBook = stored;
    EXPECT_EQ(activeBookSlot(state), expected) << stored;
  }
}

// A word picked in a book window: which menu entries are enabled and where it is looked up,
// for each open dictionary and active direction.
TEST(PickedWords, FollowTheOpenDictionaries) {
  TempDir dir;
  test::writeDictionary("a.2he", kIntoHebrew, {{"otec", "@", 0}});
  test::writeDictionary("a.he2", kFromHebrew, {{"@", "otec", 0}});
  struct Case {
    const char* what;
    bool intoOpen, fromOpen;
    int direction;
    bool hebrew;
    bool lookUp;
    PickedDirection picked;
  } cases[] = {
      {"Hebrew, from-Hebrew active", true, true, kFromHebrew, true, true, PickedDirection::Keep},
      {"Hebrew, switch to from-Hebrew", true, true, kIntoHebrew, true, true,
       PickedDirection::Switch},
      {"Hebrew, no from-Hebrew dictionary", true, false, kIntoHebrew, true, false,
       PickedDirection::Refuse},
      {"Czech, into-Hebrew active", true, true, kIntoHebrew, false, true, PickedDirection::Keep},
      {"Czech, switch to into-Hebrew", true, true, kFromHebrew, false, true,
       PickedDirection::Switch},
      {"Czech, no into-Hebrew dictionary", false, true, kFromHebrew, false, false,
       PickedDirection::Refuse},
  };
  for (const Case& c : cases) {
    AppState state;
    if (c.intoOpen) test::openInto(state.dict.at(kIntoHebrew, 0), "a.2he", kIntoHebrew);
    if (c.fromOpen) test::openInto(state.dict.at(kFromHebrew, 0), "a.he2", kFromHebrew);
    state.main.activeDirection = c.direction;
    const WordMenuItems items = wordMenuItems(state, c.hebrew);
    EXPECT_EQ(items.lookUp, c.lookUp) << c.what;
    EXPECT_FALSE(items.fullText) << c.what;  // only in lexicon mode
    EXPECT_TRUE(items.bookSearch) << c.what;
    EXPECT_EQ(pickedWordDirection(state, c.hebrew), c.picked) << c.what;
  }
}

TEST(PickedWords, InLexiconModeOnlyHebrewIsLookedUp) {
  AppState state;
  state.main.activeKind = 1;
  state.bookSearch.dialogOpen = true;
  const WordMenuItems hebrew = wordMenuItems(state, true);
  EXPECT_TRUE(hebrew.lookUp);
  EXPECT_TRUE(hebrew.fullText);
  EXPECT_FALSE(hebrew.bookSearch);  // the book search dialog is open already
  EXPECT_FALSE(wordMenuItems(state, false).lookUp);
  EXPECT_EQ(pickedWordDirection(state, true), PickedDirection::Keep);
  EXPECT_EQ(pickedWordDirection(state, false), PickedDirection::Refuse);
  EXPECT_EQ(pickedWord(std::string(80, 'a')).size(), kMaxPickedWord);
  EXPECT_EQ(pickedWord("abc"), "abc");
}

}  // namespace
}  // namespace selin
