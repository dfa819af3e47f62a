/*
 * Exercises the lexicon editor's text helpers and the operations that change records, against
 * small lexicon files on disk. The text helpers (syntax check, splitting into items and comment,
 * finding and editing brace runs, format spans) are checked with tables of literal strings. The
 * Editing fixture builds a lexicon, opens it in a slot and reads it back in file order, so each
 * add, edit, delete, sort or title change is judged by the records and header count that follow. A
 * shared table of operations is then replayed with each write, each read or each file operation
 * failing or killed in turn, counting up until the operation completes. Each such run must leave
 * the old or the new file and no temporary file. The last tests create new lexicons from a form
 * and check the header bytes and the form's refusals.
 */
#include "lexicon/edit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_builders.h"
#include "support/kill_harness.h"
#include "lexicon/create.h"
#include "lexicon/open_dialog.h"
#include "lexicon/search.h"

namespace selin::test {
namespace {

// Fields are delimited by pairs of '#', and text outside fields is accepted. Braces must open and
// close inside one field and cannot nest, while an empty field or an empty pair of braces is
// accepted.
TEST(EditorText, SyntaxCheck) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"", true},     {"L#a#", true},      {"#a{b}c# x #{d}#", true}, {"#a", false},
      {"{a}", false}, {"#a{b#c}#", false}, {"#a}#", false},           {"#{a{b}}#", false},
      {"#{}#", true}, {"}", false},        {"#a{b}#}", false},        {"##", true},
  };
  for (const Case& c : cases) EXPECT_EQ(checkLexiconEditorText(c.text), c.ok) << c.text;
}

// In the second case the 60-character field comes back cut to 49, and with one item the next
// field, "c", is the comment. The third asks for two items from a single field, so the second item
// and the comment stay empty. With zero items the first field becomes the comment and "b" is
// ignored.
TEST(EditorText, SplitIntoItemsAndComment) {
  struct Case {
    std::string text;
    int items;
    std::vector<std::string> expected;  // items, then the comment
  } cases[] = {
      {"Kmen#ab#     Druh#{@}#\r\n#the\r\ncomment#", 2, {"ab", "{@}", "the\r\ncomment"}},
      {"#" + std::string(60, 'x') + "##c#", 1, {std::string(49, 'x'), "c"}},
      {"#a#", 2, {"a", "", ""}},  // a missing field leaves the rest empty
      {"no marks", 1, {"", ""}},
      {"#a##b#", 0, {"a"}},
  };
  for (const Case& c : cases) {
    LexiconRecord r;
    // A value planted past every item asked for must come back empty, so splitting resets all
    // items, not just the first `items` of them.
    r.items[5] = "stale";
    splitLexiconEditorText(c.text, c.items, r);
    // Only the first c.items entries are compared, followed by the comment, matching the layout of
    // expected.
    std::vector<std::string> got(r.items.begin(), r.items.begin() + c.items);
    got.push_back(r.comment);
    EXPECT_EQ(got, c.expected) << c.text;
    EXPECT_EQ(r.items[5], "");
  }
}

// In "L#a{bc}d#{x" the braces sit at 3 and 6, so the run's content spans 4 to 6 and carets 4, 5
// and 6 are inside. Caret 3 is before the "{" and 7 is after the "}". The "{" at 9 never closes,
// so caret 10 and the end position 11 find no run.
TEST(EditorText, HebrewRunUnderTheCaret) {
  const std::string text = "L#a{bc}d#{x";
  struct Case {
    size_t caret;
    bool inside;
  } cases[] = {{3, false}, {4, true},   {5, true},   {6, true},
               {7, false}, {10, false}, {11, false}, {0, false}};
  for (const Case& c : cases) {
    EditorRun run = findEditorRun(text, c.caret);
    EXPECT_EQ(run.inside, c.inside) << c.caret;
    if (run.inside) {
      EXPECT_EQ(run.start, 4u);
      EXPECT_EQ(run.end, 6u);
    }
  }
}

