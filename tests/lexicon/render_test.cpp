/*
 * Tests that a lexicon record is written as RTF by comparing exact output bytes. The fixture
 * builds frames from a Latin face and sizes and fills a three-item slot and a record. Display mode
 * hides braces, # marks and the system-data item, while Editor mode keeps them visible. The
 * template test covers a record with no data, and the last test shows the list's first row as the
 * current record.
 */
#include "lexicon/render.h"

#include <gtest/gtest.h>

#include "support/file_builders.h"

namespace selin::test {
namespace {

// The record mixes braced runs, a backslash, the high byte 0xE9 and a CRLF, so one render
// exercises every escaping and font-switching rule.
struct Render : ::testing::Test {
  Render() {
    RtfFrameInputs in;
    in.latinFace = "Arial";
    in.latinSize = 14;
    in.hebrewSize = 24;
    frame = buildRtfFrames(in, kDefaultLexiconColors);
    slot.keyWidth = 30;
    slot.itemCount = 3;
    slot.items[0] = item(10, 1, "Kmen");
    slot.items[1] = item(8, 0, "Druh");
    slot.items[2] = item(6, 16, "Sys");
    record.key = "@A";
    record.items[0] = "ab{@A}c";
    record.items[1] = "x\\y";
    record.items[2] = "secret";
    record.comment = "{@A}, slovo\xE9 {B}{C}\r\nz";
  }
  RtfFrame frame;
  LexiconSlot slot;
  LexiconRecord record;
  RtfOutput out;

