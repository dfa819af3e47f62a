// The open-lexicons dialog over plain fields and the lexicon title change: which files a slot
// takes, which message refuses the others, and that a refused OK changes no slot.
#include "lexicon/open_dialog.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/file_builders.h"

namespace selin::test {
namespace {

class OpenLexiconsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    makeLexicon("a.lex", {item(10, 0, "Tvar")}, {{"ab", {"x"}, "c"}});
    makeLexicon("b.lex", {}, {});
  }
  // Slot k opened on `name` as at start-up.
  void open(int k, const std::string& name) { openLexiconFixture(slots[size_t(k)], name, ui); }

  TempDir dir;
  RecordingUi ui;
  LexiconSlots slots;
};

TEST_F(OpenLexiconsDialog, DamagedAndWrongFilesAreRefusedByBrowse) {
  std::string bytes = readFile("a.lex");
  struct Case {
    const char* name;
    size_t offset;
    char value;
    int message;
  } cases[] = {
      {"magic.lex", 0, 'x', 2025},
      {"variant.lex", 5, 0, 2025},  // byte 5 wrong is damage, even with a wrong kind byte too
      {"kind.lex", 4, 4, 2029},
      {"keywidth.lex", lex::kKeyWidthOffset, char(200), 2025},
  };
  for (const Case& c : cases) {
    std::string damaged = bytes;
    damaged[c.offset] = c.value;
    if (c.offset == 5) damaged[4] = 4;
    writeFile(c.name, damaged);
    LexiconDialogFields fields = beginOpenLexiconsDialog(slots);
    ui.clear();
    EXPECT_FALSE(browseLexiconFile(fields, 0, std::string("/elsewhere/") + c.name, ui)) << c.name;
    EXPECT_EQ(ui.ids(), std::vector<int>{c.message}) << c.name;
    EXPECT_EQ(ui.messages.at(0).text.find(c.name) != std::string::npos, true);
    EXPECT_TRUE(fields[0].name.empty());
  }
  // A missing file does nothing; a good one fills the field with its bare name and title.
  LexiconDialogFields fields = beginOpenLexiconsDialog(slots);
  ui.clear();
  EXPECT_FALSE(browseLexiconFile(fields, 1, "missing.lex", ui));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(browseLexiconFile(fields, 1, "/some/dir/a.lex", ui));
  EXPECT_EQ(fields[1].name, "a.lex");
  EXPECT_EQ(fields[1].title, "Test lexicon");
}

TEST_F(OpenLexiconsDialog, OkOpensTheTickedSlots) {
  open(0, "a.lex");
  LexiconDialogFields fields = beginOpenLexiconsDialog(slots);
  EXPECT_FALSE(slots[0].file.isOpen());  // no lexicon is open while the dialog is
  EXPECT_TRUE(fields[0].checked);
  EXPECT_EQ(fields[0].name, "a.lex");
  fields[1] = {true, "", "b.lex"};
  fields[2] = {true, "", " a2.lex"};  // a leading blank empties the field
  ASSERT_TRUE(confirmOpenLexiconsDialog(slots, fields, OpenMode::ReadWrite, ui, "Arial"));
  EXPECT_TRUE(slots[0].usable());
  EXPECT_TRUE(slots[1].usable());
  EXPECT_EQ(slots[1].fileName, "b.lex");
  EXPECT_EQ(slots[2].open, 0);
  EXPECT_EQ(slots[2].fileName, "");
  EXPECT_FALSE(fields[2].checked);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OpenLexiconsDialog, RefusedOkLeavesTheSlots) {
  open(0, "a.lex");
  writeFile("dict.lex", std::string("hbdi\x04\x00", 6) + std::string(1018, '\0'));
  struct Case {
    LexiconDialogField second;
    int message;
  } cases[] = {
      {{true, "", "A.LEX"}, 2031},  // the same file in another letter case
      {{true, "", "missing.lex"}, 2017},
      {{true, "", "dict.lex"}, 2025},
      {{true, "", "a-name-that-is-longer-than-31-ch.lex"}, 2017},
  };
  for (const Case& c : cases) {
    LexiconDialogFields fields = beginOpenLexiconsDialog(slots);
    fields[1] = c.second;
    ui.clear();
    EXPECT_FALSE(confirmOpenLexiconsDialog(slots, fields, OpenMode::ReadWrite, ui, "Arial"));
    EXPECT_EQ(ui.ids(), std::vector<int>{c.message}) << c.second.name;
    EXPECT_EQ(slots[1].fileName, "");
    EXPECT_EQ(slots[0].fileName, "a.lex");
    cancelOpenLexiconsDialog(slots, OpenMode::ReadWrite);
    EXPECT_TRUE(slots[0].usable());
  }
  // An unticked field is not checked at all.
  LexiconDialogFields fields = beginOpenLexiconsDialog(slots);
  fields[1] = {false, "", "missing.lex"};
  EXPECT_TRUE(confirmOpenLexiconsDialog(slots, fields, OpenMode::ReadWrite, ui, "Arial"));
  EXPECT_EQ(slots[1].fileName, "missing.lex");
  EXPECT_EQ(slots[1].open, 0);
}