TEST(EditorText, TypingInsideARun) {
  // A kaf typed to the left of mem-lamed inside a run becomes final; the caret moves left.
  std::string text = "#a{\x4B\x4E\x4C}b#";
  size_t caret = 3;  // after the typed kaf (the editor inserted it before the caret moved)
  ASSERT_TRUE(applyEditorRunChange(text, caret, true, false));
  EXPECT_EQ(text, "#a{\x4A\x4E\x4C}b#");
  EXPECT_EQ(caret, 3u);  // at the run's start it cannot move further left
  // From caret 5 the step left lands on 4, which is still inside the run's content starting at 3.
  caret = 5;
  ASSERT_TRUE(applyEditorRunChange(text, caret, true, false));
  EXPECT_EQ(caret, 4u);
  caret = 5;
  ASSERT_TRUE(applyEditorRunChange(text, caret, true, true));  // Delete: the caret stays
  EXPECT_EQ(caret, 5u);
  caret = 1;
  // Caret 1 lies between "#" and "a", outside every run, so nothing changes and false is returned.
  EXPECT_FALSE(applyEditorRunChange(text, caret, true, false));
  // Toggling with the caret at 4, just after the run's first letter, restores the bytes the first
  // change replaced.
  ASSERT_TRUE(toggleEditorRunFinal(text, 4));
  EXPECT_EQ(text, "#a{\x4B\x4E\x4C}b#");
  std::string empty = "#ab#";
  caret = 2;
  // An empty pair of braces is inserted at the caret, and the caret ends between them: caret 2 in
  // "#ab#" gives "#a{}b#" and caret 3.
  insertEditorRun(empty, caret);
  EXPECT_EQ(empty, "#a{}b#");
  EXPECT_EQ(caret, 3u);
}

TEST(EditorText, FormatWalk) {
  //                     01234567890123456789
  const std::string t = "#a{bc}d{ef#L#g}h##{z";
  // Only brace contents produce spans. Plain field text (a, d, h) and the text L between fields
  // produce none. A closed pair gives a Hebrew span, and an unclosed or unopened piece gives a
  // Latin one, cut at the field's end or the text's end.
  std::vector<EditorFormatSpan> spans = lexiconEditorFormats(t);
  // f only shortens building the expected spans in start, length, format order.
  auto f = [](size_t s, size_t n, EditorFormat k) { return EditorFormatSpan{s, n, k}; };
  std::vector<EditorFormatSpan> expected = {
      f(3, 2, EditorFormat::Hebrew),  // {bc}
      f(8, 2, EditorFormat::Latin),   // {ef not closed before the field's "#"
      f(13, 1, EditorFormat::Latin),  // g} without "{"
      f(19, 1, EditorFormat::Latin),  // {z open at the end of the text
  };
  ASSERT_EQ(spans.size(), expected.size());
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i].start, expected[i].start) << i;
    EXPECT_EQ(spans[i].length, expected[i].length) << i;
    EXPECT_EQ(spans[i].format, expected[i].format) << i;
  }
}

// make writes e.lex with one item of width 6 labelled "I". Record i gets key keys[i], item "i"+key
// and comment "c"+key, and is marked deleted when the matching entry of deleted is true; a shorter
// or empty deleted list leaves the rest live.
struct Editing : ::testing::Test {
  void make(const std::vector<std::string>& keys, const std::vector<bool>& deleted = {}) {
    std::vector<LexRecord> records;
    for (size_t i = 0; i < keys.size(); ++i)
      records.push_back(
          {keys[i], {"i" + keys[i]}, "c" + keys[i], i < deleted.size() && deleted[i]});
    makeLexicon("e.lex", {item(6, 0, "I")}, records);
    // The slot is replaced before reopening, so state from an earlier make does not carry into the
    // newly written file.
    slot = LexiconSlot();
    openLexiconFixture(slot, "e.lex", ui);
  }
  // (number, key in reading order, comment) of every live record in file order.
  std::vector<std::string> dump() {
    std::vector<std::string> out;
    LexiconRecord r;
    // Records begin right after the 1024-byte header.
    r.offset = 1024;
    while (readLexiconRecord(slot, r, ReadDirection::Forward, true)) {
      // Keys are stored in visual order, so they are reversed back to reading order for the
      // expectations.
      out.push_back(std::to_string(r.number) + ":" + reversed(r.key) + ":" + r.items[0] + ":" +
                    r.comment);
      // Advancing by the record's length moves to the next stored record; the read passes over
      // deleted ones, so their numbers never appear.
      r.offset += r.length;
    }
    return out;
  }
  // Returns 0 for a number that is deleted or absent, as the lexicon file tests show.
  int64_t offsetOf(int n) { return FindLexiconRecordByNumber(slot, n); }
  int headerCount() {
    // Reads the little-endian 32-bit value at byte 55 straight from disk, so the count written to
    // the header is checked independently of slot.recordCount.
    return int(loadLe32(reinterpret_cast<const uint8_t*>(readFile("e.lex").data()) + 55));
  }

