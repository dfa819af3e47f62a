/*
 * Tests adding, changing and deleting dictionary words against real dictionary files in a
 * temporary folder. EditFixture writes a dictionary from given records and opens it into a slot.
 * Each test then calls addWord, changeWord or deleteWord with a RecordingUi that takes scripted
 * answers and records messages and beeps. Results are checked through the slot's counts, the keys
 * read back, the list rows, and the file's size and inode. The file is also opened again, so its
 * header must agree with the slot.
 */
#include "dictionary/editing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dictionary/lookup.h"
#include "support/file_builders.h"

namespace selin {
namespace {

using test::DictRecord;
using test::RecordingUi;

// Gives the file's inode number, so a test can tell a file replaced by a new one from one written
// in place. If stat fails, the zero-initialised struct gives 0.
ino_t inode(const char* name) {
  struct stat st {};
  ::stat(name, &st);
  return st.st_ino;
}

// dir is the first member, so it is built before the constructor body writes the dictionary and
// destroyed after the slot.
struct EditFixture {
  test::TempDir dir;
  DictionarySlot slot;
  WordList list;
  RecordingUi ui;
  EditFixture(int direction, const std::vector<DictRecord>& recs, int width = 30) {
    // The file name follows the direction, and the tests below rely on "d.2he" for kIntoHebrew.
    name = direction == kIntoHebrew ? "d.2he" : "d.he2";
    test::writeDictionary(name, direction, recs, test::sameWidths(width));
    test::openInto(slot, name, direction);
  }
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    // Reads every record by index, deleted ones included, so a marked record still shows up in the
    // order it has in the file.
    for (int i = 0; i < slot.count; ++i) out.push_back(readWordRecord(slot, i)->key);
    return out;
  }
  std::string name;
};

TEST(Editing, AddPlacesTheWordBeforeEveryEqualOne) {
  // rewritten says whether the file got a new inode. A word that sorts after every record keeps
  // the inode; one that goes before any record gives a new one.
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::string added;
    std::vector<std::string> expected;
    bool rewritten;
  } cases[] = {
      {"empty dictionary", {}, "dum", {"dum"}, false},
      {"after every record", {"a", "b"}, "c", {"a", "b", "c"}, false},
      {"before equal records", {"a", "ab", "Ab", "c"}, "AB", {"a", "AB", "ab", "Ab", "c"}, true},
      {"first", {"b", "c"}, "a", {"a", "b", "c"}, true},
      {"one record, after", {"a"}, "b", {"a", "b"}, false},
      {"one record, equal", {"a"}, "A", {"A", "a"}, true},
  };
  for (const Case& c : cases) {
    std::vector<DictRecord> recs;
    for (const auto& k : c.keys) recs.push_back({k, "\x40"});
    EditFixture f(kIntoHebrew, recs);
    ino_t before = inode("d.2he");
    ASSERT_EQ(addWord(f.list, f.slot, {c.added, "\x41", 'n'}, f.ui), EditResult::Done) << c.what;
    EXPECT_EQ(f.keys(), c.expected) << c.what;
    EXPECT_EQ(f.slot.count, int(c.expected.size())) << c.what;
    EXPECT_EQ(inode("d.2he") != before, c.rewritten) << c.what;
    // Each record takes 2 * 30 + 1 = 61 bytes after a 1024-byte header, so three records make 1024
    // + 183 = 1207 bytes.
    EXPECT_EQ(test::readFile("d.2he").size(), 1024 + 61 * c.expected.size()) << c.what;
    // The list shows the new word in row 0.
    EXPECT_EQ(f.list.rows[0].key, c.added) << c.what;
    EXPECT_EQ(f.list.rows[0].type, 'n') << c.what;
    EXPECT_FALSE(test::hasTemporaryFiles());
    // The header agrees with the slot.
    DictionarySlot again;
    test::openInto(again, "d.2he", kIntoHebrew);
    EXPECT_EQ(again.count, f.slot.count) << c.what;
  }
}

TEST(Editing, AKeyLongerThanItsFieldIsPlacedAsItIsStored) {
  // "abcdch" ends with the digraph ch (after d); cut to 5 bytes it ends with a lone c.
  EditFixture f(kIntoHebrew, {{"abcdd", "\x40"}}, 5);
  // With a field width of 5, the new key is stored as "abcdc", which sorts before "abcdd".
  ASSERT_EQ(addWord(f.list, f.slot, {"abcdch", "\x41"}, f.ui), EditResult::Done);
  EXPECT_EQ(f.keys(), (std::vector<std::string>{"abcdc", "abcdd"}));
}

TEST(Editing, FromHebrewUsesReversedKeysAndChecksTheKeyField) {
  // Reading order alef-bet and gimel; stored in visual order.
  EditFixture f(kFromHebrew, {{"\x41\x40", "ab"}, {"\x42", "g"}});
  ASSERT_EQ(addWord(f.list, f.slot, {"\x40\x41", "ba"}, f.ui), EditResult::Done);  // bet-alef
  // The added key reads bet-alef, so it lands between alef-bet and gimel.
  EXPECT_EQ(f.keys(), (std::vector<std::string>{"\x41\x40", "\x40\x41", "\x42"}));
  // The first letter (last byte) is a vowel: 2102, answered No.
  f.ui.script({Answer::No});
  EXPECT_EQ(addWord(f.list, f.slot, {"\x40\xA1", "x"}, f.ui), EditResult::Stay);
  ASSERT_EQ(f.ui.ids(), std::vector<int>{2102});
  EXPECT_EQ(f.ui.messages[0].caption, "Varování");
  EXPECT_EQ(f.ui.messages[0].buttons, Buttons::YesNo);
  EXPECT_EQ(f.ui.messages[0].defaultAnswer, Answer::No);
  EXPECT_TRUE(f.ui.messages[0].beepFirst);
  // Answering No leaves the count at the three records from before the question.
  EXPECT_EQ(f.slot.count, 3);
}