  // The prefixes differ in font (f3 Latin, f4 Hebrew), size and colour: cf2 for items, cf1 for
  // Hebrew comment runs and cf0 for Latin ones.
  static constexpr const char* kLabel = "\\plain\\f3\\fs14\\cf2\\b ";
  static constexpr const char* kItemHeb = "\\plain\\f4\\fs24\\cf2 ";
  static constexpr const char* kItemLat = "\\plain\\f3\\fs14\\cf2 ";
  static constexpr const char* kComHeb = "\\plain\\f4\\fs24\\cf1 ";
  static constexpr const char* kComLat = "\\plain\\f3\\fs14\\cf0 ";
  // The two trailing zero bytes belong to out.bytes() only; out.document() ends at the trailer, as
  // the long-comment test checks.
  std::string end() const { return frame.trailer + std::string(2, '\0'); }
};

TEST_F(Render, DisplayMode) {
  // The false argument keeps Hebrew runs in f4; passing true moves them to f5, as the script-face
  // test shows.
  renderLexiconRecord(slot, record, frame, false, LexiconRenderMode::Display, out);
  // Items come two to a line: the first is followed by five blanks, the second by a paragraph
  // break. The backslash of "x\y" is doubled and 0xE9 becomes \'e9.
  const std::string expected =
      frame.header + kLabel + "Kmen" + "ab" + kItemHeb + "@A" + kItemLat + "c" + "     " + kLabel +
      "Druh" + "x\\\\y" + "\r\n\\par " +
      // the system-data item is not shown
      "\r\n\\par " + kComLat +
      // the switch back to Latin waits for the comma; "}{" gives no switch; the pending switch
      // survives the line break and comes before "z"
      kComHeb + "@A" + kComLat + ", slovo\\'e9 " + kComHeb + "B" + kComHeb + "C" + "\r\n\\par " +
      kComLat + "z" + end();
  EXPECT_EQ(out.bytes(), expected);
}

TEST_F(Render, EditorModeKeepsEveryMarkVisible) {
  renderLexiconRecord(slot, record, frame, false, LexiconRenderMode::Editor, out);
  const std::string expected =
      frame.header + kLabel + "Kmen#ab\\{" + kItemHeb + "@A" + kItemLat + "\\}c#" + "     " +
      kLabel + "Druh#x\\\\y#" + "\r\n\\par " + kLabel + "Sys#secret#" + "     " + "\r\n\\par " +
      kComLat + "#" + "\\{" + kComHeb + "@A" + kComLat + "\\}" + ", slovo\\'e9 " + "\\{" + kComHeb +
      "B" + kComLat + "\\}" + "\\{" + kComHeb + "C" + kComLat + "\\}" + "\r\n\\par z#" + end();
  EXPECT_EQ(out.bytes(), expected);
}

TEST_F(Render, ScriptFaceEmptyItemsAndUnescapedLabels) {
  slot.items[0].label = "\\b0 L";  // labels are written as they stand
  record.items[0] = "{@}";
  record.items[1] = "";
  record.comment = "{A}";
  renderLexiconRecord(slot, record, frame, true, LexiconRenderMode::Display, out);
  EXPECT_EQ(out.bytes(), frame.header + kLabel + "\\b0 L" + "\\plain\\f5\\fs24\\cf2 @" + kItemLat +
                             "     " + kLabel + "Druh" + "\r\n\\par " + "\r\n\\par " + kComLat +
                             "\\plain\\f5\\fs24\\cf1 A" + end());
  renderLexiconRecord(slot, record, frame, false, LexiconRenderMode::Editor, out);
  // An empty item still keeps both of its # marks in Editor mode.
  EXPECT_NE(out.document().find(std::string(kLabel) + "Druh##\r\n\\par "), std::string::npos);
}

TEST_F(Render, LongCommentIsCutBeforeTheTrailer) {
  // Each 0xE9 grows to the four characters \'e9. The cut falls on a whole escape, so the body is
  // at least the limit and at most three characters over it.
  record.comment = std::string(lex::kMaxComment, '\xE9');
  renderLexiconRecord(slot, record, frame, false, LexiconRenderMode::Display, out);
  const std::string_view doc = out.document();
  ASSERT_TRUE(doc.ends_with(frame.trailer));
  const size_t body = doc.size() - frame.trailer.size();
  EXPECT_GE(body, kLexiconCommentLimit);
  EXPECT_LT(body, kLexiconCommentLimit + 4);
  EXPECT_TRUE(doc.substr(0, body).ends_with("\\'e9"));
  EXPECT_EQ(out.bytes().size(), doc.size() + 2);
}

TEST_F(Render, EmptyTemplate) {
  renderEmptyLexiconRecord(slot, frame, out);
  // Every label uses the Latin comment prefix with empty ## fields; the comment line is "#   #".
  EXPECT_EQ(out.bytes(), frame.header + kComLat + "Kmen##     " + kComLat + "Druh##\r\n\\par " +
                             kComLat + "Sys##     " + "\r\n\\par " + kComLat + "#   #\\par " +
                             end());
}

TEST_F(Render, ShowCurrentRecordReadsRowZero) {
  TempDir dir;
  RecordingUi ui;
  makeLexicon("s.lex", {item(5, 0, "I")}, {{"@", {"one"}, "c1"}, {"A", {"two"}, "c2"}});
  LexiconSlot s;
  openLexiconFixture(s, "s.lex", ui);
  LexiconList list;
  LexiconRecord current;
  // With no filled row there is nothing to show and no byte is written.
  EXPECT_FALSE(showCurrentLexiconRecord(s, list, frame, false, out, current));
  EXPECT_EQ(out.size(), 0u);
  // Row zero carries the key, the number and the offset found for record 2, and the record is read
  // from that row.
  list.rows[0] = {"A", 2, FindLexiconRecordByNumber(s, 2)};
  list.filled = 1;
  ASSERT_TRUE(showCurrentLexiconRecord(s, list, frame, false, out, current));
  EXPECT_EQ(current.number, 2);
  EXPECT_NE(out.document().find("two"), std::string::npos);
  EXPECT_NE(out.document().find("c2"), std::string::npos);
}

}  // namespace
}  // namespace selin::test