  TempDir dir;
  RecordingUi ui;
  LexiconSlot slot;
};

TEST_F(Editing, AddPlacesInKeyOrderAndRenumbers) {
  make({});
  int n = 0;
  // The text before the first "#" lies outside any field and is ignored. n receives the number the
  // new record was given.
  EXPECT_EQ(lexiconAddRecord(slot, ui, "B", "I#x##c#", &n), LexiconEditResult::Done);
  EXPECT_EQ(n, 1);
  // The first record of an empty lexicon starts right at the end of the 1024-byte header.
  EXPECT_EQ(offsetOf(1), 1024);
  EXPECT_EQ(slot.recordCount, 1);
  EXPECT_EQ(headerCount(), 1);
  // Sorting last: appended.
  EXPECT_EQ(lexiconAddRecord(slot, ui, "D", "#y##d#", &n), LexiconEditResult::Done);
  EXPECT_EQ(n, 2);
  // Sorting first renumbers every record; an equal key goes before the existing one.
  EXPECT_EQ(lexiconAddRecord(slot, ui, "@", "#z##a#", &n), LexiconEditResult::Done);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(lexiconAddRecord(slot, ui, "C", "#w##d2#", &n), LexiconEditResult::Done);  // dalet
  EXPECT_EQ(n, 3);
  // The final order is @, B, C, D, and every record is renumbered 1 to 4 by position after the
  // insertions before B and between B and D.
  EXPECT_EQ(dump(), (std::vector<std::string>{"1:@:z:a", "2:B:x:c", "3:C:w:d2", "4:D:y:d"}));
  EXPECT_EQ(headerCount(), 4);
  EXPECT_EQ(slot.recordCount, 4);
  EXPECT_FALSE(test::hasTemporaryFiles());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Editing, EqualKeyGoesBeforeTheExistingOne) {
  make({"@", "A", "B"});
  int n = 0;
  // With keys @, A, B, the new A takes number 2, pushing the old A and B to 3 and 4.
  EXPECT_EQ(lexiconAddRecord(slot, ui, "A", "#new##n#", &n), LexiconEditResult::Done);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(dump(), (std::vector<std::string>{"1:@:i@:c@", "2:A:new:n", "3:A:iA:cA", "4:B:iB:cB"}));
}

