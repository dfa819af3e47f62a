#include "export/handheld.h"

#include <gtest/gtest.h>

#include "platform/bytes.h"
#include "support/file_builders.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "support/truncation.h"

namespace selin {
namespace {

using test::readFile;
using test::writeFile;

// A .tab text: a comment, section 1 (two entries and the all-zero line), then `lines` lines of
// section 2. Line 0 is a digraph with a code, line 1 a code above 255.
std::string tabText(int lines, const std::string& tail = "") {
  std::string t = "# order\n65,0,1\n97,0,0\n\n0,0,0  # end of section 1\n";
  for (int i = 0; i < lines; ++i) {
    if (i == 0)
      t += "67,104,2,300\n";
    else if (i == 1)
      t += "64,0,1,1488  # alef\n";
    else
      t += std::to_string(64 + i) + ",0,0," + std::to_string(i) + "\n";
  }
  return t + tail;
}

TEST(HandheldTable, SectionTwoIsReadAfterTheEndOfSectionOne) {
  std::vector<HandheldCharEntry> e = parseHandheldSection(tabText(3));
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0], (HandheldCharEntry{67, 104, 2, 300 % 256, 1}));
  EXPECT_EQ(e[1], (HandheldCharEntry{64, 0, 1, 0xD0, 0x05}));
  EXPECT_EQ(e[2], (HandheldCharEntry{66, 0, 0, 2, 0}));

