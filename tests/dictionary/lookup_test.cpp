#include "dictionary/lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/bytes.h"
#include "text/collation.h"
#include "support/file_builders.h"

namespace selin {
namespace {

using test::DictRecord;
using test::RecordingUi;

std::vector<std::string> keys(const WordList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.filled; ++i) out.push_back(list.rows[size_t(i)].key);
  return out;
}

TEST(Lookup, IntoHebrew) {
  test::TempDir dir;
  // Sorted: the digraph ch comes after h, so chata follows dum; Č follows every c.
  test::writeDictionary("d.2he", kIntoHebrew,
                        {{"---", "\x40"},  // only ignored characters: before A
                         {"auto", "\x41"},
                         {"Cesta", "\x42"},
                         {"cesta", "\x43", 1},
                         {"cesta", "\x44"},
                         {"\xC8"
                          "ech",
                          "\x47"},
                         {"dum", "\x46"},
                         {"chata", "\x45"}});
  DictionarySlot slot;
  test::openInto(slot, "d.2he", kIntoHebrew);
  RecordingUi ui;
  struct Case {
    const char* typed;
    std::vector<std::string> expected;
  } cases[] = {
      {"",
       {"auto", "Cesta", "cesta",
        "\xC8"
        "ech",
        "dum", "chata"}},
      {"   ",
       {"auto", "Cesta", "cesta",
        "\xC8"
        "ech",
        "dum", "chata"}},
      {"CESTA",
       {"Cesta", "cesta",
        "\xC8"
        "ech",
        "dum", "chata"}},
      {"ces-ta",
       {"Cesta", "cesta",
        "\xC8"
        "ech",
        "dum", "chata"}},
      {"cz",
       {"\xC8"
        "ech",
        "dum", "chata"}},
      {"i", {}},
      {"zzz", {}},
  };
  for (const Case& c : cases) {
    WordList list;
    EXPECT_EQ(lookupWord(list, slot, c.typed, ui), 1);
    EXPECT_EQ(keys(list), c.expected) << c.typed;
  }
  // The rows keep the record index; the deleted "cesta" (record 3) is skipped.
  WordList list;
  lookupWord(list, slot, "cesta", ui);
  EXPECT_EQ(list.rows[0].index, 2);
  EXPECT_EQ(list.rows[1].index, 4);
  EXPECT_EQ(list.rows[1].value, "\x44");
  EXPECT_EQ(list.rows[list.filled].key, "");
  EXPECT_EQ(ui.beeps, 0);
}

TEST(Lookup, FromHebrewComparesInReadingOrder) {
  test::TempDir dir;
  // Visual order: the first letter is the last byte. Reading order: alef-mem, bet-alef,
  // mem-lamed (ordinary mem), mem-tav.
  test::writeDictionary(
      "d.he2", kFromHebrew,
      {{"\x4E\x40", "am"}, {"\x40\x41", "ba"}, {"\x4C\x4E", "ml"}, {"\x5A\x4E", "mt"}});
  DictionarySlot slot;
  test::openInto(slot, "d.he2", kFromHebrew);
  RecordingUi ui;
  struct Case {
    std::string typed;  // visual order
    std::string firstValue;
  } cases[] = {
      {"", "am"},                                  // empty key becomes alef
      {"\x4D", "ml"},                              // final mem finds the ordinary mem
      {"\x5A\x4D", "mt"},                          // mem-tav typed with a final mem
      {"\x41", "ba"},     {"\x4C\xA1\x4E", "ml"},  // vowels are ignored
  };
  for (const Case& c : cases) {
    WordList list;
    lookupWord(list, slot, c.typed, ui);
    ASSERT_GT(list.filled, 0);
    EXPECT_EQ(list.rows[0].value, c.firstValue) << testing::PrintToString(c.typed);
  }
}

TEST(Lookup, TypeFilterSkipsOtherTypesAndStillFillsTwentyRows) {
  test::TempDir dir;
  std::vector<DictRecord> recs;
  for (int i = 0; i < 90; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "a%03d", i);
    recs.push_back({key, "\x40", uint8_t(i % 3 == 0 ? 'n' : i % 3 == 1 ? 'v' : 1)});
  }
  test::writeDictionary("d.2he", kIntoHebrew, recs);
  DictionarySlot slot;
  test::openInto(slot, "d.2he", kIntoHebrew);
  RecordingUi ui;
  WordList list;
  std::string field = "n";
  list.typeFilter = readTypeFilter(field);
  lookupWord(list, slot, "a001", ui);
  ASSERT_EQ(list.filled, 20);
  EXPECT_EQ(list.rows[0].key, "a003");
  EXPECT_EQ(list.rows[19].key, "a060");
  for (const auto& row : list.rows) EXPECT_EQ(row.type, 'n');
  field = " x";
  EXPECT_EQ(readTypeFilter(field), 0);
  EXPECT_EQ(field, "");
}