TEST_F(Editing, AddRefusals) {
  make({"@"});
  // Every refused case below must leave e.lex byte-identical to this copy.
  const std::string before = readFile("e.lex");
  struct Case {
    std::string key, text;
    std::vector<Answer> answers;
    std::vector<int> messages;
    LexiconEditResult result;
  } cases[] = {
      {"A", "#a{b#", {}, {2098}, LexiconEditResult::Refused},
      {"", "#a#", {}, {2043}, LexiconEditResult::Refused},
      {"A#", "#a#", {}, {2043}, LexiconEditResult::Refused},
      {"A\xA1", "#a#", {Answer::No}, {2102}, LexiconEditResult::Refused},
      {"\xA2\xA2"
       "A",
       "#a#",
       {Answer::No},
       {2101},
       LexiconEditResult::Refused},
  };
  for (const Case& c : cases) {
    ui.clear();
    // Answers are queued before the call, so the question asked about the key gets the scripted
    // reply; No turns the addition into a refusal.
    for (Answer a : c.answers) ui.script({a});
    EXPECT_EQ(lexiconAddRecord(slot, ui, c.key, c.text), c.result) << c.key;
    EXPECT_EQ(ui.ids(), c.messages) << c.key;
    EXPECT_EQ(readFile("e.lex"), before) << c.key;
  }
  // After the loop the last message comes from the final case: the question about the key, shown
  // with the suspect-word caption and Yes/No buttons.
  EXPECT_EQ(ui.messages.back().captionId, Msg::SuspectWordCaption);
  EXPECT_EQ(ui.messages.back().buttons, Buttons::YesNo);
  ui.clear();
  ui.script({Answer::Yes});
  // Answering Yes to the same question lets the addition go through.
  EXPECT_EQ(lexiconAddRecord(slot, ui, "A\xA1", "#a##b#"), LexiconEditResult::Done);
  LexiconSlot closed;
  // A slot that was never opened is reported as not usable rather than as refused.
  EXPECT_EQ(lexiconAddRecord(closed, ui, "A", "#a#"), LexiconEditResult::NotUsable);
}

TEST_F(Editing, RecordNumbersBeyondEightDigitsAreRefused) {
  // The last record carries the largest number the field holds: an addition after it, or an
  // edit of a record whose number is outside the field's range, would write nine digits into
  // an eight-byte field.
  make({"@", "A"});
  std::string bytes = readFile("e.lex");
  // Searching from 1025 skips the first record's own marker at 1024, so this finds the start of
  // the second record. This holds here because no key, item or comment contains '#'.
  const size_t second = bytes.find('#', 1025);
  bytes.replace(second + lex::kNumberOffset, 8, "99999999");
  writeFile("e.lex", bytes);
  // The same bytes, with the first record's number also zeroed, are saved as z.lex for the edit
  // case below.
  bytes.replace(1024 + lex::kNumberOffset, 8, "00000000");
  writeFile("z.lex", bytes);
  slot = LexiconSlot();
  openLexiconFixture(slot, "e.lex", ui);
  ui.clear();
  // Adding B after the last record would need number 100000000, which does not fit, so the
  // addition is refused. The message names the number and the allowed range.
  EXPECT_EQ(lexiconAddRecord(slot, ui, "B", "#b#"), LexiconEditResult::Refused);
  EXPECT_EQ(ui.ids(), std::vector<int>{5350});
  EXPECT_EQ(ui.messages[0].text,
            "Záznam lexikonu e.lex nelze zapsat: číslo záznamu 100000000 je mimo rozsah 1 až "
            "99 999 999");
  // From the second record on, e.lex must still match the saved bytes, so the refused addition
  // wrote nothing into or after that record.
  EXPECT_EQ(readFile("e.lex").substr(second), bytes.substr(second));

  slot = LexiconSlot();
  openLexiconFixture(slot, "z.lex", ui);
  ui.clear();
  // Editing the record at 1024 keeps its number 0, which is outside 1 to 99,999,999, so the edit
  // is refused and z.lex stays byte-identical.
  EXPECT_EQ(lexiconEditRecord(slot, ui, 1024, "@", "#x#"), LexiconEditResult::Refused);
  EXPECT_EQ(ui.ids(), std::vector<int>{5350});
  EXPECT_EQ(readFile("z.lex"), bytes);
}

TEST_F(Editing, EditKeepsNumberAndPlace) {
  make({"@", "A", "B"});
  const std::string before = readFile("e.lex");
  // An item longer than its field is refused, not cut.
  EXPECT_EQ(lexiconEditRecord(slot, ui, offsetOf(2), "A", "I#longer item#\r\n#g#"),
            LexiconEditResult::Refused);
  EXPECT_EQ(ui.ids(), std::vector<int>{5632});
  EXPECT_EQ(readFile("e.lex"), before);
  ui.clear();
  // "longer" exactly fills the item's width of 6, and a 500-character comment is accepted. The
  // record keeps number 2 and its place between @ and B.
  EXPECT_EQ(
      lexiconEditRecord(slot, ui, offsetOf(2), "A", "I#longer#\r\n#" + std::string(500, 'g') + "#"),
      LexiconEditResult::Done);
  std::vector<std::string> d = dump();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1], "2:A:longer:" + std::string(500, 'g'));
  EXPECT_EQ(d[2], "3:B:iB:cB");
  // An empty key is refused on edit with the same message as on add.
  EXPECT_EQ(lexiconEditRecord(slot, ui, offsetOf(2), "", "#a##b#"), LexiconEditResult::Refused);
  EXPECT_EQ(ui.ids(), std::vector<int>{2043});
}

