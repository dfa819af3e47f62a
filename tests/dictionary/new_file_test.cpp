/*
 * Checks the creation of new dictionary files in two steps. checkNewFileDialog validates the
 * dialog's NewFileFields against the names already open, writes its corrections back into the
 * fields, and returns a NewFilePlan only when the dialog may close. createDictionaryFile then
 * writes a header-only file from such a plan and a sort order. The tests cover each field check
 * and its message, the confirmation before overwriting, the exact header bytes, and a custom sort
 * order from loadCustomSortOrder that is stored in the new file and read back when it is opened.
 */
#include "dictionary/new_file.h"

#include <gtest/gtest.h>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "support/file_builders.h"

namespace selin {
namespace {

using test::RecordingUi;

TEST(NewFile, DialogChecks) {
  // One dialog input, with the message ids it must raise and, when a plan results, that plan's
  // file name, width and code page. width and codePage default to 30 and 238, so most cases leave
  // them out.
  struct Case {
    const char* what;
    NewFileFields fields;
    std::vector<int> messages;
    std::string fileName;  // empty: the dialog stays
    int width = 30;
    int codePage = 238;
  } cases[] = {
      {"plain", {0, "slovnik", "T", false, "", "238"}, {}, "slovnik.2he"},
      {"extension cut", {0, "slovnik.txt", "", false, "", "238"}, {2011}, "slovnik.2he"},
      {"only an extension", {1, ".2he", "", false, "", "238"}, {2013}, ""},
      {"empty", {0, "", "", false, "", "238"}, {2013}, ""},
      {"path", {0, "a/b", "", false, "", "238"}, {2013}, ""},
      {"width 4", {0, "s", "", true, "4", "238"}, {2009}, ""},
      {"width 5", {1, "s", "", true, "5", "238"}, {}, "s.he2", 5},
      {"width 100", {2, "s", "", true, "100", "238"}, {}, "s.lex", 100},
      {"width 101", {0, "s", "", true, "101", "238"}, {2009}, ""},
      {"width text", {0, "s", "", true, "x", "238"}, {2009}, ""},
      {"standard width ignores the field", {0, "s", "", false, "4", "238"}, {}, "s.2he"},
      {"code page 256", {0, "s", "", false, "", "256"}, {2117}, ""},
      {"code page -1", {0, "s", "", false, "", "-1"}, {2117}, ""},
      {"code page 0", {0, "s", "", false, "", "0"}, {}, "s.2he", 30, 0},
      {"width checked before code page", {0, "s", "", true, "3", "999"}, {2009}, ""},
      {"in use by a dictionary slot", {0, "Used", "", false, "", "238"}, {2019}, ""},
      {"in use by a lexicon slot", {2, "lex", "", false, "", "238"}, {2019}, ""},
      {"longer than 63", {0, std::string(64, 'n'), "", false, "", "238"}, {}, ""},
  };
  // Names open in the slots. Matching ignores case, as "Used" and "lex" show. The extension comes
  // from the first field: 0 gives .2he, 1 gives .he2 and 2 gives .lex.
  const std::vector<std::string> inUse = {"", "used.2he", "other.he2", "LEX.lex"};
  for (Case& c : cases) {
    test::TempDir dir;
    RecordingUi ui;
    auto plan = checkNewFileDialog(c.fields, inUse, ui);
    EXPECT_EQ(ui.ids(), c.messages) << c.what;
    // A plan exists exactly when the case names a file. The over-long name is refused without any
    // message.
    EXPECT_EQ(plan.has_value(), !c.fileName.empty()) << c.what;
    if (!plan) continue;
    EXPECT_EQ(plan->fileName, c.fileName) << c.what;
    EXPECT_EQ(plan->width, c.width) << c.what;
    EXPECT_EQ(plan->codePage, c.codePage) << c.what;
  }
}

TEST(NewFile, FieldsAreWrittenBackAndMessagesAreExact) {
  test::TempDir dir;
  RecordingUi ui;
  NewFileFields f{0, "slovnik.txt", std::string(50, 'x'), false, "", " 12abc"};
  auto plan = checkNewFileDialog(f, {}, ui);
  ASSERT_TRUE(plan);
  // Fields are corrected in place: the extension is cut (with message 2011), the 50-character
  // title is cut to 39, and " 12abc" becomes "12", losing the leading blank and the trailing
  // letters.
  EXPECT_EQ(f.name, "slovnik");
  EXPECT_EQ(f.title, std::string(39, 'x'));
  EXPECT_EQ(f.codePageText, "12");
  EXPECT_EQ(ui.messages[0].text, "Zadaný název souboru byl opraven");
  EXPECT_EQ(ui.messages[0].caption, "Informace");

  std::vector<std::string> inUse = {"slovnik.2he"};
  ui.clear();
  // After the write-back f.name reads "slovnik", so the planned slovnik.2he collides with the
  // listed name.
  checkNewFileDialog(f, inUse, ui);
  EXPECT_EQ(ui.messages[0].text,
            "Soubor slovnik.2he již program používá.\n\nZvolte prosím jiný název");
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
}

TEST(NewFile, AnExistingFileIsOverwrittenOnlyOnYes) {
  test::TempDir dir;
  test::writeFile("s.2he", "old");
  RecordingUi ui;
  NewFileFields f{0, "s", "", false, "", "238"};
  // When a file of that name exists, the dialog asks 2015 with Yes and No buttons. No gives no
  // plan. Yes gives a plan, and creating the file replaces the three old bytes with a bare
  // 1024-byte header.
  ui.script({Answer::No});
  EXPECT_FALSE(checkNewFileDialog(f, {}, ui));
  EXPECT_EQ(ui.ids(), std::vector<int>{2015});
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
  ui.script({Answer::Yes});
  auto plan = checkNewFileDialog(f, {}, ui);
  ASSERT_TRUE(plan);
  ASSERT_TRUE(createDictionaryFile(*plan, StandardLatinOrder, ui));
  EXPECT_EQ(test::readFile("s.2he").size(), 1024u);
}

TEST(NewFile, HeaderBytes) {
  test::TempDir dir;
  RecordingUi ui;
  // A plan with width 42 and code page 0; both width bytes, 54 and 55, take the 42.
  NewFilePlan plan{kNewFromHebrew, "n.he2", "Titulek", 42, 0};
  ASSERT_TRUE(createDictionaryFile(plan, StandardLatinOrder, ui));
  const std::string s = test::readFile("n.he2");
  ASSERT_EQ(s.size(), 1024u);
  const auto* b = reinterpret_cast<const uint8_t*>(s.data());
  // The checks walk the header in order: six fixed bytes, an 8-digit date at 6, the NUL-padded
  // 40-byte title at 14, the widths at 54 and 55, a 1 at 56, and three zero little-endian 32-bit
  // words from 57. After those come zero filler up to 480, fixed bytes from 480 to 490, and from
  // 512 the sort order in 2-byte entries.
  EXPECT_EQ(s.substr(0, 6), std::string("hbdi\x04\x01", 6));
  EXPECT_EQ(s.substr(6, 8), todayDate());
  for (char c : s.substr(6, 8)) EXPECT_TRUE(c >= '0' && c <= '9');
  EXPECT_EQ(s.substr(14, 40), "Titulek" + std::string(33, '\0'));
  EXPECT_EQ(b[54], 42);
  EXPECT_EQ(b[55], 42);
  EXPECT_EQ(b[56], 1);
  EXPECT_EQ(loadLe32(b + 57), 0u);
  EXPECT_EQ(loadLe32(b + 61), 0u);
  EXPECT_EQ(loadLe32(b + 65), 0u);
  for (int i = 69; i < 480; ++i) EXPECT_EQ(b[i], 0) << i;
  for (int i = 480; i < 490; ++i) EXPECT_EQ(b[i], 0xAA) << i;
  EXPECT_EQ(b[490], 0xA0);
  for (int i = 491; i < 512; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(std::string(s.data() + 512, 8), std::string("A\0a\0\xC1\0\xE1\0", 8));
  EXPECT_EQ(std::string(s.data() + 512 + 2 * 26, 4), std::string("Chch", 4));
  // It opens as an empty dictionary.
  DictionarySlot slot;
  test::openInto(slot, "n.he2", kFromHebrew);
  EXPECT_TRUE(slot.usable());
  EXPECT_EQ(slot.count, 0);
}

TEST(NewFile, CustomSortOrder) {
  test::TempDir dir;
  RecordingUi ui;
  // Lines starting with '#' are comments; the other lines hold three comma-separated numbers.
  test::writeFile("my.tab", "# order\n66,0,1\n98,0,0\n65,0,0\n0,0,0\n");
  auto order = loadCustomSortOrder(dir.file("my.tab"), ui);
  ASSERT_TRUE(order);
  // collate returns -1 here because "b" comes before "A" under the loaded order.
  EXPECT_EQ(collate("b", "A", *order), -1);
  EXPECT_FALSE(loadCustomSortOrder(dir.file("none.tab"), ui));
  ASSERT_EQ(ui.ids(), std::vector<int>{2080});
  // The error names only the base name of the file, although a full path was passed.
  EXPECT_EQ(ui.messages[0].text, "Soubor none.tab nelze otevřít!");
  NewFilePlan plan{kNewIntoHebrew, "c.2he", "", 30, 238};
  ASSERT_TRUE(createDictionaryFile(plan, *order, ui));
  DictionarySlot slot;
  test::openInto(slot, "c.2he", kIntoHebrew);
  // The custom order is stored in the file and read back equal. Byte 480 holds 0x80 here, where
  // the standard-order file holds 0xAA.
  EXPECT_EQ(slot.fileOrder, *order);
  EXPECT_EQ(test::readFile("c.2he")[480], char(0x80));
}

}  // namespace
}  // namespace selin