TEST(Lookup, UnusableSlotBeeps) {
  DictionarySlot slot;
  RecordingUi ui;
  WordList list;
  EXPECT_EQ(lookupWord(list, slot, "a", ui), 0);
  EXPECT_EQ(ui.beeps, 1);
}

TEST(Sort, DropsDeletedRecordsAndSortsByKey) {
  test::TempDir dir;
  std::vector<DictRecord> recs = {{"voda", "1"}, {"auto", "2", 1}, {"chata", "3"}, {"cesta", "4"},
                                  {"Auto", "5"}, {"zed", "6", 1},  {"b", "7"},     {"x", "8", 1},
                                  {"auto", "9"}, {"dum", "10"}};
  test::writeDictionary("d.2he", kIntoHebrew, recs);
  // A trailing partial record is dropped too.
  test::writeFile("d.2he", test::readFile("d.2he") + "abc");
  DictionarySlot slot;
  test::openInto(slot, "d.2he", kIntoHebrew);
  RecordingUi ui;
  ASSERT_TRUE(sortDictionaryFile(slot, ui));
  EXPECT_TRUE(ui.ids().empty());
  EXPECT_TRUE(slot.usable());
  EXPECT_EQ(slot.count, 7);
  EXPECT_EQ(slot.deleted, 0);
  // Equal keys keep their file order.
  EXPECT_EQ(test::dumpRecords(slot),
            (std::vector<std::string>{"Auto|5|0", "auto|9|0", "b|7|0", "cesta|4|0", "dum|10|0",
                                      "chata|3|0", "voda|1|0"}));
  std::string bytes = test::readFile("d.2he");
  EXPECT_EQ(bytes.size(), 1024u + 7 * 61);
  EXPECT_EQ(loadLe32(reinterpret_cast<const uint8_t*>(bytes.data()) + 57), 7u);
  EXPECT_EQ(loadLe32(reinterpret_cast<const uint8_t*>(bytes.data()) + 61), 0u);
  EXPECT_FALSE(test::hasTemporaryFiles());
}

// A dictionary large enough to be read, keyed and sorted on two threads, with deleted records
// in both halves: the same records as a stable sort of the live ones by their sort keys.
TEST(Sort, LargeFileOnTwoThreadsEqualsAStableSortBySortKeys) {
  test::TempDir dir;
  std::mt19937 rng(5);
  // Few letters, so that keys share long beginnings; "ch" and the accented letters (code page
  // 1250) sort apart from their bytes.
  const char* pieces[] = {"a", "c", "h", "ch", "\xE8", "e", "\xEC", "z"};
  std::vector<DictRecord> recs;
  for (int i = 0; i < 60000; ++i) {
    std::string key;
    for (size_t len = 1 + rng() % 12; key.size() < len;) key += pieces[rng() % 8];
    recs.push_back({key.substr(0, 30), std::to_string(i), uint8_t(rng() % 20 == 0)});
  }
  test::writeDictionary("d.2he", kIntoHebrew, recs);
  DictionarySlot slot;
  test::openInto(slot, "d.2he", kIntoHebrew);
  RecordingUi ui;
  ASSERT_TRUE(sortDictionaryFile(slot, ui));
  EXPECT_TRUE(ui.ids().empty());

  const CompiledSortTable table = compileSortTable(slot.order());
  std::vector<std::pair<std::string, std::string>> expected;
  for (const DictRecord& r : recs)
    if (r.type == 0) expected.emplace_back(sortKey(r.key, table), r.key + "|" + r.value + "|0");
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  for (const auto& e : expected) lines.push_back(e.second);
  EXPECT_TRUE(test::dumpRecords(slot) == lines);
  EXPECT_EQ(slot.count, int(lines.size()));
}

TEST(Sort, FromHebrewSortsReversedKeysWithTheHebrewOrder) {
  test::TempDir dir;
  test::writeDictionary("d.he2", kFromHebrew,
                        {{"\x40\x4E", "ma"}, {"\x4E\x40", "am"}, {"\x41\x40", "ab"}, {"1", "one"}});
  DictionarySlot slot;
  test::openInto(slot, "d.he2", kFromHebrew);
  RecordingUi ui;
  ASSERT_TRUE(sortDictionaryFile(slot, ui));
  std::vector<std::string> values;
  for (int i = 0; i < slot.count; ++i) values.push_back(readWordRecord(slot, i)->value);
  EXPECT_EQ(values, (std::vector<std::string>{"one", "ab", "am", "ma"}));
}