TEST_F(Editing, DeleteRenumbersAndEmptiesTheLastRecord) {
  make({"@", "A", "B"});
  EXPECT_EQ(lexiconDeleteRecord(slot, ui, offsetOf(2), "A"), LexiconEditResult::Done);
  EXPECT_EQ(dump(), (std::vector<std::string>{"1:@:i@:c@", "2:B:iB:cB"}));
  EXPECT_EQ(headerCount(), 2);
  make({"@"});
  // Deleting the only record leaves just the 1024-byte header, with a count of 0 both in the
  // header and in the slot.
  EXPECT_EQ(lexiconDeleteRecord(slot, ui, 1024, "@"), LexiconEditResult::Done);
  EXPECT_EQ(readFile("e.lex").size(), 1024u);
  EXPECT_EQ(headerCount(), 0);
  EXPECT_EQ(slot.recordCount, 0);
}

TEST_F(Editing, SortDropsDeletedRecordsAndOrdersByKey) {
  // The file order is C, deleted @, B, A, live @. Sorting drops the deleted @, keeps the live one
  // and renumbers by key.
  make({"C", "@", "B", "A", "@"}, {false, true, false, false, false});
  ASSERT_EQ(lexiconSort(slot, ui), LexiconEditResult::Done);
  std::vector<std::string> d = dump();
  EXPECT_EQ(d, (std::vector<std::string>{"1:@:i@:c@", "2:A:iA:cA", "3:B:iB:cB", "4:C:iC:cC"}));
  const std::string bytes = readFile("e.lex");
  EXPECT_EQ(loadLe32(reinterpret_cast<const uint8_t*>(bytes.data()) + 55), 4u);
  // The value at byte 59 drops to 0 along with slot.deletedCount, as no deleted record is left.
  EXPECT_EQ(loadLe32(reinterpret_cast<const uint8_t*>(bytes.data()) + 59), 0u);
  EXPECT_EQ(slot.deletedCount, 0);
}

TEST_F(Editing, SortLooksAtTheFirst29KeyBytesOnly) {
  // Keys whose first 29 stored bytes are equal keep their file order. Stored bytes are in
  // visual order, so these keys differ only in their first letter in reading order.
  const std::string common(29, 'B');
  // Stored reversed, "C"+common and "A"+common both start with 29 'B's and differ only in the 30th
  // byte, which the sort ignores. So C keeps its place before A.
  make({"C" + common, "A" + common, "@"});
  ASSERT_EQ(lexiconSort(slot, ui), LexiconEditResult::Done);
  std::vector<std::string> d = dump();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0], "1:@:i@:c@");
  // The item "iC" plus 29 'B's is cut to the width of 6, leaving "iC" and four 'B's; the comment
  // is not cut.
  EXPECT_EQ(d[1], "2:C" + common + ":iC" + common.substr(0, 4) + ":cC" + common);
}

