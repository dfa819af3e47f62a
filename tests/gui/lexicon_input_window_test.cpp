// The lexicon input window: adding a record typed into the record text (with a Hebrew run typed
// through the key map), editing it and deleting it, each checked in the lexicon file.
#include <QtTest>
#include <memory>

#include "gui/lexicon/lexicon_input_window.h"
#include "gui/lexicon/lexicon_view.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/dictionary/word_list.h"
#include "lexicon/search.h"
#include "main_window_fixture.h"

using namespace selin;
using namespace selin::gui;
using namespace selin::guitest;

namespace {

// Every live record of the lexicon file as (key, comment).
std::vector<std::pair<std::string, std::string>> records(const std::string& name) {
  test::RecordingUi ui;
  LexiconSlot slot;
  test::openLexiconFixture(slot, name, ui);
  std::vector<std::pair<std::string, std::string>> out;
  LexiconRecord r;
  r.offset = lex::kHeaderSize;
  while (readLexiconRecord(slot, r, ReadDirection::Forward, true)) {
    out.emplace_back(r.key, r.comment);
    r.offset += r.length;
  }
  return out;
}

// Puts the caret of the record text just after the first occurrence of `text`.
void caretAfter(RecordTextEdit* edit, const QString& text) {
  const int at = edit->toPlainText().indexOf(text);
  QVERIFY(at >= 0);
  QTextCursor c = edit->textCursor();
  c.setPosition(at + int(text.size()));
  edit->setTextCursor(c);
}

}  // namespace

class LexiconInputWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TempDir> dir_;
  test::RecordingUi ui_;

 private slots:
  void init() {
    dir_ = std::make_unique<test::TempDir>();
    writePair("pair");
    writeLexicon("lexicon.lex");
    writeSettings(sessionSettings(1, 1));
  }
  void cleanup() { dir_.reset(); }

  void addEditAndDeleteARecord() {
    MainWindow w(ui_);
    startShown(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    LexiconInputWindow* input = w.lexiconInputWindow();

    // Add: the headword and a comment with a Hebrew run typed between the braces.
    w.command(Command::ToolAdd);
    QVERIFY(input->isVisible());
    QCOMPARE(input->windowTitle(), QString::fromUtf8("Přidej nové slovo"));
    const std::string ben = visual("בֵּן");
    typeWord(input->headword(), ben);
    RecordTextEdit* text = input->recordText();
    QVERIFY(text->toPlainText().contains("Strong##"));
    caretAfter(text, "Strong#");
    QTest::keyClicks(text, "H1121");
    caretAfter(text, "\n#");  // into the comment field
    QTest::keyClicks(text, "syn ");
    text->insertHebrewRun();
    typeWord(text, ben);
    input->confirm();
    QVERIFY(!input->isVisible());
    // Typed right to left with the final nun completed: stored in visual order.
    const std::string benLetters = "\x4F\x64";
    auto recs = records("lexicon.lex");
    QCOMPARE(recs.size(), size_t(6));
    bool found = false;
    for (const auto& [key, com] : recs)
      if (key == letters(ben)) {
        found = true;
        QCOMPARE(QString::fromStdString(com).left(5), QString("syn {"));
        QCOMPARE(com.substr(5, 2), benLetters);
      }
    QVERIFY(found);
    QCOMPARE(w.wordList()->text(0, 0), fromGlyphs(letters(ben)));
    QVERIFY(w.lexiconView()->toPlainText().contains("syn"));

    // Edit the record shown in row 0: the headword cannot change.
    w.command(Command::ToolEdit);
    QCOMPARE(input->windowTitle(), QString::fromUtf8("Edituj slovo"));
    QVERIFY(!input->headword()->isEnabled());
    caretAfter(text, "syn");
    QTest::keyClicks(text, ", potomek");
    input->confirm();
    recs = records("lexicon.lex");
    QCOMPARE(recs.size(), size_t(6));
    for (const auto& [key, com] : recs)
      if (key == letters(ben)) QVERIFY(com.rfind("syn, potomek {", 0) == 0);

    // A text whose markup does not pair is refused and the window stays open.
    w.command(Command::ToolEdit);
    caretAfter(text, "potomek");
    QTest::keyClicks(text, "#");
    input->confirm();
    QVERIFY(ui_.shown(2098));
    QVERIFY(input->isVisible());
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!input->isVisible());

    // Delete.
    w.command(Command::ToolDelete);
    QCOMPARE(input->windowTitle(), QString::fromUtf8("Smaž slovo"));
    QVERIFY(!input->recordText()->isEnabled());
    input->confirm();
    QCOMPARE(records("lexicon.lex").size(), size_t(5));
    QCOMPARE(w.statusText(0), QString::fromUtf8("HEB-->   5 slov"));
    w.close();
  }

  // A record longer than the editor opens with its first lines (the header items) in view.
  void editorOpensAtTheTop() {
    std::string comment;
    for (int i = 0; i < 200; ++i) comment += "slovo ";
    test::makeLexicon("lexicon.lex", {test::item(10, 1, "Strong"), test::item(10, 1, "Druh")},
                      {{visual("אָב"), {"H1", "subst"}, comment}});
    MainWindow w(ui_);
    startShown(w);
    w.command(Command::ToolEdit);
    RecordTextEdit* text = w.lexiconInputWindow()->recordText();
    QVERIFY(QTest::qWaitForWindowExposed(text));
    QVERIFY(text->verticalScrollBar()->maximum() > 0);
    QCOMPARE(text->verticalScrollBar()->value(), 0);
    QCOMPARE(text->cursorForPosition(QPoint(5, 5)).blockNumber(), 0);
    w.close();
  }
};

QTEST_MAIN(LexiconInputWindowTest)
#include "lexicon_input_window_test.moc"