TEST(Sort, FailuresLeaveTheFileAsItWas) {
  test::TempDir dir;
  test::writeDictionary("d.2he", kIntoHebrew, {{"b", "1"}, {"a", "2", 1}, {"c", "3"}, {"a", "4"}});
  const std::string before = test::readFile("d.2he");
  DictionarySlot slot;
  test::openInto(slot, "d.2he", kIntoHebrew);
  RecordingUi ui;

  // The temporary file cannot be created.
  FailingFileSystem faults;
  faults.failChange(1);
  EXPECT_FALSE(sortDictionaryFile(slot, ui));
  faults.off();
  EXPECT_EQ(ui.ids(), std::vector<int>{2045});
  EXPECT_EQ(ui.messages[0].caption, "Chyba");
  EXPECT_EQ(test::readFile("d.2he"), before);
  EXPECT_TRUE(slot.usable());

  // Not enough memory: beep and 2047, the file is compacted but not sorted.
  ui.clear();
  EXPECT_FALSE(sortDictionaryFile(slot, ui, /*memoryLimit=*/10));
  EXPECT_EQ(ui.ids(), std::vector<int>{2047});
  EXPECT_TRUE(ui.messages[0].beepFirst);
  EXPECT_EQ(test::dumpRecords(slot), (std::vector<std::string>{"b|1|0", "c|3|0", "a|4|0"}));
  EXPECT_EQ(slot.deleted, 0);

  // Read-only: only the beep.
  DictionarySlot ro;
  ro.open = 1;
  ro.fileName = "d.2he";
  openDictionarySlot(ro, OpenMode::ReadOnly, ui, "Arial");
  ui.clear();
  const std::string compacted = test::readFile("d.2he");
  EXPECT_FALSE(sortDictionaryFile(ro, ui));
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(test::readFile("d.2he"), compacted);
}

// A table of 256 single bytes, each a rank of its own: more ranks than one key byte holds.
SortTable everyByteOrder() {
  SortTable t{};
  for (int k = 0; k < kSortEntryCount; ++k) t.entries[size_t(2 * k)] = uint8_t(k == 0 ? 255 : k);
  return t;
}

// The fast sort must give exactly the order of a stable sort with the record comparison: keys
// of one and of several eight-byte blocks, narrow and wide sort keys, many equal keys and long
// shared beginnings, and blocks large enough to be sorted on two threads.
TEST(Sort, SortKeysGiveCollatesOrderOnRandomRecords) {
  const SortTable everyByte = everyByteOrder();
  struct Case {
    int direction;
    const SortTable* order;
    const char* alphabet;  // empty: any byte but 0
    int width, count, maxLength;
  };
  const Case cases[] = {
      {kIntoHebrew, &StandardLatinOrder, "aAbcChH- \xC1\xE1z9", 6, 3000, 8},
      {kFromHebrew, &HebrewOrder,
       "\x40\x4D\x4E\x59\x5B\x7A\xA1\x20"
       "1",
       6, 3000, 8},
      {kIntoHebrew, &StandardLatinOrder, "aAbcChH- \xC1\xE1z9", 6, 60000, 8},
      {kFromHebrew, &HebrewOrder,
       "\x40\x4D\x4E\x59\x5B\x7A\xA1\x20"
       "1",
       6, 60000, 8},
      {kIntoHebrew, &StandardLatinOrder, "aAh c", 30, 60000, 30},
      {kFromHebrew, &HebrewOrder, "\x40\x4E\xA1", 30, 5000, 30},
      {kIntoHebrew, &everyByte, "", 20, 60000, 20},
      {kIntoHebrew, &everyByte, "\x01\x02", 20, 3000, 20},
  };
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    const size_t letters = std::strlen(c.alphabet);
    const int r = 2 * c.width + 1;
    std::vector<uint8_t> data;
    for (int i = 0; i < c.count; ++i) {
      // Long keys mostly repeat a few beginnings, so that they differ late.
      std::string key(rng() % size_t(c.maxLength + 1), ' ');
      const uint32_t beginning = rng() % 4;
      for (size_t k = 0; k < key.size(); ++k)
        key[k] = letters == 0               ? char(1 + rng() % 255)
                 : k < 12 && beginning != 0 ? c.alphabet[(k * beginning) % letters]
                                            : c.alphabet[rng() % letters];
      std::vector<uint8_t> rec(static_cast<size_t>(r));
      encodeRecord(rec.data(), key, std::to_string(i), 0, c.width, c.width);
      data.insert(data.end(), rec.begin(), rec.end());
    }
    std::vector<std::vector<uint8_t>> reference;
    for (size_t i = 0; i < data.size(); i += size_t(r))
      reference.emplace_back(data.begin() + ptrdiff_t(i), data.begin() + ptrdiff_t(i) + r);
    std::stable_sort(reference.begin(), reference.end(), [&](const auto& a, const auto& b) {
      return compareRecords(a.data(), b.data(), c.width, c.direction, *c.order) < 0;
    });
    sortRecordBlock(data, r, c.width, c.direction, *c.order);
    for (size_t i = 0; i < reference.size(); ++i)
      ASSERT_TRUE(
          std::equal(reference[i].begin(), reference[i].end(), data.begin() + ptrdiff_t(i) * r))
          << "case " << (&c - cases) << " record " << i;
  }
}

}  // namespace
}  // namespace selin