// Names each change so the failure and kill tests can replay every change the same way on the
// fixture C, deleted A, B, D.
struct EditOp {
  const char* name;
  std::function<LexiconEditResult(LexiconSlot&, Ui&)> run;
};
const EditOp kEditOps[] = {
    {"insert", [](LexiconSlot& s, Ui& u) { return lexiconAddRecord(s, u, "@", "#n##c#"); }},
    {"append", [](LexiconSlot& s, Ui& u) { return lexiconAddRecord(s, u, "Z", "#n##c#"); }},
    {"edit",
     [](LexiconSlot& s, Ui& u) {
       // Record 3 is B, because the deleted A still holds number 2 in file order.
       return lexiconEditRecord(s, u, FindLexiconRecordByNumber(s, 3), "B", "#e##c#");
     }},
    {"delete",
     [](LexiconSlot& s, Ui& u) {
       return lexiconDeleteRecord(s, u, FindLexiconRecordByNumber(s, 3), "B");
     }},
    {"sort", [](LexiconSlot& s, Ui& u) { return lexiconSort(s, u); }},
    {"title",
     [](LexiconSlot& s, Ui& u) {
       // The title change reports a bool, mapped onto the same result values as the record
       // changes.
       return changeLexiconTitle(s, "Nový", u) ? LexiconEditResult::Done
                                               : LexiconEditResult::Failed;
     }},
};

// Every rewrite, failed at each of its write operations in turn, leaves the old file and no
// temporary file, and tells the person.
TEST_F(Editing, EveryRewriteSurvivesAFailedWrite) {
  for (const EditOp& op : kEditOps) {
    // n counts up from 1, failing the nth change operation, until the operation gets through. The
    // bound of 50 ends a loop that never completes.
    for (int n = 1;; ++n) {
      FailingFileSystem faults;
      make({"C", "A", "B", "D"}, {false, true});
      const std::string before = readFile("e.lex");
      ui.clear();
      // The failure is armed only after the fixture is rebuilt and its bytes saved.
      faults.failChange(n);
      const LexiconEditResult result = op.run(slot, ui);
      faults.off();
      EXPECT_FALSE(test::hasTemporaryFiles()) << op.name << " " << n;
      if (result == LexiconEditResult::Done) break;
      ASSERT_EQ(result, LexiconEditResult::Failed) << op.name << " " << n;
      EXPECT_TRUE(ui.showedWriteFailure()) << op.name << " " << n;
      EXPECT_EQ(readFile("e.lex"), before) << op.name << " " << n;
      // After a failed write the slot still works on the old file.
      EXPECT_TRUE(slot.usable()) << op.name << " " << n;
      ASSERT_LT(n, 50);
    }
  }
}

// Every edit with each of its reads failing in turn (opening the file again after the rewrite
// included) tells the person and leaves the file as it was, or, when only the reopening
// failed, holds the new content and says that the file cannot be opened.
TEST_F(Editing, EveryEditSurvivesAFailedRead) {
  int cases = 0;
  for (const EditOp& op : kEditOps) {
    make({"C", "A", "B", "D"}, {false, true});
    const std::string before = readFile("e.lex");
    // A fault-free run first records the file each operation should produce, so a partly failed
    // run can be compared against both versions.
    ASSERT_EQ(op.run(slot, ui), LexiconEditResult::Done) << op.name;
    const std::string after = readFile("e.lex");
    for (int n = 1;; ++n, ++cases) {
      FailingFileSystem faults;
      make({"C", "A", "B", "D"}, {false, true});
      ui.clear();
      faults.failRead(n);
      const LexiconEditResult result = op.run(slot, ui);
      faults.off();
      EXPECT_FALSE(test::hasTemporaryFiles()) << op.name << " " << n;
      // The loop ends at the first n for which the operation completes with no message shown.
      if (result == LexiconEditResult::Done && ui.messages.empty()) break;
      EXPECT_NE(result, LexiconEditResult::Done) << op.name << " " << n;
      ASSERT_FALSE(ui.messages.empty()) << op.name << " " << n;
      const std::string now = readFile("e.lex");
      // A changed file means the rewrite finished and only reopening failed. It must hold exactly
      // the new content, report 2017 last and leave the slot unusable.
      if (now != before) {
        EXPECT_EQ(now, after) << op.name << " " << n;
        EXPECT_EQ(ui.ids().back(), 2017) << op.name << " " << n;
        EXPECT_FALSE(slot.usable()) << op.name << " " << n;
      }
      ASSERT_LT(n, 200);
    }
  }
  std::printf("failed-read cases: lexicon edits %d\n", cases);
}