TEST_F(OpenLexiconsDialog, CancelReopensWhatWasOpen) {
  open(0, "a.lex");
  open(1, "b.lex");
  beginOpenLexiconsDialog(slots);
  // A file damaged while the dialog was open stays closed instead of being read.
  std::string b = readFile("b.lex");
  b[0] = 'x';
  writeFile("b.lex", b);
  cancelOpenLexiconsDialog(slots, OpenMode::ReadOnly);
  EXPECT_TRUE(slots[0].usable());
  EXPECT_TRUE(slots[0].readOnly);
  EXPECT_EQ(slots[0].itemCount, 1);
  EXPECT_FALSE(slots[1].usable());
  EXPECT_EQ(slots[1].open, 1);
}

TEST_F(OpenLexiconsDialog, TitleChange) {
  open(0, "a.lex");
  const std::string before = readFile("a.lex");
  ASSERT_TRUE(changeLexiconTitle(slots[0], std::string(50, 'T'), ui));
  EXPECT_EQ(slots[0].title, std::string(39, 'T'));
  EXPECT_TRUE(slots[0].usable());
  const std::string after = readFile("a.lex");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(lex::kTitleOffset, 40), std::string(39, 'T') + '\0');
  EXPECT_EQ(after.substr(0, lex::kTitleOffset), before.substr(0, lex::kTitleOffset));
  EXPECT_EQ(after.substr(54), before.substr(54));
  // A short title is followed by its terminator and blanks.
  ASSERT_TRUE(changeLexiconTitle(slots[0], "Nový", ui));
  EXPECT_EQ(readFile("a.lex").substr(lex::kTitleOffset, 40),
            std::string("Nový") + '\0' + std::string(40 - 6, ' '));
  EXPECT_EQ(slots[0].title, "Nový");
  // The record still reads after the slot was reopened.
  LexiconRecord r;
  r.offset = 0;
  EXPECT_TRUE(readLexiconRecord(slots[0], r, ReadDirection::Forward, true));
  EXPECT_EQ(r.comment, "c");

  // A failed rewrite leaves the file and the title, tells 2045 and keeps the slot usable.
  const std::string kept = readFile("a.lex");
  FailingFileSystem faults;
  faults.failChange(1);
  EXPECT_FALSE(changeLexiconTitle(slots[0], "Jiný", ui));
  faults.off();
  EXPECT_TRUE(ui.shown(2045));
  EXPECT_EQ(readFile("a.lex"), kept);
  EXPECT_EQ(slots[0].title, "Nový");
  EXPECT_TRUE(slots[0].usable());
  EXPECT_FALSE(test::hasTemporaryFiles());

  // Nothing to change in a slot without a file, or one opened read-only.
  ui.clear();
  EXPECT_FALSE(changeLexiconTitle(slots[1], "x", ui));
  slots[0].readOnly = true;
  EXPECT_FALSE(changeLexiconTitle(slots[0], "x", ui));
  EXPECT_EQ(ui.beeps, 2);
}

}  // namespace
}  // namespace selin::test
