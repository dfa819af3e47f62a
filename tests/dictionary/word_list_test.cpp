/*
 * Checks the scrolling word list over an open dictionary. showFrom fills the rows starting from a
 * record index, and lineUp, lineDown, pageUp and pageDown move the window, returning 1 when it
 * moved and 0 when it could not. Deleted records (type 1) are skipped, and when typeFilter is set
 * only records of that type are listed. In these fixtures the list shows 20 rows; unfilled rows
 * keep an empty key and are not counted in filled. The last tests cover the scroll bar range, the
 * status-line texts, and the keys carried over when switching direction or dictionary pair.
 */
#include "dictionary/word_list.h"

#include <gtest/gtest.h>

#include "dictionary/lookup.h"
#include "support/file_builders.h"

namespace selin {
namespace {

using test::DictRecord;
using test::RecordingUi;

// Record i has key "wNN"; the types listed are set, deleted = type 1.
struct ListFixture {
  test::TempDir dir;
  DictionarySlot slot;
  WordList list;
  RecordingUi ui;
  // Builds count records, all with value "\x40" and type 0. Each (index, type) pair then overrides
  // one record's type.
  explicit ListFixture(int count, std::vector<std::pair<int, uint8_t>> types = {}) {
    std::vector<DictRecord> recs;
    for (int i = 0; i < count; ++i) {
      recs.push_back({(i < 10 ? "w0" : "w") + std::to_string(i), "\x40", 0});
    }
    for (auto [i, t] : types) recs[size_t(i)].type = t;
    test::writeDictionary("d.2he", kIntoHebrew, recs);
    test::openInto(slot, "d.2he", kIntoHebrew);
  }
  // Record indexes shown, -1 for an empty row.
  std::vector<int> shown() const {
    std::vector<int> out;
    // A row with an empty key is unfilled, whatever its index says.
    for (const auto& row : list.rows) out.push_back(row.key.empty() ? -1 : row.index);
    return out;
  }
};

// Builds the expected rows: the indexes from to to inclusive, then emptyAfter empty rows. For
// example, range(12, 24, 7) is 13 records and 7 empty rows, the 20 rows of a list.
std::vector<int> range(int from, int to, int emptyAfter = 0) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  out.insert(out.end(), size_t(emptyAfter), -1);
  return out;
}

TEST(WordList, PageDownMovesEmptyRowsInAndThenActsAsLineDown) {
  ListFixture f(25);
  f.list.pageSize = 12;
  showFrom(f.list, f.slot, 0);
  EXPECT_EQ(f.shown(), range(0, 19));
  // One page of 12 moves the top from 0 to 12. Only records 12 to 24 remain, so 13 rows are filled
  // and 7 are empty.
  EXPECT_EQ(pageDown(f.list, f.slot), 1);
  EXPECT_EQ(f.shown(), range(12, 24, 7));
  EXPECT_EQ(f.list.filled, 13);
  EXPECT_EQ(pageDown(f.list, f.slot), 0);  // row 19 empty: a line down
  EXPECT_EQ(f.shown(), range(13, 24, 8));
  EXPECT_EQ(f.list.filled, 12);
}

TEST(WordList, PageDownReachesTheLastRecord) {
  ListFixture f(22);
  f.list.pageSize = 2;
  showFrom(f.list, f.slot, 0);
  // From a top of 0, a page of 2 puts record 2 first, and records 2 to 21 fill all 20 rows.
  EXPECT_EQ(pageDown(f.list, f.slot), 1);
  EXPECT_EQ(f.shown(), range(2, 21));
}

TEST(WordList, LineAndPageUpStopAtTheFirstRecord) {
  ListFixture f(30, {{3, 1}, {4, 'x'}});
  showFrom(f.list, f.slot, 0);
  const auto before = f.shown();
  EXPECT_EQ(lineUp(f.list, f.slot), 0);
  EXPECT_EQ(pageUp(f.list, f.slot), 0);
  EXPECT_EQ(f.shown(), before);

  showFrom(f.list, f.slot, 6);
  // From 6, one line up puts record 5 on top, and the rows then hold 5 to 24 with none empty.
  EXPECT_EQ(lineUp(f.list, f.slot), 1);
  EXPECT_EQ(f.list.rows[0].index, 5);
  EXPECT_EQ(f.list.filled, 20);
  EXPECT_EQ(f.list.rows[19].index, 24);  // the last row dropped out
  // The deleted record 3 is skipped; with a filter only type 'x' is found.
  EXPECT_EQ(lineUp(f.list, f.slot), 1);
  EXPECT_EQ(lineUp(f.list, f.slot), 1);
  EXPECT_EQ(f.list.rows[0].index, 2);
  f.list.typeFilter = 'x';
  showFrom(f.list, f.slot, 0);
  EXPECT_EQ(f.shown(), (std::vector<int>{4,  -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(lineUp(f.list, f.slot), 0);  // no record of that type before it

  f.list.typeFilter = 0;
  f.list.pageSize = 12;
  showFrom(f.list, f.slot, 15);
  EXPECT_EQ(pageUp(f.list, f.slot), 1);
  EXPECT_EQ(f.list.rows[0].index, 2);  // 12 live records before 15, skipping 3
  EXPECT_EQ(f.list.rows[1].index, 4);
}

TEST(WordList, LineDown) {
  ListFixture f(25, {{1, 1}});
  showFrom(f.list, f.slot, 0);
  // Record 1 is deleted, so the rows start 0, 2, 3. One line down drops 0 and brings 21 in at the
  // bottom.
  EXPECT_EQ(lineDown(f.list, f.slot), 1);
  EXPECT_EQ(f.shown(), range(2, 21));
  showFrom(f.list, f.slot, 24);
  // With only the last record showing there is nothing below it, so lineDown returns 0 and the
  // rows stay as they are.
  EXPECT_EQ(lineDown(f.list, f.slot), 0);
  EXPECT_EQ(f.shown(), range(24, 24, 19));
}

TEST(WordList, ShowFromSkipsToTheFirstMatchingRecord) {
  ListFixture f(5, {{1, 1}, {2, 1}});
  // A start on a deleted record moves on to the next live one, record 3. A start past the end
  // still returns 1 with no row filled, while a slot with no file returns 0.
  EXPECT_EQ(showFrom(f.list, f.slot, 1), 1);
  EXPECT_EQ(f.shown(), range(3, 4, 18));
  EXPECT_EQ(showFrom(f.list, f.slot, 9), 1);
  EXPECT_EQ(f.list.filled, 0);
  DictionarySlot closed;
  EXPECT_EQ(showFrom(f.list, closed, 0), 0);
}

TEST(WordList, ScrollRangeAndStatusLine) {
  ListFixture f(10, {{0, 1}, {4, 1}, {9, 1}});
  showFrom(f.list, f.slot, 2);
  ScrollRange r = scrollRange(f.list, f.slot);
  // The maximum is the record count less one, deleted records included, and the position is the
  // top record's index. The word count in the status line counts only the 7 live records.
  EXPECT_EQ(r.minimum, 0);
  EXPECT_EQ(r.maximum, 9);
  EXPECT_EQ(r.position, 2);
  EXPECT_EQ(statusWordCount(f.slot, kIntoHebrew), "-->HEB   7 slov");
  // The pair index counts from 0, but the title shows it counting from 1.
  EXPECT_EQ(statusTitle(f.slot, kIntoHebrew, 1), "[2] Test");

  DictionarySlot closed;
  r = scrollRange(f.list, closed);
  EXPECT_EQ(r.maximum, 0);
  EXPECT_EQ(r.position, 0);
  EXPECT_EQ(statusWordCount(closed, kFromHebrew), "HEB-->   0 slov");
  EXPECT_EQ(statusTitle(closed, kIntoHebrew, 0), "[1] --- slovník DO hebrejštiny neotevřen ---");
  EXPECT_EQ(statusTitle(closed, kFromHebrew, 2), "[3] --- slovník Z hebrejštiny neotevřen ---");
}

TEST(WordList, KeysForSwitchingDirectionAndPair) {
  ListFixture f(5);
  WordList empty;
  EXPECT_EQ(keyForOppositeDirection(empty), "");
  lookupWord(f.list, f.slot, "w02", f.ui);
  // The key for the opposite direction is the value of the first shown record, "w02" after the
  // lookup.
  EXPECT_EQ(keyForOppositeDirection(f.list), "\x40");
  // A key beyond the last record shows the end of the dictionary.
  EXPECT_EQ(keyForPairSwitch(f.slot, "zzz", f.list), "w04");
  EXPECT_EQ(keyForPairSwitch(f.slot, "w01", f.list), "w01");
  // An empty key falls back to the key of the first shown row.
  EXPECT_EQ(keyForPairSwitch(f.slot, "", f.list), "w02");
  lookupWord(f.list, f.slot, keyForPairSwitch(f.slot, "zzz", f.list), f.ui);
  EXPECT_EQ(f.list.rows[0].index, 4);
}

}  // namespace
}  // namespace selin