// Opening a lexicon with each of its reads failing in turn says so and leaves the slot unusable.
TEST_F(Editing, OpeningSurvivesAFailedRead) {
  make({"C", "A", "B", "D"});
  int n = 1;
  for (;; ++n) {
    FailingFileSystem faults;
    LexiconSlot s;
    ui.clear();
    faults.failRead(n);
    openLexiconFixture(s, "e.lex", ui);
    faults.off();
    // No message means the nth read was not failed during opening, so the loop ends there and n -
    // 1 failing cases were checked.
    if (ui.messages.empty()) {
      EXPECT_TRUE(s.usable()) << n;
      break;
    }
    EXPECT_FALSE(s.usable()) << n;
    ASSERT_LT(n, 100);
  }
  std::printf("failed-read cases: lexicon opening %d\n", n - 1);
}

TEST_F(Editing, ReadOnlySlotRefusesEveryChange) {
  make({"@"});
  // The slot gets a read-only file handle and the readOnly flag; the two refused calls below give
  // two beeps.
  ASSERT_TRUE(slot.file.open("e.lex", OpenMode::ReadOnly));
  slot.readOnly = true;
  EXPECT_EQ(lexiconAddRecord(slot, ui, "A", "#a##b#"), LexiconEditResult::NotUsable);
  EXPECT_EQ(lexiconSort(slot, ui), LexiconEditResult::NotUsable);
  EXPECT_EQ(ui.beeps, 2);
}

// Every edit ended at each of its file operations in turn, as a kill would: once opened for
// writing again the file is exactly the old or the new one, and the next edit works.
TEST_F(Editing, EveryEditKilledAtEachOperationLeavesTheOldOrTheNewFile) {
  for (const EditOp& op : kEditOps) {
    make({"C", "A", "B", "D"}, {false, true});
    const std::string before = readFile("e.lex");
    // As in the failed-read test, a clean run first captures the expected new file.
    ASSERT_EQ(op.run(slot, ui), LexiconEditResult::Done) << op.name;
    const std::string after = readFile("e.lex");
    // The first lambda rebuilds the fixture and the second runs the change. The third checks the
    // file after the run was ended at point n, and is told whether the run completed.
    const int killPoints = test::killAtEveryOperation(
        [&] {
          make({"C", "A", "B", "D"}, {false, true});
        },
        [&] { return op.run(slot, ui) == LexiconEditResult::Done; },
        [&](int n, bool completed) {
          // Opening for writing removes a killed rewrite's temporary file.
          closeLexiconSlot(slot);
          LexiconSlot again;
          test::RecordingUi quiet;
          openLexiconFixture(again, "e.lex", quiet);
          EXPECT_FALSE(test::hasTemporaryFiles()) << op.name << " " << n;
          const std::string now = readFile("e.lex");
          // A run that completed must leave exactly the new file; one stopped early may leave
          // either the old or the new one.
          EXPECT_TRUE(now == after || (!completed && now == before)) << op.name << " " << n;
          // The follow-up addition shows the file left behind still accepts writes.
          EXPECT_EQ(lexiconAddRecord(again, quiet, "Z", "#z##z#"), LexiconEditResult::Done)
              << op.name << " " << n;
        });
    std::printf("kill points: lexicon %s %d\n", op.name, killPoints);
  }
}