  std::string fullSectionOne;
  for (int i = 0; i < kSortEntryCount; ++i)
    fullSectionOne += std::to_string(1 + i % 200) + ",0,1\n";
  struct Case {
    std::string text;
    size_t entries;
  };
  const Case cases[] = {
      {"65,0,1\n97,0,0\n", 0},  // section 1 never ends
      {"", 0},
      {tabText(2, "0,0,0,5\n70,0,0,1\n"), 3},        // the all-zero line is kept and ends it
      {tabText(2, "bad line\n1,2\n\n71,0,0,7"), 3},  // malformed lines are skipped
      {tabText(200), 128},                           // at most 128 entries
      // Section 1 ends where the collation ends it: at "0,0,x" or after 256 entries.
      {"65,0,1\n0,0,7\n70,0,0,1\n", 1},
      {fullSectionOne + "70,0,0,1\n71,0,0,2\n", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(parseHandheldSection(c.text).size(), c.entries) << c.text;
}

// Every damaged copy of a .tab file loads as a table both readers agree on, or is refused with
// the format message.
TEST(HandheldTable, EveryTruncationAndFlippedByte) {
  test::TempDir dir;
  const int cases =
      test::forEachTruncation(tabText(22), [](const std::string& bytes, const std::string& what) {
        writeFile("t.tab", bytes);
        test::RecordingUi ui;
        HandheldCharTable table;
        if (!loadHandheldTable(ui, "t.tab", table))
          EXPECT_EQ(ui.ids(), std::vector<int>{2029}) << what;
        else
          EXPECT_GE(table.entries.size(), kMinHandheldEntries) << what;
        test::expectCleanMessages(ui, what);
        size_t sectionTwo = 0;
        const SortTable order = parseSortTableText(bytes, &sectionTwo);
        EXPECT_LE(order.size(), kSortEntryCount) << what;
        EXPECT_EQ(parseHandheldSection(bytes).size(),
                  parseHandheldSection("0,0,0\n" + bytes.substr(sectionTwo)).size())
            << what;
      });
  std::printf("damaged-file cases: .tab %d\n", cases);
}

TEST(HandheldTable, LoadingNeedsTwentyEntries) {
  test::TempDir dir;
  writeFile("ok.tab", tabText(20));
  writeFile("short.tab", tabText(19));
  test::RecordingUi ui;
  HandheldCharTable table;
  EXPECT_TRUE(loadHandheldTable(ui, "ok.tab", table));
  EXPECT_TRUE(table.loaded);
  EXPECT_EQ(table.entries.size(), 20u);
  EXPECT_TRUE(ui.messages.empty());

  // A file that cannot be read leaves a loaded table as it was.
  EXPECT_TRUE(loadHandheldTable(ui, "missing.tab", table));
  ASSERT_EQ(ui.ids(), std::vector<int>{2080});
  EXPECT_EQ(ui.messages[0].text, "Soubor missing.tab nelze otevřít!");

  ui.clear();
  EXPECT_FALSE(loadHandheldTable(ui, "short.tab", table));
  EXPECT_FALSE(table.loaded);
  ASSERT_EQ(ui.ids(), std::vector<int>{2029});
  EXPECT_EQ(ui.messages[0].text, "Soubor short.tab má nesprávný formát!");
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);

  // The "..." button: cancelled, refused, accepted.
  ui.clear();
  ui.scriptFile(std::nullopt);
  ui.scriptFile(dir.file("short.tab"));
  ui.scriptFile(dir.file("ok.tab"));
  EXPECT_EQ(chooseHandheldTable(ui, table), "");
  EXPECT_EQ(chooseHandheldTable(ui, table), "");
  EXPECT_EQ(chooseHandheldTable(ui, table), "ok.tab");
  EXPECT_TRUE(table.loaded);
  ASSERT_FALSE(ui.fileChoices.empty());
  EXPECT_EQ(ui.fileChoices[0].filters[0].name, "Tabulky řazení (*.TAB)");
  EXPECT_EQ(ui.fileChoices[0].filters[0].pattern, "*.tab");
}

TEST(HandheldTable, CodeMap) {
  struct Case {
    std::string source;
    std::string expected;
  };
  const Case cases[] = {
      {"\xA1\xA5\xAB", ""},                      // vowels are dropped
      {"\x5B\x5C\x79\x7A", "\x59\x59\x59\x59"},  // shin and sin forms
      {"\x5D", "\x45"},                          // holam vav
      {"\x5E\x5F\x60", "\x4A\x4A\x4A"},          // kaf variants: final kaf
      {"\x61\x62", "\x61\x62"},
      {"\x63\x6C", "\x40\x49"},  // - 0x23
      {"\x6D\x6E", "\x4B\x4C"},  // - 0x22
      {"\x6F", "\x4E"},
      {"\x70\x72", "\x50\x52"},  // - 0x20
      {"\x73", "\x54"},
      {"\x74\x78", "\x56\x5A"},                          // - 0x1E
      {"\x4A\x4D\x4F\x53\x55", "\x4A\x4D\x4F\x53\x55"},  // final forms stay
      {"@ A-1\x80\xAC\xFF", "@ A-1\x80\xAC\xFF"},        // everything else is copied
  };
  for (const Case& c : cases) EXPECT_EQ(handheldCodeMap(c.source), c.expected) << c.source;
}

TEST(HandheldTable, CharacterTableRecords) {
  HandheldCharTable table;
  table.entries = {{67, 104, 2, 44, 1}, {64, 0, 1, 0xD0, 0x05}};
  std::string t = buildMddCharTable(table);
  ASSERT_EQ(t.size(), 768u);
  // A digraph is written with a zero code; unused records are zero.
  EXPECT_EQ(t.substr(0, 12), std::string("\x43\x68\x00\x00\x02\x00\x40\x00\xD0\x05\x01\x00", 12));
  EXPECT_EQ(t.substr(12), std::string(756, '\0'));
}

// A from-Hebrew dictionary: a word with a vowel, a vowels-only headword, a deleted record and
// a word of letter variants; its stored Latin order ranks v before a and n before h.
SortTable customOrder() {
  SortTable t{};
  const char* letters = "vAanhodj";
  for (int k = 0; letters[k]; ++k) t.entries[size_t(2 * k)] = uint8_t(letters[k]);
  t.ties[1] = 1;  // A = a
  return t;
}

std::string handheldDictionary() {
  return test::dictionaryBytes(kFromHebrew,
                               {{"\x41\xA1\x40", "voda", 0},
                                {"\xA1\xA5", "Ano", 'x'},
                                {"\x42", "zzz", 1},
                                {"\x5B\x5E\x63", "ahoj", 0}},
                               test::narrowShape(std::string("Test\0junk", 9), customOrder()));
}

HandheldCharTable loadedTable() {
  HandheldCharTable table;
  table.entries = parseHandheldSection(tabText(20));
  table.loaded = true;
  return table;
}

std::string le32(uint32_t v) {
  std::string s;
  appendLe32(s, v);
  return s;
}

TEST(HandheldExport, FileByteForByte) {
  test::TempDir dir;
  writeFile("he.he2", handheldDictionary());
  test::RecordingUi ui;
  DictionarySlot slot;
  ASSERT_TRUE(test::openDictionaryFixture(slot, "he.he2", kFromHebrew, ui));
  const HandheldCharTable table = loadedTable();

  MddExportRequest r;
  r.fileName = "m.mdd";
  r.keepVowels = false;
  int sorted = 0;
  std::vector<int> progress;
  ASSERT_EQ(exportHandheld(
                ui, r, table, slot, [&] { ++sorted; }, [&](int p) { progress.push_back(p); }),
            ExportOutcome::Done);
  EXPECT_EQ(sorted, 1);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(progress.front(), 25);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  std::string header = std::string("mdd\x01\x00", 5) + "Test" + std::string(35, ' ') + '\0' +
                       le32(3) + le32(857) + le32(865) + std::string(7, '\0');
  std::string entries = std::string("\x00\x09\x02\x41\x40voda", 9) +  // vowel dropped
                        std::string(
                            "\x00\x06\x00"
                            "Ano",
                            6) +  // vowels only: h = 0
                        std::string(
                            "\x00\x0A\x03\x59\x4A\x40"
                            "ahoj",
                            10);
  // Sorted by translation under the stored order: voda, Ano, ahoj.
  std::string index = le32(832) + le32(841) + le32(847);
  const std::string file = readFile("m.mdd");
  EXPECT_EQ(file, header + buildMddCharTable(table) + entries + index);
  EXPECT_EQ(file.size(), 857u + 4 * 3);
  EXPECT_FALSE(test::hasTemporaryFiles());

  // Keeping the vowels copies the headwords unchanged.
  r = MddExportRequest{"v.mdd", true};
  ASSERT_EQ(exportHandheld(ui, r, table, slot, {}, {}), ExportOutcome::Done);
  const std::string kept = readFile("v.mdd");
  EXPECT_EQ(kept.substr(832, 10), std::string("\x00\x0A\x03\x41\xA1\x40voda", 10));
  EXPECT_EQ(kept.substr(842, 8), std::string("\x00\x08\x02\xA1\xA5"
                                             "Ano",
                                             8));
}

TEST(HandheldExport, EmptyDictionaryHasAnEmptyIndex) {
  test::TempDir dir;
  writeFile("he.he2",
            test::dictionaryBytes(kFromHebrew, {{"\x42", "x", 1}}, test::narrowShape("E")));
  test::RecordingUi ui;
  DictionarySlot slot;
  ASSERT_TRUE(test::openDictionaryFixture(slot, "he.he2", kFromHebrew, ui));
  ASSERT_EQ(exportHandheld(ui, {"e.mdd", true}, loadedTable(), slot, {}, {}), ExportOutcome::Done);
  const std::string file = readFile("e.mdd");
  ASSERT_EQ(file.size(), 832u);
  EXPECT_EQ(file.substr(45, 12), le32(0) + le32(832) + le32(828));
}

TEST(HandheldExport, RefusalsLeaveTheTargetAlone) {
  test::TempDir dir;
  writeFile("he.he2", handheldDictionary());
  test::RecordingUi ui;
  DictionarySlot slot;
  ASSERT_TRUE(test::openDictionaryFixture(slot, "he.he2", kFromHebrew, ui));
  const HandheldCharTable table = loadedTable();
  writeFile("m.mdd", "old");

  // No table, or no name: a beep and nothing else.
  EXPECT_EQ(exportHandheld(ui, {"m.mdd", true}, HandheldCharTable{}, slot, {}, {}),
            ExportOutcome::StayInDialog);
  EXPECT_EQ(exportHandheld(ui, {"", true}, table, slot, {}, {}), ExportOutcome::StayInDialog);
  EXPECT_EQ(ui.beeps, 2);
  EXPECT_TRUE(ui.messages.empty());

  // "No" to the overwrite question; then the index does not fit.
  ui.script({Answer::No, Answer::Yes});
  EXPECT_EQ(exportHandheld(ui, {"m.mdd", true}, table, slot, {}, {}), ExportOutcome::StayInDialog);
  MddExportRequest small{"m.mdd", true, 135168 + 4 * 132 - 1};
  EXPECT_EQ(exportHandheld(ui, small, table, slot, {}, {}), ExportOutcome::StayInDialog);
  ASSERT_EQ(ui.ids(), (std::vector<int>{2015, 2015, 2093}));
  EXPECT_EQ(ui.messages[2].caption, "Systémová chyba");
  EXPECT_EQ(ui.messages[2].icon, Icon::Warning);
  EXPECT_EQ(readFile("m.mdd"), "old");

  // Every failing write: 2080, the old file kept, no temporary file left.
  for (int n = 1;; ++n) {
    ui.clear();
    ui.script({Answer::Yes});
    FailingFileSystem faults;
    faults.failChange(n);
    ExportOutcome out = exportHandheld(ui, {"m.mdd", true}, table, slot, {}, {});
    faults.off();
    EXPECT_FALSE(test::hasTemporaryFiles()) << n;
    if (out == ExportOutcome::Done) break;
    EXPECT_EQ(readFile("m.mdd"), "old") << n;
    EXPECT_EQ(ui.ids(), (std::vector<int>{2015, 2080})) << n;
    ASSERT_LT(n, 20);
  }
  EXPECT_EQ(readFile("m.mdd").size(), 860u + 12);  // vowels kept
}

}  // namespace
}  // namespace selin
