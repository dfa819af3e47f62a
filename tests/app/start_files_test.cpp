#include "app/start_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "book/book_writer.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace selin {
namespace {

void makeDataFiles() {
  ASSERT_EQ(test::runCli({"dict", "new", "into.2he", "--into"}).exitCode, 0);
  ASSERT_EQ(test::runCli({"dict", "new", "from.he2", "--from"}).exitCode, 0);
  ASSERT_EQ(test::runCli({"lex", "new", "words.lex"}).exitCode, 0);
  BookSource book;
  book.title = "Bible";
  book.charset = 238;
  book.books.push_back({"Genesis", "Gen", {{1, 1, "In the beginning"}}});
  std::string error;
  ASSERT_TRUE(writeBookFile("bible.dbk", book, &error)) << error;
}

// The kind comes from the first bytes, whatever the name says; the extension decides only for
// a file without a known magic, so that its slot gives the usual message.
TEST(StartFiles, KindByMagicThenByExtension) {
  test::TempDir dir;
  makeDataFiles();
  rename("into.2he", "into.dbk");
  rename("words.lex", "words");
  test::writeFile("damaged.he2", "hbdi\x04\x07 and more");
  test::writeFile("short.lex", "hbl");
  test::writeFile("notes.txt", "hbbk\x01 text");
  test::writeFile("notes.TXT", "plain");
  const std::pair<const char*, DataKind> cases[] = {
      {"into.dbk", DataKind::DictionaryIntoHebrew},
      {"from.he2", DataKind::DictionaryFromHebrew},
      {"words", DataKind::Lexicon},
      {"bible.dbk", DataKind::Book},
      {"damaged.he2", DataKind::DictionaryFromHebrew},
      {"short.lex", DataKind::Lexicon},
      {"notes.txt", DataKind::Book},
      {"notes.TXT", DataKind::Unknown},
      {"missing.DBK", DataKind::Book},
      {"missing", DataKind::Unknown},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(dataFileKind(name), kind) << name;
}

TEST(StartFiles, SlotIsTheSameNameOrTheFirstFreeOrTheLast) {
  AppState state;
  EXPECT_EQ(slotForFile(state, DataKind::Book, "a.dbk"), 0);
  state.books[0].enabled = true;
  state.books[0].fileName = "a.dbk";
  state.books[2].enabled = true;
  EXPECT_EQ(slotForFile(state, DataKind::Book, "a.dbk"), 0);
  EXPECT_EQ(slotForFile(state, DataKind::Book, "b.dbk"), 1);
  for (BookSlot& b : state.books) b.enabled = true;
  EXPECT_EQ(slotForFile(state, DataKind::Book, "b.dbk"), kBookSlots - 1);

  // A dictionary looks only at its own direction.
  state.dict.at(kFromHebrew, 0).open = 1;
  EXPECT_EQ(slotForFile(state, DataKind::DictionaryFromHebrew, "x.he2"), 1);
  EXPECT_EQ(slotForFile(state, DataKind::DictionaryIntoHebrew, "x.2he"), 0);
  for (LexiconSlot& l : state.lex) l.open = 1;
  EXPECT_EQ(slotForFile(state, DataKind::Lexicon, "x.lex"), kLexiconSlots - 1);
  EXPECT_EQ(slotForFile(state, DataKind::Unknown, "x"), -1);
}

TEST(StartFiles, OpensEachKindIntoItsSlotAndKeepsTheOthers) {
  test::TempDir dir;
  makeDataFiles();
  AppState state;
  test::RecordingUi ui;
  ASSERT_TRUE(openNamedFile(state, ui, "from.he2").opened);
  OpenedFile into = openNamedFile(state, ui, "into.2he");
  EXPECT_TRUE(into.opened);
  EXPECT_EQ(into.slot, 0);
  EXPECT_TRUE(state.dict.at(kFromHebrew, 0).usable());
  EXPECT_TRUE(state.dict.at(kIntoHebrew, 0).usable());
  // The same file again stays in its slot.
  EXPECT_EQ(openNamedFile(state, ui, "from.he2").slot, 0);
  EXPECT_TRUE(state.dict.at(kFromHebrew, 0).usable());

  OpenedFile lex = openNamedFile(state, ui, "words.lex");
  EXPECT_TRUE(lex.opened);
  EXPECT_EQ(state.lex[0].fileName, "words.lex");
  OpenedFile book = openNamedFile(state, ui, "bible.dbk");
  EXPECT_TRUE(book.opened);
  EXPECT_EQ(book.shownBooks, std::vector<int>{0});
  EXPECT_TRUE(ui.messages.empty());

  // Refusals show the slot's message and leave what is open.
  test::writeFile("foreign.bin", "nothing of ours");
  const std::pair<const char*, int> refused[] = {{"missing.lex", 2017}, {"foreign.bin", 2025}};
  for (const auto& [name, id] : refused) {
    ui.clear();
    EXPECT_FALSE(openNamedFile(state, ui, name).opened) << name;
    EXPECT_EQ(ui.ids(), std::vector<int>{id}) << name;
  }
  EXPECT_TRUE(state.lex[0].file.isOpen());
  EXPECT_TRUE(state.dict.at(kFromHebrew, 0).usable());
}

// In the user's own folder a file the user may not write is opened read-only, not refused, and
// its editing commands are refused. (Root may write any file, so root cannot see this.)
TEST(StartFiles, FileTheUserMayNotWriteOpensReadOnly) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
  test::TempDir dir;
  makeDataFiles();
  chmod("from.he2", 0444);
  chmod("words.lex", 0444);
  AppState state;
  test::RecordingUi ui;
  ASSERT_TRUE(openNamedFile(state, ui, "from.he2").opened);
  ASSERT_TRUE(openNamedFile(state, ui, "into.2he").opened);
  EXPECT_EQ(state.dict.at(kFromHebrew, 0).mode, OpenMode::ReadOnly);
  EXPECT_EQ(state.dict.at(kIntoHebrew, 0).mode, OpenMode::ReadWrite);
  state.main.activeDirection = kFromHebrew;
  EXPECT_FALSE(editingPossible(state));
  state.main.activeDirection = kIntoHebrew;
  EXPECT_TRUE(editingPossible(state));
  ASSERT_TRUE(openNamedFile(state, ui, "words.lex").opened);
  EXPECT_TRUE(state.lex[0].readOnly);
  state.main.activeKind = 1;
  EXPECT_FALSE(editingPossible(state));
  EXPECT_TRUE(ui.messages.empty());
}

TEST(StartFiles, WorkFolder) {
  test::TempDir dir;
  mkdir("data", 0700);
  mkdir("demo", 0700);
  mkdir("empty", 0700);
  test::writeFile("demo/selin.ini", "settings");
  test::writeFile("demo/a.dbk", "book");
  mkdir("demo/sub", 0700);

  // A named file's folder wins; a program that is not installed works where it is started.
  WorkFolderInputs in;
  in.files = {"data/x.dbk", "y.lex"};
  in.installed = true;
  EXPECT_EQ(chooseWorkFolder(in).folder, dir.path() + "/data");
  in.files.clear();
  in.installed = false;
  in.currentFolder = dir.file("empty");
  WorkFolder plain = chooseWorkFolder(in);
  EXPECT_EQ(plain.folder, dir.file("empty"));
  EXPECT_FALSE(plain.userData);

  // Installed and started in an empty folder: the user's data folder, made once from the demo.
  in.installed = true;
  in.dataHome = dir.file("home");
  in.demoFolder = dir.file("demo");
  WorkFolder first = chooseWorkFolder(in);
  EXPECT_EQ(first.folder, dir.file("home/selin"));
  EXPECT_TRUE(first.userData);
  EXPECT_EQ(test::readFile(dir.file("home/selin/a.dbk")), "book");
  test::writeFile(dir.file("home/selin/a.dbk"), "edited");
  EXPECT_EQ(chooseWorkFolder(in).folder, dir.file("home/selin"));
  EXPECT_EQ(test::readFile(dir.file("home/selin/a.dbk")), "edited");

  // A folder with a selin.ini, or with a file the config folder's settings name, is used.
  in.currentFolder = dir.file("demo");
  EXPECT_EQ(chooseWorkFolder(in).folder, dir.file("demo"));
  test::writeFile("data/b.lex", "lexicon");
  AppSettings config;
  config.lex[0] = {1, "b.lex"};
  std::string text;
  for (int line = 0; line < kSettingLineCount; ++line)
    text += formatSettingLine(config, line) + "\n";
  test::writeFile("config.ini", text);
  in.currentFolder = dir.file("data");
  in.configSettings = dir.file("config.ini");
  EXPECT_EQ(chooseWorkFolder(in).folder, dir.file("data"));
  in.configSettings.clear();
  EXPECT_EQ(chooseWorkFolder(in).folder, dir.file("home/selin"));

  // A data folder that cannot be made leaves the choice empty.
  in.dataHome = dir.file("demo/selin.ini");
  EXPECT_TRUE(chooseWorkFolder(in).folder.empty());
}

}  // namespace
}  // namespace selin