TEST_F(Editing, CreateLexiconHeaderByteForByte) {
  NewLexiconForm form;
  form.fields.name = "novy";
  form.fields.title = "Můj lexikon";
  form.itemCount = 2;
  form.items[0] = {12, 1, "Kmen"};
  form.items[1] = {60, 2, "Tajné"};
  std::string name;
  // With no names in use, the form's name gets the .lex extension and only the 1024-byte header is
  // written.
  ASSERT_EQ(createLexiconFromForm(form, {}, ui, name), NewLexiconResult::Created);
  EXPECT_EQ(name, "novy.lex");
  const std::string h = readFile("novy.lex");
  ASSERT_EQ(h.size(), 1024u);
  std::string expected(1024, '\0');
  expected.replace(0, 6, "hblx\x02\x01");
  expected.replace(6, 8, h.substr(6, 8));  // today's date
  expected.replace(14, 12, "Můj lexikon");
  // Byte 54 holds the key width, 30 when no width is typed; the checks test expects 100 there for
  // a typed width of 100.
  expected[54] = 30;
  expected[63] = 2;
  // Items start at byte 64 with one 24-byte entry each, so the second item's entry begins at 88.
  // Each entry starts with the width, here 12 for the first item, and holds the label from its
  // fifth byte.
  expected.replace(64, 8, std::string("\x0c\x01\0\0Kmen", 8));
  expected.replace(88, 10,
                   std::string("\x31\x10\0\0Tajné", 10));  // width 49 at most; system data is 16
  expected.replace(304, 4, std::string("\xee\0\0\0", 4));
  EXPECT_EQ(h, expected);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Editing, CreateLexiconChecks) {
  // old.lex already exists with one byte, so choosing the name old raises the overwrite question.
  writeFile("old.lex", "x");
  struct Case {
    std::function<void(NewLexiconForm&)> fill;
    std::vector<std::string> inUse;
    std::vector<Answer> answers;
    std::vector<int> messages;
    NewLexiconResult result;
  };
  // A form with its own width typed.
  auto width = [](std::string text) {
    return [text](NewLexiconForm& f) {
      f.fields.customWidth = true;
      f.fields.widthText = text;
    };
  };
  // Typed widths 4 and 101 and a non-number are refused, while 100 is accepted. Code page 256 is
  // refused and 0 accepted. A name with another extension is created as .lex with a notice, and a
  // bare extension or a path separator is refused. A name already in use is refused regardless of
  // letter case. An existing file is overwritten only on Yes.
  const Case cases[] = {
      {width("4"), {}, {}, {2009}, NewLexiconResult::Stay},
      {width("101"), {}, {}, {2009}, NewLexiconResult::Stay},
      {width("x"), {}, {}, {2009}, NewLexiconResult::Stay},
      {width("100"), {}, {}, {}, NewLexiconResult::Created},
      {[](NewLexiconForm& f) { f.fields.codePageText = "256"; },
       {},
       {},
       {2117},
       NewLexiconResult::Stay},
      {[](NewLexiconForm& f) { f.fields.codePageText = "0"; },
       {},
       {},
       {},
       NewLexiconResult::Created},
      {[](NewLexiconForm& f) { f.fields.name = "lex.txt"; },
       {},
       {},
       {2011},
       NewLexiconResult::Created},
      {[](NewLexiconForm& f) { f.fields.name = ".lex"; }, {}, {}, {2013}, NewLexiconResult::Stay},
      {[](NewLexiconForm& f) { f.fields.name = "a/b"; }, {}, {}, {2013}, NewLexiconResult::Stay},
      {[](NewLexiconForm& f) { f.fields.name = "Used"; },
       {"", "used.LEX"},
       {},
       {2019},
       NewLexiconResult::Stay},
      {[](NewLexiconForm& f) { f.fields.name = "old"; },
       {},
       {Answer::No},
       {2015},
       NewLexiconResult::Stay},
      {[](NewLexiconForm& f) { f.fields.name = "old"; },
       {},
       {Answer::Yes},
       {2015},
       NewLexiconResult::Created},
  };
  int i = 0;
  for (const Case& c : cases) {
    NewLexiconForm form;
    // Each case starts from a distinct name new0, new1 and so on, so case 3 (width 100) creates
    // new3.lex, checked at the end.
    form.fields.name = "new" + std::to_string(i++);
    c.fill(form);
    ui.clear();
    for (Answer a : c.answers) ui.script({a});
    std::string name;
    EXPECT_EQ(createLexiconFromForm(form, c.inUse, ui, name), c.result) << form.fields.name;
    EXPECT_EQ(ui.ids(), c.messages) << form.fields.name;
  }
  // The Yes answer replaced the one-byte old.lex with a 1024-byte header, and lex.txt was created
  // as lex.lex.
  EXPECT_EQ(readFile("old.lex").size(), 1024u);
  EXPECT_EQ(readFile("lex.lex").size(), 1024u);
  EXPECT_EQ(readFile("new3.lex")[54], 100);
}

}  // namespace
}  // namespace selin::test
