/*
 * Checks how a dictionary file is read into a DictionarySlot and how a slot is opened, at startup
 * and through the open dialog. Each test builds files byte by byte in a temporary directory with
 * the test helpers and opens them with openDictionarySlot. The RecordingUi keeps every message,
 * and the tests compare the message ids, texts and scripted answers. Damaged headers must either
 * be refused with a single message or opened with counts bounded by the whole records present.
 * When such a file is opened for writing, any change first asks, and Yes repairs the file before
 * the change is made.
 */
#include "dictionary/dictionary_file.h"

#include <gtest/gtest.h>

#include "dictionary/editing.h"
#include "dictionary/lookup.h"
#include "dictionary/open_dialog.h"
#include "platform/bytes.h"
#include "resources/strings.h"
#include "support/file_builders.h"

namespace selin {
namespace {

using test::DictRecord;
using test::RecordingUi;

// Overwrites consecutive bytes starting at offset, each value cast to char, on a copy so the
// original stays intact; offset plus the number of values must lie inside the string.
std::string patched(std::string bytes, size_t offset, std::initializer_list<int> values) {
  for (int v : values) bytes[offset++] = char(v);
  return bytes;
}

// Stores value as 32-bit little-endian; the cast keeps the two's-complement bits, so -5 is written
// as the negative number the header cases need.
std::string withInt(std::string bytes, size_t offset, int32_t value) {
  storeLe32(reinterpret_cast<uint8_t*>(bytes.data()) + offset, uint32_t(value));
  return bytes;
}

TEST(DictionaryFile, RecordLayoutAndReading) {
  test::TempDir dir;
  test::writeDictionary(
      "a.2he", kIntoHebrew,
      {{"dum", "\x41\x45\x41", 'n'}, {"les", "\x51", 0}, {"voda", "\x4D\x40", 1}});
  DictionarySlot slot;
  test::openInto(slot, "a.2he", kIntoHebrew);
  ASSERT_TRUE(slot.usable());
  // Each record is 2·width+1 = 61 bytes at width 30: the two fields plus one type byte.
  EXPECT_EQ(slot.recordSize(), 61);
  EXPECT_EQ(slot.count, 3);
  // The deleted count comes from voda's type 1, which the fixture counts into the header.
  EXPECT_EQ(slot.deleted, 1);
  EXPECT_EQ(slot.title, "Test");
  EXPECT_EQ(slot.date, "20240131");
  EXPECT_EQ(slot.codePage, 238);
  EXPECT_EQ(slot.fileOrder, StandardLatinOrder);
  auto r = readWordRecord(slot, 2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->key, "voda");
  EXPECT_EQ(r->value, "\x4D\x40");
  EXPECT_EQ(r->type, 1);
  EXPECT_EQ(r->index, 2);
  // Record n starts at 1024 + 61n.
  EXPECT_EQ(test::readFile("a.2he").substr(1024 + 61, 3), "les");
  // Indexes at or past count, or below zero, give no record instead of reading outside the
  // records.
  EXPECT_FALSE(readWordRecord(slot, 3));
  EXPECT_FALSE(readWordRecord(slot, -1));
}

TEST(DictionaryFile, AWordThatFillsItsFieldHasNoTerminator) {
  test::TempDir dir;
  // The key given is 33 characters; the stored field keeps the first 30 with no room for a
  // terminator, and reading stops at the end of the field.
  std::string full(30, 'x');
  test::writeDictionary("a.2he", kIntoHebrew, {{full + "yyy", "\x40"}});
  DictionarySlot slot;
  test::openInto(slot, "a.2he", kIntoHebrew);
  EXPECT_EQ(readWordRecord(slot, 0)->key, full);
  EXPECT_EQ(readWordRecord(slot, 0)->value, "\x40");
}

TEST(DictionaryFile, DamagedHeadersAreRefusedOrBounded) {
  test::TempDir dir;
  const std::string good = test::dictionaryBytes(kIntoHebrew, {{"a", "\x40"}, {"b", "\x41"}});
  std::string title40 = good;
  // The title field starts at byte 14; writing 40 letters leaves it with no zero byte to end it.
  for (int i = 0; i < 40; ++i) title40[14 + i] = char('A' + i % 26);
  struct Case {
    const char* what;
    std::string bytes;
    int openMessage;  // 0: opens
    int expectedCount;
  } cases[] = {
      {"good", good, 0, 2},
      {"count 0 with 2 records", withInt(good, dict::kCountOffset, 0), 0, 0},
      {"count beyond the file", withInt(good, dict::kCountOffset, 1000), 0, 2},
      {"negative count", withInt(good, dict::kCountOffset, -5), 0, 0},
      {"negative deleted count", withInt(good, dict::kDeletedOffset, -1), 0, 2},
      {"width 0", patched(good, dict::kLatinWidthOffset, {0, 0}), 2029, 0},
      {"width 101", patched(good, dict::kLatinWidthOffset, {101, 101}), 2029, 0},
      {"width 4", patched(good, dict::kHebrewWidthOffset, {4}), 2029, 0},
      {"short header", good.substr(0, 600), 2025, 0},
      {"title without terminator", title40, 0, 2},
      {"trailing partial record", good + "xyz", 0, 2},
  };
  // Files that open must have count bounded by the whole records, deleted kept between 0 and
  // count, and an empty-key lookup listing exactly count rows.
  for (const Case& c : cases) {
    test::writeFile("d.2he", c.bytes);
    DictionarySlot slot;
    slot.open = 1;
    slot.fileName = "d.2he";
    RecordingUi ui;
    bool opened = openDictionarySlot(slot, OpenMode::ReadWrite, ui, "Arial");
    EXPECT_EQ(opened, c.openMessage == 0) << c.what;
    // A refused file gives exactly its one message and leaves no file handle open.
    if (c.openMessage) {
      EXPECT_EQ(ui.ids(), std::vector<int>{c.openMessage}) << c.what;
      EXPECT_FALSE(slot.file.isOpen()) << c.what;
      continue;
    }
    EXPECT_EQ(slot.count, c.expectedCount) << c.what;
    EXPECT_LE(slot.deleted, slot.count) << c.what;
    EXPECT_GE(slot.deleted, 0) << c.what;
    WordList list;
    lookupWord(list, slot, "", ui);
    EXPECT_EQ(list.filled, c.expectedCount) << c.what;
  }
  EXPECT_EQ(std::string(title40.data() + 14, 39).size(), 39u);
  test::writeFile("t.2he", title40);
  DictionarySlot slot;
  test::openInto(slot, "t.2he", kIntoHebrew);
  // Without a terminator the title is read as the first 39 of the 40 bytes written.
  EXPECT_EQ(slot.title, title40.substr(14, 39));
}

// A file whose records do not account for it says so when opened for writing; a change asks
// first, and Yes rewrites it with every whole record and right counts before the change.
TEST(DictionaryFile, DamageIsReportedAndAChangeAsksFirst) {
  test::TempDir dir;
  const std::string good =
      test::dictionaryBytes(kIntoHebrew, {{"a", "\x40"}, {"b", "\x41", 1}, {"c", "\x42"}});
  // Record size at width 30. The cut case removes 20 bytes from the last record, which leaves 2
  // whole records and 61-20 = 41 stray bytes.
  const size_t r = 61;
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<MessageArg> damage;  // header count, whole records, bytes after them
    std::vector<std::string> kept;   // the records after the change
  } cases[] = {
      {"count beyond the file",
       withInt(good, dict::kCountOffset, 1000),
       {1000LL, 3LL, 0LL},
       {"a", "b", "c"}},
      {"records past the count",
       withInt(withInt(good, dict::kCountOffset, 1), dict::kDeletedOffset, 0),
       {1LL, 3LL, 0LL},
       {"a", "b", "c"}},
      {"cut inside a record",
       good.substr(0, good.size() - 20),
       {3LL, 2LL, (long long)r - 20},
       {"a", "b"}},
      {"negative count", withInt(good, dict::kCountOffset, -5), {-5LL, 3LL, 0LL}, {"a", "b", "c"}},
  };
  // For each case, opening reports 5634 with the file name and three numbers: the header count,
  // the whole records and the stray bytes. A No to the first add refuses it and leaves the bytes
  // unchanged; Yes repairs the file, then adds.
  for (const Case& c : cases) {
    test::writeFile("d.2he", c.bytes);
    DictionarySlot slot;
    slot.open = 1;
    slot.fileName = "d.2he";
    RecordingUi ui;
    ASSERT_TRUE(openDictionarySlot(slot, OpenMode::ReadWrite, ui, "Arial")) << c.what;
    std::vector<MessageArg> args = {std::string("d.2he")};
    args.insert(args.end(), c.damage.begin(), c.damage.end());
    ASSERT_EQ(ui.ids(), std::vector<int>{5634}) << c.what;
    EXPECT_EQ(ui.messages[0].text, fillMessage(stringText(5634), args)) << c.what;
    // No: nothing changes.
    ui.clear();
    ui.script({Answer::No});
    WordList list;
    EXPECT_EQ(addWord(list, slot, {"d", "\x43"}, ui), EditResult::Refused) << c.what;
    EXPECT_EQ(ui.ids(), std::vector<int>{5636}) << c.what;
    EXPECT_EQ(test::readFile("d.2he"), c.bytes) << c.what;
    // Yes: every whole record kept, counts right, the word added; not asked again.
    ui.clear();
    ui.script({Answer::Yes});
    EXPECT_EQ(addWord(list, slot, {"d", "\x43"}, ui), EditResult::Done) << c.what;
    EXPECT_EQ(addWord(list, slot, {"e", "\x44"}, ui), EditResult::Done) << c.what;
    // Only one 5636 for both adds: once the file is repaired, the second add is not asked.
    EXPECT_EQ(ui.ids(), std::vector<int>{5636}) << c.what;
    DictionarySlot reopened;
    reopened.open = 1;
    reopened.fileName = "d.2he";
    ui.clear();
    slot.file.close();
    // Reopening the repaired file gives no message, so the counts now match the records.
    ASSERT_TRUE(openDictionarySlot(reopened, OpenMode::ReadWrite, ui, "Arial")) << c.what;
    EXPECT_EQ(ui.ids(), std::vector<int>{}) << c.what;
    std::vector<std::string> keys;
    for (int i = 0; i < reopened.count; ++i) keys.push_back(readWordRecord(reopened, i)->key);
    std::vector<std::string> expected = c.kept;
    expected.insert(expected.end(), {"d", "e"});
    EXPECT_EQ(keys, expected) << c.what;
    // b keeps its type 1 through the rewrite, and the new words are live.
    EXPECT_EQ(reopened.deleted, 1) << c.what;
    // Size check, for example the cut case: 1024 + 4·61 = 1268 bytes.
    EXPECT_EQ(test::readFile("d.2he").size(), 1024 + expected.size() * r) << c.what;
  }
}

TEST(DictionaryFile, SortBlockWithoutTerminatorIsAFullTable) {
  test::TempDir dir;
  std::string bytes = test::dictionaryBytes(kIntoHebrew, {{"b", "\x40"}, {"c", "\x41"}});
  // The order table is read from byte 512 in two-byte entries, and a 0,0 entry normally ends it.
  // With none left, all 256 entries are taken, and lookup must still work.
  for (int k = 94; k < 256; ++k) bytes[512 + 2 * k] = char(k);  // no entry is 0,0 any more
  test::writeFile("d.2he", bytes);
  DictionarySlot slot;
  test::openInto(slot, "d.2he", kIntoHebrew);
  ASSERT_TRUE(slot.usable());
  EXPECT_EQ(slot.fileOrder.size(), 256);
  RecordingUi ui;
  WordList list;
  lookupWord(list, slot, "c", ui);
  EXPECT_EQ(list.rows[0].key, "c");
}

// checkHeaderBytes gives no message for a good header and otherwise the one that applies;
// direction -1 accepts either direction.
TEST(DictionaryFile, HeaderChecks) {
  const std::string into = test::dictionaryBytes(kIntoHebrew, {});
  const std::string from = test::dictionaryBytes(kFromHebrew, {});
  auto span = [](const std::string& s) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  };
  std::string lexicon = patched(into, 0, {'h', 'b', 'l', 'x', 2, 1});
  struct Case {
    std::string bytes;
    int direction;
    std::optional<Msg> expected;
  } cases[] = {
      {into, kIntoHebrew, std::nullopt},
      {from, kFromHebrew, std::nullopt},
      {from, kIntoHebrew, Msg::WrongDirection},
      {into, kFromHebrew, Msg::WrongDirection},
      {lexicon, kIntoHebrew, Msg::FileDamaged},
      {patched(into, dict::kFormatOffset, {3}), kIntoHebrew, Msg::WrongFormat},
      {patched(into, 0, {'H'}), kIntoHebrew, Msg::FileDamaged},
      {into.substr(0, 1023), kIntoHebrew, Msg::FileDamaged},
      {from, -1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(checkHeaderBytes(span(c.bytes), c.direction), c.expected);
}

// Slots are addressed by direction and pair. name marks a slot as wanted open with a file, while a
// fileName alone leaves it named but not wanted.
struct StartupFixture {
  test::TempDir dir;
  DictionarySlots slots;
  RecordingUi ui;
  void name(int direction, int pair, const std::string& file) {
    slots.at(direction, pair).open = 1;
    slots.at(direction, pair).fileName = file;
  }
};

TEST(DictionaryFile, StartupOpensSlotsAndStopsADirectionAfterAWrongFormat) {
  StartupFixture f;
  std::string lexicon = patched(test::dictionaryBytes(kIntoHebrew, {}), 0, {'h', 'b', 'l', 'x', 2});
  test::writeFile("lex.lex", lexicon);
  test::writeDictionary("b.2he", kIntoHebrew, {});
  test::writeDictionary("c.2he", kIntoHebrew, {});
  test::writeDictionary("x.he2", kFromHebrew, {});
  test::writeDictionary("z.he2", kFromHebrew, {});
  f.name(0, 0, "missing.2he");
  f.name(0, 1, "lex.lex");
  f.name(0, 2, "c.2he");
  f.name(1, 0, "x.he2");
  f.name(1, 2, "z.he2");
  f.slots.at(1, 1).fileName = "b.2he";  // named but not wanted open
  openDictionariesAtStartup(f.slots, OpenMode::ReadWrite, f.ui, "Arial");
  // Messages come in slot order. The missing file keeps open at 1, while the 2029 stop clears open
  // for its slot and skips the rest of that direction; direction 1 is unaffected.
  EXPECT_EQ(f.ui.ids(), (std::vector<int>{2017, 2029}));
  EXPECT_EQ(f.ui.messages[0].text,
            "Soubor missing.2he nelze otevřít! \n\nZkontrolujte prosím nastavení programu");
  EXPECT_EQ(f.ui.messages[1].icon, Icon::Stop);
  EXPECT_EQ(f.slots.at(0, 0).open, 1);
  EXPECT_FALSE(f.slots.at(0, 0).file.isOpen());
  EXPECT_EQ(f.slots.at(0, 1).open, 0);
  EXPECT_FALSE(f.slots.at(0, 2).file.isOpen());  // after the wrong format: not opened
  EXPECT_TRUE(f.slots.at(1, 0).usable());
  EXPECT_FALSE(f.slots.at(1, 1).file.isOpen());
  EXPECT_TRUE(f.slots.at(1, 2).usable());
}

TEST(DictionaryFile, StartupWarnsWhenTheLatinFontLacksTheCodePage) {
  StartupFixture f;
  test::writeFile("a.2he",
                  withInt(test::dictionaryBytes(kIntoHebrew, {}), dict::kCodePageOffset, 204));
  f.name(0, 0, "a.2he");
  // With the font reported as lacking code page 204, startup warns with 2119. The slot still
  // opens: codePage stays 204 and displayCodePage falls back to 238.
  f.ui.setFontInstalled(false);
  openDictionariesAtStartup(f.slots, OpenMode::ReadOnly, f.ui, "Arial");
  ASSERT_EQ(f.ui.ids(), std::vector<int>{2119});
  EXPECT_EQ(f.ui.messages[0].text,
            "V souboru a.2he je použita kódová stránka 204, která \nnení podporována fontem "
            "Arial.\n\nPro zobrazení bude použita kódová stránka 238.");
  EXPECT_EQ(f.ui.messages[0].caption, "Varování");
  EXPECT_TRUE(f.slots.at(0, 0).usable());
  EXPECT_EQ(f.slots.at(0, 0).codePage, 204);
  EXPECT_EQ(f.slots.at(0, 0).displayCodePage, 238);
  EXPECT_EQ(f.slots.at(0, 0).mode, OpenMode::ReadOnly);
}

TEST(OpenDialog, BrowseChecksTheFileAgainstTheSlot) {
  StartupFixture f;
  test::writeDictionary("from.he2", kFromHebrew, {});
  test::writeFile("lex.lex",
                  patched(test::dictionaryBytes(kIntoHebrew, {}), 0, {'h', 'b', 'l', 'x', 2}));
  // Fields 0 to 2 belong to the into direction and 3 onward to the from direction, as the file
  // filters below show.
  OpenDialogFields fields = beginOpenDialog(f.slots);
  EXPECT_FALSE(browseDictionaryFile(fields, 0, "/some/where/from.he2", f.ui));
  EXPECT_FALSE(browseDictionaryFile(fields, 1, "lex.lex", f.ui));
  EXPECT_EQ(f.ui.ids(), (std::vector<int>{2027, 2025}));
  EXPECT_EQ(f.ui.messages[0].text,
            "Soubor from.he2 je nesprávného typu!\n\nOtevřte jej v opačném slovníku");
  EXPECT_EQ(fields[0].name, "");
  EXPECT_EQ(dictionaryFileChoice(3).filters[0].name, "Slovníky");
  EXPECT_EQ(dictionaryFileChoice(3).filters[0].pattern, "*.he2");
  EXPECT_EQ(dictionaryFileChoice(2).filters[0].pattern, "*.2he");
  // An accepted file fills the field with its base name only, without the directory, and with the
  // title read from its header.
  EXPECT_TRUE(browseDictionaryFile(fields, 3, "/some/where/from.he2", f.ui));
  EXPECT_EQ(fields[3].name, "from.he2");
  EXPECT_EQ(fields[3].title, "Test");
  // A name too long for a slot.
  std::string longName(40, 'n');
  test::writeDictionary(longName, kIntoHebrew, {});
  f.ui.clear();
  // A 40-character name is too long for a slot and is refused with 2017, the same message as a
  // file that cannot be opened.
  EXPECT_FALSE(browseDictionaryFile(fields, 0, longName, f.ui));
  EXPECT_EQ(f.ui.ids(), std::vector<int>{2017});
}

TEST(OpenDialog, OkChecksInOrderAndLeavesSlotsUntouchedOnFailure) {
  StartupFixture f;
  test::writeDictionary("a.2he", kIntoHebrew, {{"a", "\x40"}});
  test::writeDictionary("b.2he", kIntoHebrew, {});
  test::writeDictionary("x.he2", kFromHebrew, {});
  test::writeFile("bad.2he",
                  patched(test::dictionaryBytes(kIntoHebrew, {}), dict::kLatinWidthOffset, {0, 0}));
  f.name(0, 0, "a.2he");
  openDictionariesAtStartup(f.slots, OpenMode::ReadWrite, f.ui, "Arial");
  ASSERT_TRUE(f.slots.at(0, 0).usable());

  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> names;  // field, name (checked)
    std::vector<int> messages;
  } cases[] = {
      {"same name in capitals", {{0, "b.2he"}, {4, "B.2HE"}}, {2031}},
      {"missing file", {{0, "b.2he"}, {1, "nothere.2he"}}, {2017}},
      {"damaged header", {{0, "b.2he"}, {2, "bad.2he"}}, {2029}},
      {"into file in a from slot", {{3, "b.2he"}}, {2027}},
  };
  for (const Case& c : cases) {
    // Beginning the dialog closes the open slot's file. A failed confirm gives exactly one
    // message, from the first check that fails, and leaves fileName as it was; cancel then reopens
    // the slot.
    OpenDialogFields fields = beginOpenDialog(f.slots);
    EXPECT_FALSE(f.slots.at(0, 0).file.isOpen());
    for (auto& [i, name] : c.names) {
      fields[i].name = name;
      fields[i].checked = true;
    }
    f.ui.clear();
    EXPECT_FALSE(confirmOpenDialog(f.slots, fields, OpenMode::ReadWrite, f.ui, "Arial")) << c.what;
    EXPECT_EQ(f.ui.ids(), c.messages) << c.what;
    EXPECT_EQ(f.slots.at(0, 0).fileName, "a.2he") << c.what;
    cancelOpenDialog(f.slots, OpenMode::ReadWrite);
    EXPECT_TRUE(f.slots.at(0, 0).usable()) << c.what;
  }

  OpenDialogFields fields = beginOpenDialog(f.slots);
  fields[0].name = " a.2he";  // a leading blank empties the field
  // The field order is checked, title, then name.
  fields[1] = {true, "", "b.2he"};
  fields[3] = {true, "", "x.he2"};
  fields[4] = {false, "", "a.he2"};  // not checked: not opened, not checked for existence
  f.ui.clear();
  // The blank-led field ends unchecked and clears slot (0,0). Slot (1,1) takes the unchecked name
  // but stays closed.
  ASSERT_TRUE(confirmOpenDialog(f.slots, fields, OpenMode::ReadWrite, f.ui, "Arial"));
  EXPECT_TRUE(f.ui.ids().empty());
  EXPECT_FALSE(fields[0].checked);
  EXPECT_EQ(f.slots.at(0, 0).open, 0);
  EXPECT_EQ(f.slots.at(0, 0).fileName, "");
  EXPECT_EQ(f.slots.at(0, 0).title, "");
  EXPECT_TRUE(f.slots.at(0, 1).usable());
  EXPECT_TRUE(f.slots.at(1, 0).usable());
  EXPECT_EQ(f.slots.at(1, 1).open, 0);
  EXPECT_EQ(f.slots.at(1, 1).fileName, "a.he2");
}

}  // namespace
}  // namespace selin
