/*
 * Tests the RTF export of dictionaries and lexicons, mostly by building a fixture file in a
 * temporary directory, opening it into a slot, exporting, and comparing the written file byte for
 * byte with a document assembled from the frame pieces below. Further tests cover exporting a
 * single selected entry, font-size clamping, the overwrite question, the refusal to overwrite a
 * file the program holds open, and failed writes, which must keep the old target and leave no
 * temporary file. The last test checks the dialog helpers that derive the file name and point
 * sizes.
 */
#include "export/rtf_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "export/handheld.h"
#include "support/file_builders.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace selin {
namespace {

using test::DictRecord;
using test::LexRecord;
using test::readFile;
using test::writeFile;

// The pieces of the export frame for the request defaults (charset 238, Arial, Latin 12 pt,
// Hebrew 22 pt), written out so the whole document is checked byte for byte.
const std::string kBlackHeader =
    "{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fcharset238\\fprq2 Arial;}"
    "{\\f1\\froman\\fcharset0\\fprq2 HebrewUniversal;}"
    "{\\f2\\froman\\fcharset0\\fprq2 HebrewUniversalS;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;}\r\n";
// Differs from the black header only in the colour table: in colour mode, colour 1 becomes blue
// and colour 2 red. In black mode all three entries are black, so the same `\cf` indices print
// black.
const std::string kColorHeader =
    "{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fcharset238\\fprq2 Arial;}"
    "{\\f1\\froman\\fcharset0\\fprq2 HebrewUniversal;}"
    "{\\f2\\froman\\fcharset0\\fprq2 HebrewUniversalS;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}\r\n";
// RTF font sizes are given in half-points, so the 12 pt Latin default appears as `\fs24` here and
// in `L`, and 22 pt Hebrew as `\fs44`.
const std::string kTrailer = "\r\n\\par \r\n\\par \\pard\\plain\\f0\\fs24\\b \r\n\\par }";
const std::string L = "\\plain\\f0\\fs24\\cf0 ";      // comment Latin
const std::string H = "\\plain\\f1\\fs44\\cf1 ";      // comment Hebrew
const std::string HS = "\\plain\\f2\\fs44\\cf1 ";     // comment Hebrew, script face
const std::string IL = "\\plain\\f0\\fs24\\cf2\\b ";  // item label
const std::string IH = "\\plain\\f1\\fs44\\cf2 ";     // item Hebrew
const std::string ILat = "\\plain\\f0\\fs24\\cf2 ";   // item Latin
// Separates the key, the translation and the record type within a dictionary line.
const std::string kTabs = " \\tab \\tab ";
const std::string kPar = "\r\n\\par ";

// Only the name, the point sizes and colour are set. Every other field keeps the
// `RtfExportRequest` default, which the whole-file tests rely on.
RtfExportRequest request(const std::string& name) {
  RtfExportRequest r;
  r.fileName = name;
  r.hebrewPoints = 22;
  r.latinPoints = 12;
  r.inColor = false;
  return r;
}

// Into Hebrew: a Czech word, a deleted record, a word with RTF's special characters.
std::vector<DictRecord> intoHebrewRecords() {
  // The first key holds a byte above 127, and its value a backslash. The middle record has type 1,
  // the deleted marker the test name refers to, so it must not appear in the output.
  return {{"\xE8"
           "aj",
           "@\xA1\\", 'n'},
          {"zzz", "A", 1},
          {"a\\b{c}", "B", 0}};
}

TEST(RtfExport, DictionaryIntoHebrewByteForByteSkippingDeletedRecords) {
  test::TempDir dir;
  writeFile("cz.2he",
            test::dictionaryBytes(kIntoHebrew, intoHebrewRecords(), test::narrowShape("Cz")));
  test::RecordingUi ui;
  DictionarySlot slot;
  ASSERT_TRUE(test::openDictionaryFixture(slot, "cz.2he", kIntoHebrew, ui));
  std::vector<int> progress;
  auto out = exportDictionaryRtf(ui, request("out.rtf"), slot, std::nullopt,
                                 [&](int p) { progress.push_back(p); });
  EXPECT_EQ(out, ExportOutcome::Done);
  EXPECT_TRUE(ui.messages.empty());
  // Bytes above 127 become `\'xx` in lowercase hex, and `\`, `{` and `}` get a backslash in front.
  // Each Hebrew value starts with a blank after its control word. A type-0 record writes an empty
  // Latin run, and every record ends with two `\par`.
  EXPECT_EQ(readFile("out.rtf"),
            kBlackHeader +                                                                   //
                L + "\\'e8aj" + kTabs + H + " @\\'a1\\\\" + kTabs + L + "n" + kPar + kPar +  //
                L + "a\\\\b\\{c\\}" + kTabs + H + " B" + kTabs + L + kPar + kPar +           //
                kTrailer);
  EXPECT_FALSE(test::hasTemporaryFiles());
  // Three records: every step of 10 is passed once, in order, ending at 100.
  EXPECT_EQ(progress, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

TEST(RtfExport, DictionaryFromHebrewPutsTheHebrewKeyFirst) {
  test::TempDir dir;
  writeFile("he.he2",
            test::dictionaryBytes(kFromHebrew, {{"@\\", "voda", 'x'}}, test::narrowShape("He")));
  test::RecordingUi ui;
  DictionarySlot slot;
  ASSERT_TRUE(test::openDictionaryFixture(slot, "he.he2", kFromHebrew, ui));
  RtfExportRequest r = request("out.rtf");
  r.script = true;
  ASSERT_EQ(exportDictionaryRtf(ui, r, slot, std::nullopt, {}), ExportOutcome::Done);
  // `script = true` switches the Hebrew key to font `f2` (`HS`). From Hebrew, the key comes first
  // and the Latin translation second.
  EXPECT_EQ(readFile("out.rtf"), kBlackHeader + HS + " @\\\\" + kTabs + L + "voda" + kTabs + "x" +
                                     kPar + kPar + kTrailer);
}

// Requested sizes are clamped before doubling: 99 pt Latin becomes `\fs100` (50 pt) and 3 pt
// Hebrew `\fs10` (5 pt). An empty dictionary yields only the header and trailer.
TEST(RtfExport, SizesAreClampedAndDoubled) {
  test::TempDir dir;
  writeFile("cz.2he", test::dictionaryBytes(kIntoHebrew, {}, test::narrowShape("Cz")));
  test::RecordingUi ui;
  DictionarySlot slot;
  ASSERT_TRUE(test::openDictionaryFixture(slot, "cz.2he", kIntoHebrew, ui));
  RtfExportRequest r = request("out.rtf");
  r.hebrewPoints = 3;
  r.latinPoints = 99;
  ASSERT_EQ(exportDictionaryRtf(ui, r, slot, std::nullopt, {}), ExportOutcome::Done);
  EXPECT_EQ(readFile("out.rtf"),
            kBlackHeader + "\r\n\\par \r\n\\par \\pard\\plain\\f0\\fs100\\b \r\n\\par }");
  // The argument order is charset, face, Latin points, Hebrew points, colour flag, colours. The
  // frame is checked directly because no Hebrew appears in the empty export.
  RtfFrame f = buildExportRtfFrame(238, "Arial", 99, 3, false, kDefaultLexiconColors);
  EXPECT_EQ(f.commentHebrew, "\\plain\\f1\\fs10\\cf1 ");
}

TEST(RtfExport, DictionarySelectedEntry) {
  test::TempDir dir;
  writeFile("cz.2he",
            test::dictionaryBytes(kIntoHebrew, intoHebrewRecords(), test::narrowShape("Cz")));
  test::RecordingUi ui;
  DictionarySlot slot;
  ASSERT_TRUE(test::openDictionaryFixture(slot, "cz.2he", kIntoHebrew, ui));
  RtfExportRequest r = request("out.rtf");
  r.wholeFile = false;
  // Row 2 selects the third stored record. The deleted record at row 1 does not shift it.
  ASSERT_EQ(exportDictionaryRtf(ui, r, slot, 2, {}), ExportOutcome::Done);
  EXPECT_EQ(readFile("out.rtf"), kBlackHeader + L + "a\\\\b\\{c\\}" + kTabs + H + " B" + kTabs + L +
                                     kPar + kPar + kTrailer);

  // An empty list, and a row whose record is deleted or gone, leave nothing to export.
  for (std::optional<int> row :
       {std::optional<int>(), std::optional<int>(1), std::optional<int>(7)}) {
    test::RecordingUi noRow;
    // The file is removed so that the whole-file export does not meet an existing target and ask
    // the overwrite question, which `noRow` has no scripted answer for.
    std::remove("none.rtf");
    EXPECT_EQ(exportDictionaryRtf(noRow, request("none.rtf"), slot, row, {}),
              ExportOutcome::Done);  // whole file: the row does not matter
    RtfExportRequest selectedOnly = request("sel.rtf");
    selectedOnly.wholeFile = false;
    // With selection only, no row, a deleted record's row, or a row past the end all give message
    // 2115 and a beep, and no file is created.
    EXPECT_EQ(exportDictionaryRtf(noRow, selectedOnly, slot, row, {}), ExportOutcome::StayInDialog);
    EXPECT_EQ(noRow.ids(), std::vector<int>{2115});
    EXPECT_EQ(noRow.messages[0].caption, "Informace");
    EXPECT_EQ(noRow.messages[0].icon, Icon::Warning);
    EXPECT_EQ(noRow.beeps, 1);
    EXPECT_FALSE(test::exists("sel.rtf"));
  }
}

std::vector<LexiconHeaderItem> lexiconItems() {
  // Item widths are 8, 6 and 10. The middle item carries the system-data attribute, so its text
  // never reaches the export.
  LexiconHeaderItem number{8, 1, {0, 0}, "\xC8."};  // "Č." in cp1250
  LexiconHeaderItem hidden{6, lex::kAttrSystemData, {0, 0}, "sys"};
  LexiconHeaderItem form{10, 0, {0, 0}, "Tvar:"};
  return {number, hidden, form};
}

// Hebrew runs that start with a vowel after a blank, a run closed before a comma, a line
// break, a backslash right after a run, and a Czech letter.
const std::string kComment =
    "slovo {\xA1"
    "C}, d\xE1le\r\n{D}\\x";
// The blank before a vowel-initial run moves into the Hebrew run as its base. The CRLF becomes
// `\par`. The backslash after `}` is written escaped before the switch back to Latin.
const std::string kCommentRtf =
    "slovo" + H + " \\'a1C" + L + ", d\\'e1le\r\n\\par " + H + "D\\\\" + L + "x";

// The second record is deleted and must be skipped. Its items, and the hidden `secret`, must never
// appear in any output.
std::vector<LexRecord> lexiconRecords() {
  return {{"A@",
           {"H1", "secret",
            " {\xA1"
            "B} x"},
           kComment},
          {"BB", {"H2", "gone", ""}, "deleted", true},
          {"CC", {"H3", "", ""}, "last"}};
}

TEST(RtfExport, LexiconWithItemsHidesSystemDataAndGivesVowelsABase) {
  test::TempDir dir;
  writeFile("lx.lex",
            test::lexiconBytes(lexiconItems(), lexiconRecords(), test::exportLexiconShape()));
  test::RecordingUi ui;
  LexiconSlot slot;
  ASSERT_TRUE(test::openLexiconFixture(slot, "lx.lex", ui));
  RtfExportRequest r = request("lx.rtf");
  r.inColor = true;
  ASSERT_EQ(exportLexiconRtf(ui, r, slot, std::nullopt, {}), ExportOutcome::Done);
  // Item labels are bold. The first visible item is followed by five blanks, the last item is not.
  // In ` {\xA1B} x`, the blank before the brace becomes the vowel's base, and ` x` returns to the
  // Latin item style.
  const std::string first = IL + "\\'c8.H1     " + IL + "Tvar:" + IH + " \\'a1B" + ILat + " x" +
                            kPar + kPar + L + kCommentRtf + kPar + kPar;
  const std::string last =
      IL + "\\'c8.H3     " + IL + "Tvar:" + kPar + kPar + L + "last" + kPar + kPar;
  EXPECT_EQ(readFile("lx.rtf"), kColorHeader + first + last + kTrailer);
}

TEST(RtfExport, LexiconWithoutItemsWritesKeyAndComment) {
  test::TempDir dir;
  writeFile("lx.lex",
            test::lexiconBytes(lexiconItems(), lexiconRecords(), test::exportLexiconShape()));
  test::RecordingUi ui;
  LexiconSlot slot;
  ASSERT_TRUE(test::openLexiconFixture(slot, "lx.lex", ui));
  RtfExportRequest r = request("lx.rtf");
  r.withItems = false;
  ASSERT_EQ(exportLexiconRtf(ui, r, slot, std::nullopt, {}), ExportOutcome::Done);
  // Without items, each record writes its key in the item Hebrew style followed by its comment.
  // The key `A@` is expected as ` @A`, characters reversed. The deleted record is skipped.
  EXPECT_EQ(readFile("lx.rtf"), kBlackHeader + IH + " @A" + kPar + L + kCommentRtf + kPar + kPar +
                                    IH + " CC" + kPar + L + "last" + kPar + kPar + kTrailer);

  // The selected record only: the one at list row 0's offset.
  r.wholeFile = false;
  r.fileName = "sel.rtf";
  // Lexicon selection is passed as a record offset, not a list row. The test requires a nonzero
  // offset for record number 3 (`CC`).
  const int64_t offset = FindLexiconRecordByNumber(slot, 3);
  ASSERT_NE(offset, 0);
  ASSERT_EQ(exportLexiconRtf(ui, r, slot, offset, {}), ExportOutcome::Done);
  EXPECT_EQ(readFile("sel.rtf"),
            kBlackHeader + IH + " CC" + kPar + L + "last" + kPar + kPar + kTrailer);
  r.fileName = "none.rtf";
  // With selection only and no offset, the export stays in the dialog with 2115, and `none.rtf` is
  // never created.
  EXPECT_EQ(exportLexiconRtf(ui, r, slot, std::nullopt, {}), ExportOutcome::StayInDialog);
  EXPECT_EQ(ui.ids(), std::vector<int>{2115});
  EXPECT_FALSE(test::exists("none.rtf"));
}

// Calls the entry writer directly on a hand-filled slot, with no file. Item 0 has width 3, and
// item 1 is system data.
TEST(RtfExport, LexiconEntryWriterEdgeCases) {
  LexiconSlot slot;
  slot.keyWidth = 10;
  slot.itemCount = 2;
  slot.items[0] = {3, 1, {0, 0}, "A"};
  slot.items[1] = {4, 31, {0, 0}, "sys"};  // any attribute 16..31 is system data
  RtfFrame f = buildExportRtfFrame(238, "Arial", 12, 22, false, kDefaultLexiconColors);
  struct Case {
    std::string item;
    std::string comment;
    std::string expected;
  };
  const Case cases[] = {
      // The item text is cut to its width; an unpaired "}" switches to Latin again.
      {"abcdef", "", IL + "Aabc     " + kPar + L + kPar + kPar},
      {"}", "x", IL + "A" + ILat + "     " + kPar + L + "x" + kPar + kPar},
      // A vowel run at the very start also gets its base; no blank was there to drop.
      {"", "{\xA5@}", IL + "A     " + kPar + L + H + " \\'a5@" + kPar + kPar},
      // Only a blank directly before "{" is dropped, and only for a vowel run.
      {"", "a  {@}", IL + "A     " + kPar + L + "a  " + H + "@" + kPar + kPar},
      {"", "a  {\xA5@}", IL + "A     " + kPar + L + "a " + H + " \\'a5@" + kPar + kPar},
      // Two runs with nothing between them stay one Hebrew run; a lone LF is copied.
      {"", "{@}{A}\n", IL + "A     " + kPar + L + H + "@" + H + "A" + L + "\n" + kPar + kPar},
  };
  for (const Case& c : cases) {
    LexiconRecord rec;
    rec.items[0] = c.item;
    // Never expected in any output, because item 1's attribute marks it as system data.
    rec.items[1] = "hide";
    rec.comment = c.comment;
    std::string out;
    writeLexiconEntry(out, f, false, true, slot, rec);
    EXPECT_EQ(out, c.expected) << c.item << "|" << c.comment;
  }
}

TEST(RtfExport, OverwriteQuestionAndEmptyName) {
  test::TempDir dir;
  writeFile("cz.2he",
            test::dictionaryBytes(kIntoHebrew, intoHebrewRecords(), test::narrowShape("Cz")));
  test::RecordingUi ui;
  DictionarySlot slot;
  ASSERT_TRUE(test::openDictionaryFixture(slot, "cz.2he", kIntoHebrew, ui));

  // The existing target decides whether the overwrite question is asked. Answering No leaves it
  // untouched and keeps the dialog open.
  writeFile("out.rtf", "old");
  ui.script({Answer::No});
  EXPECT_EQ(exportDictionaryRtf(ui, request("out.rtf"), slot, std::nullopt, {}),
            ExportOutcome::StayInDialog);
  ASSERT_EQ(ui.ids(), std::vector<int>{2015});
  EXPECT_EQ(ui.messages[0].caption, "Varování");
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
  EXPECT_EQ(readFile("out.rtf"), "old");

  ui.clear();
  ui.script({Answer::Yes});
  EXPECT_EQ(exportDictionaryRtf(ui, request("out.rtf"), slot, std::nullopt, {}),
            ExportOutcome::Done);
  EXPECT_NE(readFile("out.rtf"), "old");

  ui.clear();
  // An empty name only beeps: no message and no file.
  EXPECT_EQ(exportDictionaryRtf(ui, request(""), slot, std::nullopt, {}),
            ExportOutcome::StayInDialog);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.beeps, 1);
}

// An export may not overwrite a file open in another slot, whatever name leads to it; the
// handheld export alike.
TEST(RtfExport, AFileOpenInTheProgramIsRefused) {
  test::TempDir dir;
  writeFile("cz.2he",
            test::dictionaryBytes(kIntoHebrew, intoHebrewRecords(), test::narrowShape("Cz")));
  writeFile("open.lex", "a lexicon");
  writeFile("other.rtf", "old");
  // Both links reach `open.lex`, a file listed in `openFiles`. The test expects the refusal to
  // recognise it through a symbolic link and a hard link alike.
  std::filesystem::create_symlink("open.lex", "link.rtf");
  std::filesystem::create_hard_link("open.lex", "hard.mdd");
  test::RecordingUi ui;
  DictionarySlot slot;
  ASSERT_TRUE(test::openDictionaryFixture(slot, "cz.2he", kIntoHebrew, ui));
  const std::vector<std::string> open = {"cz.2he", "open.lex"};
  RtfExportRequest r = request("link.rtf");
  r.openFiles = open;
  EXPECT_EQ(exportDictionaryRtf(ui, r, slot, std::nullopt, {}), ExportOutcome::StayInDialog);
  MddExportRequest mdd{"hard.mdd", true};
  mdd.openFiles = open;
  // An empty table marked as loaded gets past the table check, so the refusal here must come from
  // the open-file check.
  EXPECT_EQ(exportHandheld(ui, mdd, HandheldCharTable{{}, true}, slot, {}, {}),
            ExportOutcome::StayInDialog);
  ASSERT_EQ(ui.ids(), (std::vector<int>{5640, 5640}));
  EXPECT_EQ(ui.messages[0].text,
            "Soubor link.rtf je v programu otevřen, export jej nemůže přepsat.\n\nZvolte prosím "
            "jiný název");
  // The linked file keeps its content after both refusals.
  EXPECT_EQ(readFile("open.lex"), "a lexicon");
  // A file no slot holds is only asked about.
  ui.clear();
  ui.script({Answer::No});
  r.fileName = "other.rtf";
  EXPECT_EQ(exportDictionaryRtf(ui, r, slot, std::nullopt, {}), ExportOutcome::StayInDialog);
  EXPECT_EQ(ui.ids(), std::vector<int>{2015});
}

TEST(RtfExport, FailedWritesLeaveTheTargetAndNoTemporaryFile) {
  test::TempDir dir;
  writeFile("cz.2he",
            test::dictionaryBytes(kIntoHebrew, intoHebrewRecords(), test::narrowShape("Cz")));
  test::RecordingUi ui;
  DictionarySlot slot;
  ASSERT_TRUE(test::openDictionaryFixture(slot, "cz.2he", kIntoHebrew, ui));

  // A folder that does not exist, a directory in the way, and the N-th write failing.
  EXPECT_EQ(exportDictionaryRtf(ui, request("missing/out.rtf"), slot, std::nullopt, {}),
            ExportOutcome::StayInDialog);
  ASSERT_EQ(ui.ids(), std::vector<int>{2080});
  // The message names only the file, not its folder.
  EXPECT_EQ(ui.messages[0].text, "Soubor out.rtf nelze otevřít!");
  EXPECT_EQ(ui.messages[0].caption, "Chyba");
  EXPECT_EQ(ui.messages[0].icon, Icon::Warning);
  std::filesystem::create_directory("dir.rtf");
  ui.clear();
  EXPECT_EQ(exportDictionaryRtf(ui, request("dir.rtf"), slot, std::nullopt, {}),
            ExportOutcome::StayInDialog);
  EXPECT_EQ(ui.ids(), std::vector<int>{2080});
  // The directory in the way is left as it was.
  EXPECT_TRUE(std::filesystem::is_directory("dir.rtf"));

  writeFile("out.rtf", "old");
  // `failChange(n)` makes the n-th file-system change fail, and `n` grows until the export
  // succeeds. Every failed run must keep `old`, show the overwrite question then 2080, and leave
  // no temporary file. The loop gives up at 20.
  for (int n = 1;; ++n) {
    ui.clear();
    ui.script({Answer::Yes});
    FailingFileSystem faults;
    faults.failChange(n);
    ExportOutcome out = exportDictionaryRtf(ui, request("out.rtf"), slot, std::nullopt, {});
    faults.off();
    EXPECT_FALSE(test::hasTemporaryFiles()) << n;
    if (out == ExportOutcome::Done) break;
    EXPECT_EQ(readFile("out.rtf"), "old") << n;
    EXPECT_EQ(ui.ids(), (std::vector<int>{2015, 2080})) << n;
    ASSERT_LT(n, 20);
  }
  EXPECT_NE(readFile("out.rtf"), "old");
}

TEST(RtfExport, DialogFields) {
  EXPECT_EQ(exportFileName("slovnik", ".rtf"), "slovnik.rtf");
  EXPECT_EQ(exportFileName("", ".rtf"), "");
  // The base name is cut so that it keeps at most 49 bytes: 60 `a`s become 49 `a`s plus `.mdd`.
  EXPECT_EQ(exportFileName(std::string(60, 'a'), ".mdd"), std::string(49, 'a') + ".mdd");
  // A cut never splits a UTF-8 character.
  EXPECT_EQ(exportFileName(std::string(48, 'a') + "\xC5\xA1", ".rtf"),
            std::string(48, 'a') + ".rtf");

  // A leading blank and trailing text are accepted, and a negative number is kept. An empty field,
  // a non-numeric field or a bare `+` gives the default, 22.
  const std::pair<const char*, int> sizes[] = {{"14", 14}, {" 7pt", 7}, {"-3", -3},
                                               {"", 22},   {"abc", 22}, {"+", 22}};
  for (auto [text, value] : sizes) EXPECT_EQ(exportSizeField(text, 22), value) << text;

  // The first argument turns on items, colour and the option controls. The sizes are derived from
  // the two numbers by truncating multiplication.
  RtfExportDialogInit lex = initRtfExportDialog(true, 38, 16);
  EXPECT_TRUE(lex.withItems && lex.inColor && lex.optionsEnabled);
  EXPECT_EQ(lex.hebrewPoints, 22);  // 38 x 0.6 = 22.8
  EXPECT_EQ(lex.latinPoints, 12);   // 16 x 0.8 = 12.8
  RtfExportDialogInit dict = initRtfExportDialog(false, 25, 20);
  EXPECT_FALSE(dict.withItems || dict.inColor || dict.optionsEnabled);
  // 25 × 0.6 = 15 and 20 × 0.8 = 16, both already whole.
  EXPECT_EQ(dict.hebrewPoints, 15);
  EXPECT_EQ(dict.latinPoints, 16);
}

}  // namespace
}  // namespace selin
