/*
 * Checks the dictionary maintenance operations end to end on files written into a temporary
 * directory: removing repeated records, sorting followed by that removal, building the
 * opposite-direction dictionary, appending another file and changing the title. Each test writes
 * dictionary files with test::writeDictionary and opens them into a DictionarySlot or a
 * DictionarySlots table. It then runs one operation with a RecordingUi and checks three things:
 * the message ids, texts and captions the UI recorded, the slot's fields afterwards, and the
 * records or raw bytes read back from disk. Answers scripted on the RecordingUi decide how the
 * operations' questions are answered, and beeps are counted.
 */
#include "dictionary/maintenance.h"

#include <gtest/gtest.h>

#include "dictionary/lookup.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "support/file_builders.h"

namespace selin {
namespace {

using test::DictRecord;
using test::RecordingUi;

TEST(Maintenance, RemoveRepeatedRecordsLooksBackOneHundredLiveRecords) {
  test::TempDir dir;
  std::vector<DictRecord> recs = {
      {"a", "x"}, {"a", "x"}, {"a", "x", 'n'}, {"a", "y"}, {"a", "x", 1}};
  for (int i = 0; i < 100; ++i) recs.push_back({"f" + std::to_string(i), "x"});
  recs.push_back({"a", "x"});   // 101 live records after the first "a|x": kept
  recs.push_back({"f5", "x"});  // within reach: removed
  test::writeDictionary("d.2he", kIntoHebrew, recs);
  DictionarySlot slot;
  test::openInto(slot, "d.2he", kIntoHebrew);
  RecordingUi ui;
  auto removed = removeRepeatedRecords(slot, ui);
  ASSERT_TRUE(removed);
  // Worked count: 5 + 100 + 2 = 107 records are written. The type-1 record goes as deleted, and
  // the second "a|x" and the final "f5|x" go as repeats, which leaves 104 records with none
  // deleted, so the removal also compacts the file. The "a|x" of type 'n' stays because its type
  // differs; dumpRecords prints that type as its number, 110.
  EXPECT_EQ(*removed, 2);
  EXPECT_EQ(slot.count, 104);
  EXPECT_EQ(slot.deleted, 0);
  auto dump = test::dumpRecords(slot);
  EXPECT_EQ(std::vector<std::string>(dump.begin(), dump.begin() + 3),
            (std::vector<std::string>{"a|x|0", "a|x|110", "a|y|0"}));
  EXPECT_EQ(dump.back(), "a|x|0");
}

TEST(Maintenance, SortThenRemoveRepeatedShowsTheInformation) {
  test::TempDir dir;
  std::vector<DictRecord> recs = {{"m", "x"}};
  for (int i = 0; i < 150; ++i) recs.push_back({"f" + std::to_string(i), "x"});
  recs.push_back({"m", "x"});  // far apart in the file, neighbours after the sort
  recs.push_back({"q", "x", 1});
  test::writeDictionary("d.2he", kIntoHebrew, recs);
  DictionarySlot slot;
  test::openInto(slot, "d.2he", kIntoHebrew);
  RecordingUi ui;
  ASSERT_TRUE(sortAndRemoveRepeated(slot, ui));
  ASSERT_EQ(ui.ids(), std::vector<int>{2059});
  EXPECT_EQ(
      ui.messages[0].text,
      "Informace o slovniku: \n\n Šířka slova ve slovníku:  30 \n Počet slov ve slovníku:  151 "
      "\n Počet smazaných (opakovaných) slov:  1 \n");
  EXPECT_EQ(ui.messages[0].icon, Icon::Information);
  EXPECT_EQ(ui.messages[0].caption, "Informace");
  // 153 written records, less one repeat and one deleted record, give 151. The message counts only
  // the repeat as removed, and 30 is the width of files written without a shape.
  EXPECT_EQ(slot.count, 151);
}

// Holds a temporary directory, a full table of slots addressed by direction and pair, and one
// RecordingUi. dir is declared first, so it is built before the slots and destroyed after them.
struct PairFixture {
  test::TempDir dir;
  DictionarySlots slots;
  RecordingUi ui;
  void open(int direction, int pair, const std::string& name) {
    test::openInto(slots.at(direction, pair), name, direction);
  }
};

TEST(Maintenance, OppositeDictionarySwapsFieldsAndSortsByTheHebrewWord) {
  PairFixture f;
  // Visual order Hebrew values: reading order tav, alef, bet-alef, gimel, alef-alef.
  test::writeDictionary("slovnik.v1.2he", kIntoHebrew,
                        {{"a", "\x5A", 'n'},
                         {"b", "\x40"},
                         {"c", "\x40\x41", 1},
                         {"d", "\x40\x41"},
                         {"e", "\x42", 1},
                         {"f", "\x42"},
                         {"g", "\x40\x40"}});
  test::writeDictionary("slovnik.he2", kFromHebrew, {{"\x40", "old"}});
  f.open(0, 1, "slovnik.v1.2he");
  f.open(1, 1, "slovnik.he2");
  // The name is cut at its first dot, so "slovnik.v1.2he" gives "slovnik.he2", which is the file
  // already open in slot (1, 1).
  ASSERT_EQ(oppositeFileName("slovnik.v1.2he", kIntoHebrew), "slovnik.he2");
  ASSERT_TRUE(buildOppositeDictionary(f.slots, kIntoHebrew, 1, f.ui));
  ASSERT_EQ(f.ui.ids(), std::vector<int>{2050});
  EXPECT_EQ(f.ui.messages[0].caption, "Vytvoření opačného slovníku");
  EXPECT_NE(f.ui.messages[0].text.find(" slovnik.he2 "), std::string::npos);
  // The opposite slot was reloaded with the new file.
  DictionarySlot& target = f.slots.at(1, 1);
  ASSERT_TRUE(target.usable());
  // Seven source records less the two of type 1 give 5. Key and value trade places, the 'n' type
  // travels with its record, and the single old record of slovnik.he2 is gone.
  EXPECT_EQ(target.count, 5);
  EXPECT_EQ(target.deleted, 0);
  EXPECT_EQ(target.title, "Test");
  EXPECT_EQ(target.date, todayDate());
  EXPECT_EQ(target.fileOrder, StandardLatinOrder);
  EXPECT_EQ(test::dumpRecords(target),
            (std::vector<std::string>{"\x40|b|0", "\x40\x40|g|0", "\x40\x41|d|0", "\x42|f|0",
                                      "\x5A|a|110"}));
  // Bytes 5 and 56 of the rewritten header hold 1, the same values createDictionaryFile writes in
  // the new-file header test.
  std::string bytes = test::readFile("slovnik.he2");
  EXPECT_EQ(bytes[5], 1);
  EXPECT_EQ(bytes[56], 1);

  // Back again: the into-Hebrew file is sorted with the stored Latin order.
  f.ui.clear();
  // Building from the Hebrew side names the result "slovnik.2he", not "slovnik.v1.2he", so a
  // separate slot opens it. "a" comes first because the Latin order stored in the file is used.
  ASSERT_TRUE(buildOppositeDictionary(f.slots, kFromHebrew, 1, f.ui));
  DictionarySlot again;
  test::openInto(again, "slovnik.2he", kIntoHebrew);
  EXPECT_EQ(again.count, 5);
  EXPECT_EQ(readWordRecord(again, 0)->key, "a");
}

TEST(Maintenance, OppositeDictionaryRefusals) {
  PairFixture f;
  test::writeDictionary("odd.he2", kIntoHebrew, {{"a", "\x40"}});  // into Hebrew, named .he2
  test::writeDictionary("w.2he", kIntoHebrew, {{"a", "\x40"}});
  f.open(0, 0, "odd.he2");
  f.open(0, 1, "w.2he");
  const std::string odd = test::readFile("odd.he2");
  // odd.he2 is an into-Hebrew file whose opposite name is its own name, and it is open in slot (0,
  // 0). So after message 2050 the build stops with 2019, and the file keeps its bytes.
  EXPECT_FALSE(buildOppositeDictionary(f.slots, kIntoHebrew, 0, f.ui));
  EXPECT_EQ(f.ui.ids(), (std::vector<int>{2050, 2019}));
  EXPECT_EQ(test::readFile("odd.he2"), odd);

  f.ui.clear();
  // Cancel on the scripted question ends the build with a beep, and w.he2 is never written.
  f.ui.script({Answer::Cancel});
  EXPECT_FALSE(buildOppositeDictionary(f.slots, kIntoHebrew, 1, f.ui));
  EXPECT_EQ(f.ui.beeps, 1);
  EXPECT_FALSE(test::exists("w.he2"));
  EXPECT_FALSE(buildOppositeDictionary(f.slots, kIntoHebrew, 2, f.ui));  // empty slot
  EXPECT_EQ(f.ui.beeps, 2);
}

TEST(Maintenance, AppendChoosesFilesAndCutsOrWidensFields) {
  // Runs once keeping the open file's width of 30 and once taking the appended file's width of 40.
  for (bool larger : {false, true}) {
    PairFixture f;
    test::writeDictionary("cur.2he", kIntoHebrew, {{"b", "\x41"}, {"x", "\x40", 1}, {"d", "\x43"}});
    std::string longKey = "c" + std::string(35, 'k');
    test::writeDictionary("add.2he", kIntoHebrew,
                          {{longKey, "\x42"}, {"b", "\x41"}, {"y", "\x40", 1}},
                          test::sameWidths(40));
    test::writeDictionary("from.he2", kFromHebrew, {});
    f.open(0, 0, "cur.2he");
    DictionarySlot& slot = f.slots.at(0, 0);
    ASSERT_TRUE(confirmAppend(slot, f.ui));
    EXPECT_EQ(f.ui.messages[0].caption, "Připojení souboru ke slovníku");

    AppendChoice choice;
    f.ui.clear();
    // An AppendChoice with no file chosen yet is refused with a beep.
    EXPECT_FALSE(appendDictionary(slot, choice, larger, true, f.ui));  // nothing chosen yet
    EXPECT_EQ(f.ui.beeps, 1);
    // Only the base name counts. "/x/CUR.2he" matches the open cur.2he despite the different case
    // and gives 2055. The from-Hebrew file gives 2027 and a missing file gives 2017. add.2he is
    // accepted with the width warning 2057, although /x does not exist.
    EXPECT_FALSE(chooseAppendFile(choice, f.slots, 0, 0, "/x/CUR.2he", f.ui));
    EXPECT_FALSE(chooseAppendFile(choice, f.slots, 0, 0, "/x/from.he2", f.ui));
    EXPECT_FALSE(chooseAppendFile(choice, f.slots, 0, 0, "/x/none.2he", f.ui));
    EXPECT_TRUE(chooseAppendFile(choice, f.slots, 0, 0, "/x/add.2he", f.ui));
    EXPECT_EQ(f.ui.ids(), (std::vector<int>{2055, 2027, 2017, 2057}));
    EXPECT_EQ(f.ui.messages[3].text,
              "Spojované soubory mají rozdílné šířky záznamů\n\nŠířka slova otevřeného slovníku: "
              "30\nŠířka slova připojovaného souboru: 40\n");
    EXPECT_EQ(choice.name, "add.2he");

    f.ui.clear();
    ASSERT_TRUE(appendDictionary(slot, choice, larger, true, f.ui));
    ASSERT_EQ(f.ui.ids(), std::vector<int>{2059});
    const int w = larger ? 40 : 30;
    EXPECT_NE(f.ui.messages[0].text.find("slovníku:  " + std::to_string(w) + " "),
              std::string::npos);
    EXPECT_EQ(slot.latinWidth, w);
    EXPECT_EQ(slot.hebrewWidth, w);
    // Both files hold a deleted record and share "b", so 3 records remain: the repeat is removed
    // and deleted records are dropped. At width 30 the 36-character key is cut; at width 40 it
    // fits whole.
    EXPECT_EQ(slot.count, 3);
    EXPECT_EQ(test::dumpRecords(slot),
              (std::vector<std::string>{"b|\x41|0", longKey.substr(0, size_t(w)) + "|\x42|0",
                                        "d|\x43|0"}));
    // A 1024-byte header plus three records, each of key width, Hebrew width and one type byte:
    // 1024 + 3 × 61 = 1207 at width 30, and 1024 + 3 × 81 = 1267 at width 40.
    EXPECT_EQ(test::readFile("cur.2he").size(), 1024u + 3 * size_t(2 * w + 1));
    EXPECT_FALSE(test::hasTemporaryFiles());
  }
}

TEST(Maintenance, AppendKeepingRepeatedRecords) {
  PairFixture f;
  test::writeDictionary("cur.2he", kIntoHebrew, {{"b", "\x41"}});
  test::writeDictionary("add.2he", kIntoHebrew, {{"b", "\x41"}, {"a", "\x40"}});
  f.open(0, 0, "cur.2he");
  AppendChoice choice;
  ASSERT_TRUE(chooseAppendFile(choice, f.slots, 0, 0, "add.2he", f.ui));
  // With the last argument false, repeated records are kept: both copies of "b" stay and the
  // report counts 0 removed. The result is still sorted, so "a" comes first.
  ASSERT_TRUE(appendDictionary(f.slots.at(0, 0), choice, false, false, f.ui));
  EXPECT_EQ(test::dumpRecords(f.slots.at(0, 0)),
            (std::vector<std::string>{"a|\x40|0", "b|\x41|0", "b|\x41|0"}));
  EXPECT_NE(f.ui.messages.back().text.find("slov:  0 "), std::string::npos);
}

TEST(Maintenance, TitleIsCutAndPaddedWithBlanks) {
  test::TempDir dir;
  test::writeDictionary("d.2he", kIntoHebrew, {{"a", "\x40"}});
  DictionarySlot slot;
  test::openInto(slot, "d.2he", kIntoHebrew);
  RecordingUi ui;
  const std::string fifty(50, 't');
  // The title field is 40 bytes from offset 14, holding at most 39 title bytes and a NUL.
  ASSERT_TRUE(changeDictionaryTitle(slot, fifty, ui));
  EXPECT_EQ(slot.title, fifty.substr(0, 39));
  EXPECT_EQ(test::readFile("d.2he").substr(14, 40), fifty.substr(0, 39) + '\0');
  ASSERT_TRUE(changeDictionaryTitle(slot, "Nový", ui));
  EXPECT_EQ(slot.title, "Nový");
  // A shorter title is followed by a NUL and then blanks: the five bytes of "Nový" plus the NUL
  // leave 34 blanks.
  EXPECT_EQ(test::readFile("d.2he").substr(14, 40),
            std::string("Nový") + '\0' + std::string(40 - 6, ' '));
  EXPECT_EQ(test::dumpRecords(slot), std::vector<std::string>{"a|\x40|0"});
}

}  // namespace
}  // namespace selin
