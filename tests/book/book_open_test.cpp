/*
 * Tests finding book files and sorting them by title, and the open-books dialog, which closes the
 * slots' streams and then reopens them, browses for a file or confirms the choice for each slot.
 * Every test writes its files into a fresh TempDir and refers to them by relative name, so that
 * directory serves as the working directory. A RecordingUi stands in for message boxes and file
 * choosers, so the tests check the message ids and icons shown. The dialog tests call begin first,
 * then cancel, browse or confirm on the rows that begin returned.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "book/book_open.h"
#include "book_fixture.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace selin::test {
namespace {

// Builds a valid book from the Latin fixture with only the title changed, so each file can be told
// apart by its title.
std::string bookWithTitle(const std::string& title) {
  BookSource s = latinSource();
  s.title = title;
  return buildBookFile(s);
}

TEST(BookOpen, DiscoveryOrderAndProgress) {
  TempDir dir;
  writeFile("one.dbk", bookWithTitle("Beta"));
  writeFile("two.dbk", bookWithTitle("Alfa"));
  writeFile("three.dbk", bookWithTitle("Beta"));
  writeFile("four.dbk", bookWithTitle("Gama"));
  writeFile(std::string(30, 'l') + ".dbk", bookWithTitle("Long"));
  // Four bytes with no title still count as a book, and its empty title sorts first.
  writeFile("short.dbk", "hbbk");  // no title bytes: an empty title
  DiscoveredBooks books;
  std::vector<std::string> progress;
  const std::vector<std::string> order = {
      "one.dbk",  "missing.dbk", "two.dbk", "three.dbk", std::string(30, 'l') + ".dbk",
      "four.dbk", "short.dbk"};
  // Returns 5: missing.dbk and the 30-character name are both skipped, so short.dbk is numbered 5
  // in the progress text.
  EXPECT_EQ(discoverBooksFrom(books, order, [&](const std::string& s) { progress.push_back(s); }),
            5);
  EXPECT_TRUE(books.finished);
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& e : books.entries) got.push_back({e.title, e.fileName});
  // Sorted by title; equal titles keep the order in which the files were listed.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"", "short.dbk"},
                                                                   {"Alfa", "two.dbk"},
                                                                   {"Beta", "one.dbk"},
                                                                   {"Beta", "three.dbk"},
                                                                   {"Gama", "four.dbk"}}));
  // The first book found gives no progress line; reports start with book 2.
  EXPECT_EQ(progress, (std::vector<std::string>{
                          "Nalezena kniha 2 (two.dbk):Alfa", "Nalezena kniha 3 (three.dbk):Beta",
                          "Nalezena kniha 4 (four.dbk):Gama", "Nalezena kniha 5 (short.dbk):"}));
}

TEST(BookOpen, DiscoveryInTheWorkingDirectory) {
  TempDir dir;
  DiscoveredBooks books;
  // Even with no files, discovery marks the list finished.
  EXPECT_EQ(discoverBooks(books), 0);  // none: still finished
  EXPECT_TRUE(books.finished);
  for (int i = 0; i < 130; ++i) writeFile("b" + std::to_string(i) + ".dbk", bookWithTitle("T"));
  writeFile("UPPER.DBK", bookWithTitle("T"));
  writeFile("other.txt", "x");
  std::vector<std::string> listed = listBookFiles(".");
  // The extension matches regardless of case and other.txt is left out: 130 files plus UPPER.DBK
  // give 131.
  EXPECT_EQ(listed.size(), 131u);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "UPPER.DBK"), listed.end());
  // Discovery stops at 128 of the 131 books listed.
  EXPECT_EQ(discoverBooks(books), 128);
}

// Each fixture writes a.dbk titled "Book A" and b.dbk titled "Book B" into its own directory.
struct DialogFixture {
  TempDir dir;
  BookSlots slots = makeBookSlots();
  RecordingUi ui;

  DialogFixture() {
    writeFile("a.dbk", bookWithTitle("Book A"));
    writeFile("b.dbk", bookWithTitle("Book B"));
  }
  // Switches slot k on with the given name and opens it; a failed open stops the test.
  void open(int k, const std::string& name) {
    slots[size_t(k)].fileName = name;
    slots[size_t(k)].enabled = slots[size_t(k)].visible = true;
    ASSERT_TRUE(openBookFile(slots[size_t(k)], ui));
  }
};

TEST(BookOpen, DialogOpeningClosesEveryStreamOnce) {
  DialogFixture f;
  f.open(0, "a.dbk");
  // Slot 2 now holds the same stream as slot 0, so beginning the dialog must close that one stream
  // only once.
  shareBookFile(f.slots[2], f.slots[0]);
  f.slots[2].fileName = "a.dbk";
  std::shared_ptr<BookStream> stream = f.slots[0].file;
  // Beginning the dialog closes and detaches every stream, and fills each row with the name, the
  // title and whether the slot had a file.
  OpenBooksRows rows = beginOpenBooksDialog(f.slots);
  EXPECT_FALSE(stream->isOpen());
  for (const BookSlot& s : f.slots) EXPECT_FALSE(s.hasFile());
  EXPECT_TRUE(rows[0].open);
  EXPECT_EQ(rows[0].fileName, "a.dbk");
  EXPECT_EQ(rows[0].title, "Book A");
  EXPECT_FALSE(rows[1].open);
  // Storno reopens: slot 2 shares slot 0's new stream.
  cancelOpenBooksDialog(f.slots);
  EXPECT_TRUE(f.slots[0].hasFile());
  EXPECT_EQ(f.slots[2].file, f.slots[0].file);
  EXPECT_EQ(f.slots[0].bookCount, 3);
}

TEST(BookOpen, Browse) {
  DialogFixture f;
  // A wrong first byte makes the file fail with message 2025, and a changed byte at offset 4 gives
  // 2029; the two-byte file also gives 2025.
  std::string bad = buildBookFile(latinSource());
  bad[0] = 'X';
  writeFile("bad.dbk", bad);
  std::string old = buildBookFile(latinSource());
  old[4] = 2;
  writeFile("old.dbk", old);
  writeFile("tiny.dbk", "hb");
  struct Case {
    std::optional<std::string> chosen;
    bool taken;
    std::vector<int> messages;
  };
  const Case cases[] = {
      {"/some/other/folder/b.dbk", true, {}},  // taken by name from the working directory
      {"/some/other/folder/c.dbk", false, {}},
      {std::nullopt, false, {}},
      {"bad.dbk", false, {2025}},
      {"old.dbk", false, {2029}},
      {"tiny.dbk", false, {2025}},
  };
  for (const Case& c : cases) {
    OpenBooksRows rows;
    rows[1] = {true, "a.dbk", "Book A"};
    f.ui.clear();
    f.ui.scriptFile(c.chosen);
    // Row 1 changes only when the chosen base name opens as a book in the working directory; a
    // missing c.dbk or a cancelled chooser adds no message.
    EXPECT_EQ(browseBookFile(rows, 1, f.ui), c.taken);
    EXPECT_EQ(f.ui.ids(), c.messages);
    if (c.taken) {
      EXPECT_EQ(rows[1].fileName, "b.dbk");
      EXPECT_EQ(rows[1].title, "Book B");
    } else {
      EXPECT_EQ(rows[1].fileName, "a.dbk");
      EXPECT_EQ(rows[1].title, "Book A");
    }
    if (!c.messages.empty()) {
      EXPECT_EQ(f.ui.messages[0].icon, Icon::Stop);
      // The error message names the file that was chosen.
      EXPECT_NE(f.ui.messages[0].text.find(*c.chosen), std::string::npos);
    }
  }
  ASSERT_FALSE(f.ui.fileChoices.empty());
  ASSERT_EQ(f.ui.fileChoices[0].filters.size(), 1u);
  EXPECT_EQ(f.ui.fileChoices[0].filters[0].name, "Knihy");
  EXPECT_EQ(f.ui.fileChoices[0].filters[0].pattern, "*.dbk");
}

TEST(BookOpen, Confirm) {
  DialogFixture f;
  f.open(4, "b.dbk");
  // Slot 4 starts away from its first verse, so the test shows that confirming moves it back to
  // the start.
  f.slots[4].position = at(2, 1, 1, 4);
  OpenBooksRows rows = beginOpenBooksDialog(f.slots);
  rows[0] = {true, "a.dbk", ""};
  rows[1] = {true, "missing.dbk", ""};
  rows[2] = {false, "b.dbk", ""};  // unchecked: hidden, name kept
  rows[3] = {true, " a.dbk", ""};  // a leading blank clears the name
  rows[4] = {true, "b.dbk", ""};
  rows[5] = {true, "a.dbk", ""};  // the same file as slot 0: one stream
  // Returns the slots left showing a book; missing.dbk raises message 2017 and switches slot 1
  // off.
  std::vector<int> shown = confirmOpenBooksDialog(f.slots, rows, f.ui);
  EXPECT_EQ(shown, (std::vector<int>{0, 4, 5}));
  EXPECT_EQ(f.ui.ids(), std::vector<int>{2017});
  EXPECT_EQ(f.slots[5].file, f.slots[0].file);
  // Slot 4 reopens b.dbk on a stream of its own, separate from slot 0's.
  EXPECT_NE(f.slots[4].file, f.slots[0].file);
  for (int k : {0, 4, 5}) {
    const BookSlot& s = f.slots[size_t(k)];
    EXPECT_TRUE(s.enabled && s.visible && s.hasFile()) << k;
    EXPECT_EQ(s.position, at(1, 1, 1, k));  // every book from its beginning
    EXPECT_EQ(s.offset, s.dataStart());
  }
  EXPECT_FALSE(f.slots[1].enabled || f.slots[1].visible || f.slots[1].hasFile());
  EXPECT_EQ(f.slots[2].fileName, "b.dbk");
  EXPECT_FALSE(f.slots[2].enabled || f.slots[2].visible);
  EXPECT_EQ(f.slots[3].fileName, "");
  EXPECT_FALSE(f.slots[3].enabled);
  EXPECT_EQ(f.slots[0].title, "Book A");
  EXPECT_EQ(f.slots[5].title, "Book A");
}

}  // namespace
}  // namespace selin::test
