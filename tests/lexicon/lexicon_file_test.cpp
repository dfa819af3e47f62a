/*
 * Tests reading, finding, opening and writing lexicon files built by the shared fixture helpers.
 * Each file is a 1024-byte header followed by records. A record holds a marker byte, a deleted
 * flag, an eight-digit length, an eight-digit number, the key padded to the key width, the item
 * fields at their widths and a comment, so its length is 18 plus those widths plus the comment.
 * Tests walk records forward and backward with readLexiconRecord, passing deleted and damaged
 * ones, and look them up with FindLexiconRecordByNumber. They also cover the header checks made
 * when a slot opens and how writing and encoding pad, cut and range-check fields.
 */
#include "lexicon/lexicon_file.h"

#include <gtest/gtest.h>

#include "support/file_builders.h"

namespace selin::test {
namespace {

// Two items of widths 10 and 8, so with the default key width of 30 each record is 18 + 30 + 18
// bytes before its comment.
const std::vector<LexiconHeaderItem> kItems = {item(10, 1, "Kmen"), item(8, 0, "Druh")};

struct LexiconFile : ::testing::Test {
  TempDir dir;
  RecordingUi ui;
  LexiconSlot slot;
};

TEST_F(LexiconFile, NewLexiconIsOnlyItsHeader) {
  std::string bytes = makeLexicon("empty.lex", kItems, {});
  // With no records the file is exactly the header, starting with the fixed signature and the
  // fixture's date.
  ASSERT_EQ(bytes.size(), 1024u);
  EXPECT_EQ(bytes.substr(0, 14), std::string("hblx\x02\x01"
                                             "20240102",
                                             14));
  openLexiconFixture(slot, "empty.lex", ui);
  ASSERT_TRUE(slot.usable());
  EXPECT_EQ(slot.title, "Test lexicon");
  EXPECT_EQ(slot.keyWidth, 30);
  EXPECT_EQ(slot.itemCount, 2);
  EXPECT_EQ(slot.items[0].label, "Kmen");
  EXPECT_EQ(slot.items[1].width, 8);
  EXPECT_EQ(slot.codePage, 238);
  LexiconRecord r;
  r.offset = 1024;
  // An empty lexicon reads no record in either direction, and a lookup of number 1 gives 0.
  EXPECT_FALSE(readLexiconRecord(slot, r, ReadDirection::Forward, true));
  r.offset = 1024;
  EXPECT_FALSE(readLexiconRecord(slot, r, ReadDirection::Backward, true));
  EXPECT_EQ(FindLexiconRecordByNumber(slot, 1), 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LexiconFile, RecordsReadForwardAndBackwardPastDeletedOnes) {
  makeLexicon("a.lex", kItems,
              {{"@", {"kmen1", "d1"}, "first"},
               {"A", {"x", ""}, "gone", true},
               {"B", {std::string(10, 'k'), std::string(8, 'd')}, ""},
               {"C", {}, "last {@A} comment"}});
  openLexiconFixture(slot, "a.lex", ui);
  LexiconRecord r;
  r.offset = 1024;
  ASSERT_TRUE(readLexiconRecord(slot, r, ReadDirection::Forward, true));
  EXPECT_EQ(r.offset, 1024);
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(r.key, "@");  // a short key reads back without its padding
  EXPECT_EQ(r.items[0], "kmen1");
  EXPECT_EQ(r.comment, "first");
  // 18 fixed bytes, the 30-byte key, items of 10 and 8, and the five-letter comment "first".
  EXPECT_EQ(r.length, 18 + 30 + 18 + 5);
  const int64_t first = r.offset;

  // The next position is the deleted second record. The forward read passes it, lands on number 3
  // and counts one skip.
  r.offset = first + r.length;
  ASSERT_TRUE(readLexiconRecord(slot, r, ReadDirection::Forward, true));
  EXPECT_EQ(r.number, 3);
  EXPECT_EQ(r.skipped, 1);
  EXPECT_EQ(r.items[0], std::string(10, 'k'));  // full-width fields, empty comment
  EXPECT_EQ(r.items[1], std::string(8, 'd'));
  EXPECT_EQ(r.comment, "");
  const int64_t third = r.offset;

  // Backward from the third record passes over the deleted second one.
  ASSERT_TRUE(readLexiconRecord(slot, r, ReadDirection::Backward, false));
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(r.skipped, 1);
  EXPECT_EQ(r.offset, first);

  // Started inside a record, a forward read lands on the next one; inside the last, on none.
  r.offset = first + 5;
  ASSERT_TRUE(readLexiconRecord(slot, r, ReadDirection::Forward, false));
  EXPECT_EQ(r.number, 3);
  r.offset = third + 1;
  ASSERT_TRUE(readLexiconRecord(slot, r, ReadDirection::Forward, true));
  EXPECT_EQ(r.number, 4);
  EXPECT_EQ(r.comment, "last {@A} comment");
  EXPECT_EQ(r.items[0], "");
  // One byte into the last record there is no later record to land on.
  r.offset = r.offset + 1;
  EXPECT_FALSE(readLexiconRecord(slot, r, ReadDirection::Forward, false));
  r.offset = slot.fileSize;
  ASSERT_TRUE(readLexiconRecord(slot, r, ReadDirection::Backward, false));
  EXPECT_EQ(r.number, 4);

  EXPECT_EQ(FindLexiconRecordByNumber(slot, 1), first);
  EXPECT_EQ(FindLexiconRecordByNumber(slot, 2), 0);  // deleted
  EXPECT_EQ(FindLexiconRecordByNumber(slot, 3), third);
  EXPECT_EQ(FindLexiconRecordByNumber(slot, 5), 0);
}

TEST_F(LexiconFile, OnlyDeletedRecordsReadAsNone) {
  // Both records are deleted, so the forward read fails after skipping 2, and a backward read from
  // the file's end also fails.
  makeLexicon("d.lex", {}, {{"@", {}, "a", true}, {"A", {}, "b", true}});
  openLexiconFixture(slot, "d.lex", ui);
  LexiconRecord r;
  r.offset = 1024;
  EXPECT_FALSE(readLexiconRecord(slot, r, ReadDirection::Forward, false));
  EXPECT_EQ(r.skipped, 2);
  r.offset = slot.fileSize;
  EXPECT_FALSE(readLexiconRecord(slot, r, ReadDirection::Backward, false));
}

TEST_F(LexiconFile, FindByNumberOverManyRecords) {
  std::vector<LexRecord> records;
  // Comments of 0 to 36 bytes make record lengths uneven, so an offset cannot be computed from the
  // number. Index 150 is record number 151, which is deleted.
  for (int i = 0; i < 300; ++i) records.push_back({"@", {}, std::string(size_t(i % 37), 'c')});
  records[150].deleted = true;
  makeLexicon("many.lex", {}, records);
  openLexiconFixture(slot, "many.lex", ui);
  for (int n = 1; n <= 300; ++n) {
    int64_t offset = FindLexiconRecordByNumber(slot, n);
    if (n == 151) {
      EXPECT_EQ(offset, 0);
      continue;
    }
    LexiconRecord r;
    r.offset = offset;
    ASSERT_TRUE(readLexiconRecord(slot, r, ReadDirection::Forward, false)) << n;
    EXPECT_EQ(r.number, n);
    EXPECT_EQ(r.offset, offset);
  }
  // Number 0 and numbers past the last record find nothing.
  EXPECT_EQ(FindLexiconRecordByNumber(slot, 0), 0);
  EXPECT_EQ(FindLexiconRecordByNumber(slot, 301), 0);
}

// Damaged records: every read terminates, never reads past the file and always advances.
TEST_F(LexiconFile, DamagedRecordsArePassedOver) {
  std::string good = makeLexicon(
      "g.lex", {}, {{"@", {}, "one"}, {"A", {}, "two"}, {"B", {}, "three"}}, {.keyWidth = 5});
  // The first record is 18 fixed bytes, the 5-byte key and the 3-byte comment "one", so the second
  // starts at 1024 + 26. Its length digits are at +2 and its number digits at +10.
  const size_t second = 1024 + 18 + 5 + 3;
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    std::vector<int> numbers;  // read forward from 1024
  } cases[] = {
      {"length below the fixed part",
       [&](std::string& b) { b.replace(second + 2, 8, "00000010"); },
       {1, 3}},
      {"length zero", [&](std::string& b) { b.replace(second + 2, 8, "00000000"); }, {1, 3}},
      {"length not a number",
       [&](std::string& b) { b.replace(second + 2, 8, "abcdefgh"); },
       {1, 3}},
      {"length beyond the file",
       [&](std::string& b) { b.replace(b.size() - 26 - 5 + 2 - 0, 8, "00099999"); },
       {1, 2}},
      {"missing marker", [&](std::string& b) { b[second] = 'x'; }, {1, 3}},
      {"truncated last record", [&](std::string& b) { b.resize(b.size() - 3); }, {1, 2}},
      {"stray markers in a comment",
       [&](std::string& b) {
         // The first two comment bytes of record 1 become '#', and the reader must not start a
         // record there.
         b[1024 + 18 + 5] = '#';
         b[1024 + 18 + 6] = '#';
       },
       {1, 2, 3}},
      {"number not a number",
       [&](std::string& b) { b.replace(second + 10, 8, "--------"); },
       {1, 3}},
      {"garbage after the header",
       [&](std::string& b) { b.insert(1024, "###garbage#"); },
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    writeFile("damaged.lex", bytes);
    LexiconSlot s;
    openLexiconFixture(s, "damaged.lex", ui);
    ASSERT_TRUE(s.usable()) << c.what;
    std::vector<int> forward;
    LexiconRecord r;
    r.offset = 1024;
    while (readLexiconRecord(s, r, ReadDirection::Forward, true)) {
      forward.push_back(r.number);
      // With a key width of 5 and no items, a record is at least 18 + 5 = 23 bytes; each accepted
      // record must have such a length and end inside the file.
      ASSERT_GE(r.length, 23) << c.what;
      ASSERT_LE(r.offset + r.length, s.fileSize) << c.what;
      r.offset += r.length;
    }
    EXPECT_EQ(forward, c.numbers) << c.what;
    std::vector<int> backward;
    r.offset = s.fileSize;
    // Reading backward from the end must yield the same live records as reading forward.
    while (readLexiconRecord(s, r, ReadDirection::Backward, false))
      backward.insert(backward.begin(), r.number);
    EXPECT_EQ(backward, c.numbers) << c.what;
  }
}

TEST_F(LexiconFile, LongCommentIsCutWhenRead) {
  // Written by something else: a comment longer than the format allows.
  std::string bytes = makeLexicon("long.lex", {}, {{"A", {}, "next"}});
  // A hand-built record: marker, flag 0, length 40048 (18 + 30 + 40000), number 1, key "@" padded
  // to 30, and a 40000-byte comment.
  std::string longRecord = "#" + std::string(1, '\0') + "00040048" + "00000001" + "@" +
                           std::string(29, '\0') + std::string(40000, 'x');
  bytes.insert(1024, longRecord);
  // The fixture's own record now follows the inserted one and is renumbered 2 through the number
  // digits 10 bytes into it.
  bytes.replace(1024 + longRecord.size() + 10, 8, "00000002");
  writeFile("long.lex", bytes);
  openLexiconFixture(slot, "long.lex", ui);
  LexiconRecord r;
  r.offset = 1024;
  ASSERT_TRUE(readLexiconRecord(slot, r, ReadDirection::Forward, true));
  // The comment is cut to lex::kMaxComment, while the length still covers every stored byte, so
  // the next read starts at the following record.
  EXPECT_EQ(r.comment.size(), lex::kMaxComment);
  EXPECT_EQ(r.length, 18 + 30 + 40000);
  r.offset += r.length;
  ASSERT_TRUE(readLexiconRecord(slot, r, ReadDirection::Forward, true));
  EXPECT_EQ(r.comment, "next");
}

TEST_F(LexiconFile, OpeningChecksTheFile) {
  std::string good = makeLexicon("ok.lex", kItems, {});
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    int message;  // 0: opens
  } cases[] = {
      {"good", [](std::string&) {}, 0},
      {"magic", [](std::string& b) { b[0] = 'H'; }, 2025},
      {"variant byte 0", [](std::string& b) { b[5] = 0; }, 2025},
      {"dictionary kind", [](std::string& b) { b[4] = 4; }, 2029},
      {"key width 101", [](std::string& b) { b[54] = char(101); }, 2025},
      {"key width 0", [](std::string& b) { b[54] = 0; }, 2025},
      {"item width 50", [](std::string& b) { b[64 + 24] = 50; }, 2025},
      {"eleven items", [](std::string& b) { b[63] = 11; }, 2025},
      {"short file", [](std::string& b) { b.resize(3); }, 2025},
  };
  // Key widths 0 and 101, an item width of 50 and eleven items are all rejected, as is a file
  // shorter than the header; byte 4 set to 4 gets its own message.
  for (const Case& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    writeFile("x.lex", bytes);
    ui.clear();
    LexiconSlot s;
    // The slot is marked open and named before openLexiconSlot, as the fixture's openSlot does.
    s.open = 1;
    s.fileName = "x.lex";
    LexiconFileCheck check = openLexiconSlot(s, ui, "Arial");
    if (c.message == 0) {
      EXPECT_EQ(check, LexiconFileCheck::Ok) << c.what;
      EXPECT_TRUE(s.usable()) << c.what;
      EXPECT_TRUE(ui.messages.empty()) << c.what;
    } else {
      // A failed check leaves the slot unusable and clears its open flag, and the single message
      // names the file.
      EXPECT_FALSE(s.usable()) << c.what;
      EXPECT_EQ(s.open, 0) << c.what;
      ASSERT_EQ(ui.ids(), std::vector<int>{c.message}) << c.what;
      EXPECT_NE(ui.messages[0].text.find("x.lex"), std::string::npos);
    }
  }
  LexiconSlot missing;
  missing.open = 1;
  missing.fileName = "missing.lex";
  ui.clear();
  EXPECT_EQ(openLexiconSlot(missing, ui, "Arial"), LexiconFileCheck::CannotOpen);
  EXPECT_EQ(missing.open, 1);  // the slot keeps its flag without a file
  EXPECT_FALSE(missing.usable());
  EXPECT_EQ(ui.ids(), std::vector<int>{2017});
}

TEST_F(LexiconFile, CodePageWithoutFontVariantWarnsAndStaysOpen) {
  makeLexicon("cp.lex", {}, {}, {.codePage = 177});
  // Code page 177 is not available in the font, so opening warns with a text naming both code
  // pages and the font, yet the slot stays usable.
  ui.setFontInstalled(false);
  openLexiconFixture(slot, "cp.lex", ui);
  EXPECT_TRUE(slot.usable());
  ASSERT_EQ(ui.ids(), std::vector<int>{2119});
  EXPECT_EQ(ui.messages[0].text,
            "V souboru cp.lex je použita kódová stránka 177, která \nnení podporována fontem "
            "Arial.\n\nPro zobrazení bude použita kódová stránka 238.");
  EXPECT_EQ(ui.messages[0].captionId, Msg::CodePageNotInFontCaption);
  EXPECT_EQ(ui.messages[0].icon, Icon::Warning);
}

TEST_F(LexiconFile, WrittenRecordIsPaddedAndCut) {
  makeLexicon("w.lex", {item(4, 0, "A")}, {}, {.keyWidth = 6});
  openLexiconFixture(slot, "w.lex", ui);
  LexiconRecord r;
  r.offset = 1024;
  r.number = 7;
  r.key = "ABCDEFGH";  // cut to the key width
  r.items[0] = "xy";   // padded to the item width
  r.comment = "c";
  r.skipped = 3;
  // Writing clears skipped and sets the length to 29: 18 fixed bytes, the 6-byte key, the 4-byte
  // item and the 1-byte comment.
  ASSERT_TRUE(writeLexiconRecord(slot, r));
  EXPECT_EQ(r.length, 18 + 6 + 4 + 1);
  EXPECT_EQ(r.skipped, 0);
  EXPECT_EQ(readFile("w.lex").substr(1024), std::string("#\0"
                                                        "00000029"
                                                        "00000007"
                                                        "ABCDEF"
                                                        "xy\0\0"
                                                        "c",
                                                        29));
}

TEST_F(LexiconFile, EncoderRefusesNumbersOutsideTheField) {
  LexiconSlot layout;
  layout.keyWidth = 2;
  LexiconRecord r;
  r.key = "AB";
  // Key width 2 and no items make a 20-byte record. Numbers below 1 or above 99,999,999 are
  // refused because they do not fit the eight-digit field.
  for (int n : {0, -1, -12345678, 100'000'000, INT32_MAX, INT32_MIN}) {
    r.number = n;
    EXPECT_FALSE(encodeLexiconRecord(layout, r)) << n;
  }
  // Both ends of the range, 1 and 99,999,999, encode.
  for (int n : {1, 99'999'999}) {
    r.number = n;
    const std::optional<std::string> bytes = encodeLexiconRecord(layout, r);
    ASSERT_TRUE(bytes) << n;
    EXPECT_EQ(bytes->size(), 20u) << n;
  }
}

}  // namespace
}  // namespace selin::test
