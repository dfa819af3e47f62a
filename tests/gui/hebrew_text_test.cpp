// Hebrew and Latin text in the main window's own widgets: what the clipboard receives from the
// word list and the record editor, the refusal of text the file's code page cannot hold, and
// the search word kept when a dictionary pair replaces the lexicon.
#include <QClipboard>
#include <QMimeData>
#include <QtTest>
#include <memory>

#include "gui/dictionary/input_window.h"
#include "gui/lexicon/lexicon_input_window.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/dictionary/word_list.h"
#include "main_window_fixture.h"

using namespace selin;
using namespace selin::gui;
using namespace selin::guitest;
using selin::test::RecordingUi;
using selin::test::TempDir;

// Each test builds its own main window over fixture files in a fresh temporary directory. The
// window is created only in start(), after its files are written, and cleanup() closes it before
// the directory is removed.
class HebrewTextTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  // QtTest keeps one object for all slots, so init() replaces the recorder and the message ids
  // compared with ui_.ids() start empty in each test.
  RecordingUi ui_;
  std::unique_ptr<MainWindow> w_;

  // kind and direction go straight into Opt_last_session: start(0, 1) opens the from-Hebrew
  // dictionary of the pair, and start(1, 1) opens the lexicon.
  void start(int kind, int direction) {
    writePair("pair");
    writeLexicon("lexicon.lex");
    writeSettings(sessionSettings(kind, direction));
    w_ = std::make_unique<MainWindow>(ui_);
    startShown(*w_);
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
  }
  const AppState& st() const { return w_->state(); }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    ui_ = RecordingUi();
  }
  // The window is closed and destroyed before the temporary directory goes, so it never outlives
  // the files it opened.
  void cleanup() {
    if (w_) w_->close();
    w_.reset();
    dir_.reset();
  }

  // The expected clipboard text is derived from the bytes stored for row 0. The check therefore
  // holds whichever key sorts first, and it shows the cell copies Unicode rather than glyph bytes.
  void wordListAndRecordEditorCopyUnicode() {
    start(0, 1);
    QLineEdit* key = w_->wordList()->cell(0, 0);
    const std::string stored = st().list.rows[0].key;
    QVERIFY(!stored.empty());
    // The Copy key sequence acts on the focused selection, so the cell needs focus and all of its
    // text selected first.
    key->setFocus();
    key->selectAll();
    QTest::keySequence(key, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), fromUtf8(visualGlyphsToUnicode(stored)));

    w_->command(nthCommand(Command::SelectLexicon, 0));  // the lexicon
    w_->command(Command::KeyEdit);  // edit the record of row 0: "otec, {אָב} slovo z Písma"
    RecordTextEdit* text = w_->lexiconInputWindow()->recordText();
    QVERIFY(text->isVisible());
    text->selectAll();
    text->copy();
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.contains(QString::fromUtf8("otec, {אָב} slovo z Písma")), qPrintable(copied));
  }

  // Both editors get text holding ñ and ø. Each refusal must record message 5100 alone, keep the
  // window open with the typed text, and leave the file's bytes as they were.
  void textTheCodePageCannotHoldIsRefused() {
    start(0, 1);
    const std::string before = test::readFile("pair.he2");
    w_->command(Command::KeyAdd);
    InputWindow* input = w_->inputWindow();
    typeWord(input->field(0), visual("עֵץ"));
    input->field(1)->setText(QString::fromUtf8("strom ñ ø ñ"));
    input->confirm();
    QCOMPARE(ui_.ids(), std::vector<int>{5100});
    QVERIFY(
        QString::fromStdString(ui_.messages[0].text).startsWith(QString::fromUtf8("Znaky ñ ø ")));
    QVERIFY(input->isVisible());
    QCOMPARE(input->field(1)->text(), QString::fromUtf8("strom ñ ø ñ"));
    QCOMPARE(test::readFile("pair.he2"), before);
    input->cancel();

    // Dropping the first refusal lets the ids check below see only the lexicon editor's message.
    ui_.clear();
    w_->command(nthCommand(Command::SelectLexicon, 0));
    // Read after switching to the lexicon, so only the refused edit could change it.
    const std::string lexicon = test::readFile("lexicon.lex");
    w_->command(Command::KeyEdit);
    LexiconInputWindow* editor = w_->lexiconInputWindow();
    QTextCursor c = editor->recordText()->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(QString::fromUtf8(" señor"));
    editor->confirm();
    QCOMPARE(ui_.ids(), std::vector<int>{5100});
    QVERIFY(editor->isVisible());
    QVERIFY(editor->recordText()->toPlainText().endsWith(QString::fromUtf8(" señor")));
    QCOMPARE(test::readFile("lexicon.lex"), lexicon);
  }

  void recordEditorRunsDeleteWholeLettersAndTakeOnlyHebrew() {
    start(1, 1);
    w_->command(Command::KeyEdit);
    RecordTextEdit* text = w_->lexiconInputWindow()->recordText();
    QTextCursor c = text->textCursor();
    c.movePosition(QTextCursor::End);
    text->setTextCursor(c);
    text->insertHebrewRun();
    typeWord(text, visual("אבג"));  // the run holds gimel bet alef, the caret left of gimel
    QTest::keyClick(text, Qt::Key_Backspace);
    QVERIFY(text->toPlainText().endsWith(fromGlyphs("{\x41\x40}")));  // the gimel just typed
    // The clipboard takes ownership of the mime data, hence release() rather than letting the
    // unique_ptr delete it.
    auto latin = std::make_unique<QMimeData>();
    latin->setText(QStringLiteral("abc"));
    QGuiApplication::clipboard()->setMimeData(latin.release());
    text->paste();  // refused
    QVERIFY(text->toPlainText().endsWith(fromGlyphs("{\x41\x40}")));
    // The pasted letter lands at the caret, so the run gains one glyph at its left end, ahead of
    // the two still there.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("ד"));
    text->paste();
    QVERIFY(text->toPlainText().endsWith(fromGlyphs("{\x43\x41\x40}")));
  }

  void leavingTheLexiconForAPairKeepsTheSearchWord() {
    start(1, 1);
    QVERIFY(st().main.lexiconMode());
    typeWord(w_->searchEdit(), visual("מַיִם"));
    const std::string typed = w_->searchEdit()->bytes();
    w_->filterEdit()->setText(QStringLiteral("voda"));
    w_->command(nthCommand(Command::SelectPair, 0));
    QVERIFY(!st().main.lexiconMode());
    QCOMPARE(w_->searchEdit()->bytes(), typed);
    QVERIFY(w_->filterEdit()->text().isEmpty());
    // typeWord left the vowels out, yet row 0 shows the pointed word, so the pair's list starts
    // from the letters that were kept.
    QCOMPARE(w_->wordList()->text(0, 0), fromGlyphs(visual("מַיִם")));
  }
};

QTEST_MAIN(HebrewTextTest)
#include "hebrew_text_test.moc"