TEST(Editing, QuestionsAndRefusedInput) {
  struct Case {
    const char* what;
    WordInput input;
    std::vector<Answer> answers;
    std::vector<int> messages;
    EditResult result;
  } cases[] = {
      {"doubled vowel, No", {"dum", "\xA1\xA1\x40"}, {Answer::No}, {2101}, EditResult::Stay},
      {"doubled vowel, Yes", {"dum", "\xA1\xA1\x40"}, {Answer::Yes}, {2101}, EditResult::Done},
      {"blank key", {"  ", "\x40"}, {}, {2043}, EditResult::Stay},
      {"empty translation", {"dum", ""}, {}, {2043}, EditResult::Stay},
      {"control characters only", {"\x01\x02", "\x40"}, {}, {2043}, EditResult::Stay},
  };
  for (const Case& c : cases) {
    EditFixture f(kIntoHebrew, {{"a", "\x40"}, {"z", "\x40"}});
    const std::string before = test::readFile("d.2he");
    // Each answer is queued in turn, so the dialogs take them in the order given.
    for (Answer a : c.answers) f.ui.script({a});
    EXPECT_EQ(addWord(f.list, f.slot, c.input, f.ui), c.result) << c.what;
    EXPECT_EQ(f.ui.ids(), c.messages) << c.what;
    // Only a refused or abandoned edit must leave the file byte for byte as it was.
    if (c.result != EditResult::Done) {
      EXPECT_EQ(test::readFile("d.2he"), before) << c.what;
    }
  }
  EditFixture f(kIntoHebrew, {});
  addWord(f.list, f.slot, {"dum", "\x40", '\x05'}, f.ui);
  // The type byte is stored as 0 and no message is shown.
  EXPECT_EQ(readWordRecord(f.slot, 0)->type, 0);  // a control character is no type
  EXPECT_EQ(f.ui.messages.size(), 0u);
}

TEST(Editing, ChangeAddsTheNewRecordAndMarksTheOldOne) {
  for (const char* newKey : {"zz", "aa"}) {  // at the end (in place) and inside (rebuilt)
    EditFixture f(kIntoHebrew, {{"b", "\x40"}, {"dum", "\x41", 'n'}, {"x", "\x42"}});
    lookupWord(f.list, f.slot, "dum", f.ui);
    ASSERT_EQ(changeWord(f.list, f.slot, f.list.rows[0].index, {newKey, "\x43", 'v'}, f.ui),
              EditResult::Done);
    EXPECT_EQ(f.slot.count, 4) << newKey;
    // The old record stays in the file with its deleted mark, so count is 4 while the status line
    // shows 3 live words.
    EXPECT_EQ(f.slot.deleted, 1) << newKey;
    EXPECT_EQ(statusWordCount(f.slot, kIntoHebrew), "-->HEB   3 slov");
    int deleted = 0;
    for (int i = 0; i < f.slot.count; ++i) {
      auto r = readWordRecord(f.slot, i);
      if (r->key == "dum") {
        // Type 1 is the deleted mark, as the Sort tests also use it.
        EXPECT_EQ(r->type, 1);
        ++deleted;
      }
    }
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(f.list.rows[0].key, newKey);
    DictionarySlot again;
    test::openInto(again, "d.2he", kIntoHebrew);
    EXPECT_EQ(again.deleted, 1);
    EXPECT_EQ(again.count, 4);
  }
}

TEST(Editing, DeleteMarksTheRecordAndTheListClosesTheGap) {
  EditFixture f(kIntoHebrew, {{"a", "\x40"}, {"b", "\x41"}, {"c", "\x42"}});
  lookupWord(f.list, f.slot, "b", f.ui);
  ASSERT_EQ(deleteWord(f.list, f.slot, f.list.rows[0].index, f.ui), EditResult::Done);
  EXPECT_EQ(f.list.rows[0].key, "c");
  EXPECT_EQ(f.slot.deleted, 1);
  EXPECT_EQ(readWordRecord(f.slot, 1)->type, 1);
  EXPECT_TRUE(f.ui.ids().empty());
  // Deleting it again, or a record that does not exist, is not possible.
  for (int index : {1, 3, -1}) {
    f.ui.clear();
    EXPECT_EQ(deleteWord(f.list, f.slot, index, f.ui), EditResult::Refused);
    EXPECT_EQ(changeWord(f.list, f.slot, index, {"q", "\x40"}, f.ui), EditResult::Refused);
    EXPECT_EQ(f.ui.beeps, 2);
  }
}

TEST(Editing, ReadOnlySlotOnlyBeeps) {
  EditFixture f(kIntoHebrew, {{"a", "\x40"}});
  DictionarySlot ro;
  ro.open = 1;
  ro.fileName = "d.2he";
  // ro opens the same file read-only, while f's slot still holds it open for writing.
  openDictionarySlot(ro, OpenMode::ReadOnly, f.ui, "Arial");
  const std::string before = test::readFile("d.2he");
  EXPECT_EQ(addWord(f.list, ro, {"b", "\x40"}, f.ui), EditResult::Refused);
  EXPECT_EQ(deleteWord(f.list, ro, 0, f.ui), EditResult::Refused);
  EXPECT_EQ(f.ui.beeps, 2);
  EXPECT_EQ(test::readFile("d.2he"), before);
}

}  // namespace
}  // namespace selin
