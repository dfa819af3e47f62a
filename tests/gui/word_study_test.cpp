// Word study in the windows over the demo files (the Westminster Leningrad Codex with its word
// tags, Strong's dictionary as lexicon 1): the tooltip over a word of the Hebrew book window,
// the right-click jump to the Strong's record and the lemma searches that fill the results
// window with the words highlighted, the same entries in the results window, the lemma mode of
// the search dialog and the occurrence line of a Strong's record in lexicon mode. Writes the
// screenshots of the tooltip and of the results of a lemma search.
#include <QPainter>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <memory>

#include "gui/book/book_search_dialog.h"
#include "gui/book/book_windows.h"
#include "gui/lexicon/lexicon_view.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/screenshot.h"
#include "main_window_fixture.h"
#include "resources/strings.h"
#include "text/unicode.h"
#include "when_modal.h"

using namespace selin;
using namespace selin::gui;
using namespace selin::guitest;
using selin::test::RecordingUi;
using selin::test::TempDir;
using selin::test::whenModal;

namespace {

std::string he(const char* utf8) { return glyphsToUnicode(unicodeToGlyphs(utf8).glyphs); }

// Where the n-th occurrence of a Hebrew word (Unicode) is drawn in a book or results view.
QPoint wordPlace(RtfView& view, const char* utf8, int n = 0) {
  QTextCursor c;
  for (int i = 0; i <= n; ++i) c = view.document()->find(fromGlyphs(visual(utf8)), c);
  if (c.isNull()) return {};
  QTextCursor mid(view.document());
  mid.setPosition((c.selectionStart() + c.selectionEnd()) / 2);
  return view.cursorRect(mid).center();
}

BookViewWindow::MenuPick pickEntry(const QString& text) {
  return [text](QMenu& menu) -> QAction* {
    for (QAction* a : menu.actions())
      if (!a->isSeparator() && a->text().startsWith(text)) return a;
    return nullptr;
  };
}

// The texts drawn in the search colour (a colour the rest of the block does not use).
QStringList highlighted(const QTextBlock& block, const QColor& color) {
  QStringList out;
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
    if (it.fragment().charFormat().foreground().color() == color) out << it.fragment().text();
  return out;
}

}  // namespace

class WordStudyTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  RecordingUi ui_;
  std::unique_ptr<MainWindow> w_;

  AppState& st() { return w_->state(); }
  BookWindow& hebrew() { return *w_->bookWindows()->window(0); }
  BookResultsWindow& results() { return *w_->bookWindows()->results(); }

  void start() {
    writeDemoSettings([](AppSettings& s) {
      s.Win_main = {0, 0, 600, 420};
      s.bookCfg[0] = {{600, 0, 1200, 300}, 1, 1};
    });
    w_ = std::make_unique<MainWindow>(ui_);
    startShown(*w_);
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    QCOMPARE(st().books[0].position, (VersePosition{0, 1, 1, 1}));
  }

  QColor searchColor() {
    const uint32_t c = st().settings.Opt_bkcolors[3];
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    copyDemo();
    ui_ = RecordingUi();
  }
  void cleanup() {
    if (w_) w_->close();
    w_.reset();
    dir_.reset();
  }

  void tooltipOfTheWordUnderTheMouse() {
    start();
    RtfView& view = *hebrew().text();
    QCOMPARE(hebrew().wordTipAt(wordPlace(view, "אֱלֹהִים")),
             fromUtf8(he("אֱלֹהִים") + "\nH430  " + he("אֱלֹהִים") +
                      " – gods in the ordinary sense\nsubstantivum obecné, m. pl. abs."));
    // A word with a prefix and a sense letter; the reference and the blanks have no tooltip.
    QVERIFY(
        hebrew().wordTipAt(wordPlace(view, "בָּרָא")).startsWith(fromUtf8(he("בָּרָא") + "\nH1254a  ")));
    QVERIFY(hebrew()
                .wordTipAt(wordPlace(view, "בְּרֵאשִׁית"))
                .contains(QStringLiteral("\npředložka + substantivum obecné, ž. sg. abs.")));
    const QTextBlock first = view.document()->firstBlock();
    QTextCursor ref(first);
    ref.setPosition(first.position() + first.length() - 3);
    QCOMPARE(hebrew().wordTipAt(view.cursorRect(ref).center()), QString());
    QVERIFY(ui_.messages.empty());

    // The screenshot: the book window with the tooltip the mouse raises over a word, drawn
    // below the word.
    view.verticalScrollBar()->setValue(0);
    const QPoint at = wordPlace(view, "אֱלֹהִים");
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &help);
    QWidget* tip = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->inherits("QTipLabel") && t->isVisible()) tip = t;
    QVERIFY(tip);
    QImage shot(hebrew().width(), hebrew().height(), QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    QPainter p(&shot);
    p.drawImage(0, 0, renderWidget(hebrew()));
    const QPoint below = view.viewport()->mapTo(&hebrew(), at) + QPoint(-tip->width() / 2, 24);
    p.drawImage(std::clamp(below.x(), 0, std::max(0, shot.width() - tip->width())),
                std::clamp(below.y(), 0, std::max(0, shot.height() - tip->height())),
                renderWidget(*tip));
    p.end();
    QDir().mkpath(QStringLiteral(SELIN_SCREENSHOT_DIR));
    QVERIFY(shot.save(QStringLiteral(SELIN_SCREENSHOT_DIR "/word_tooltip.png")));
    QToolTip::hideText();
  }

  void menuJumpsToTheStrongRecord() {
    start();
    RtfView& view = *hebrew().text();
    QVERIFY(
        hebrew().contextMenu(wordPlace(view, "אֱלֹהִים"), pickEntry(QStringLiteral("Heslo H430"))));
    QVERIFY(st().main.lexiconMode());
    QCOMPARE(st().main.activeSlot, 0);
    QCOMPARE(st().current.items[0], std::string("H430"));
    QCOMPARE(st().lexList.rows[0].number, st().current.number);
    // The record says how often the lemma occurs in the book, and lists the places.
    QVERIFY2(w_->lexiconView()->toPlainText().contains(
                 QString::fromUtf8("Výskyty: 581× v 512 verších  (Westminster Leningrad Codex)")),
             qPrintable(w_->lexiconView()->toPlainText().right(80)));
    QCOMPARE(w_->occurrenceEntryText(), QString::fromUtf8("Vypsat výskyty hesla H430"));
    QVERIFY(w_->listStrongOccurrences());
    QVERIFY(results().isVisible());
    QCOMPARE(st().bookSearch.hitCount(), 512);
  }

  void lemmaSearchesFillTheResults() {
    start();
    RtfView& view = *hebrew().text();
    QVERIFY(hebrew().contextMenu(wordPlace(view, "אֱלֹהִים"),
                                 pickEntry(QStringLiteral("Všechny výskyty lemmatu H430"))));
    QVERIFY(results().isVisible());
    QCOMPARE(st().bookSearch.hitCount(), 512);
    QCOMPARE(results().windowTitle(),
             QStringLiteral("1/512  ") + fromUtf8(namedText("book.results_title")));
    // Exactly the word of the lemma is highlighted in Genesis 1:1 (one line wide enough for the
    // whole verse), nothing else of the verse.
    results().resize(900, 360);
    results().redraw();
    const QTextBlock first = results().text()->document()->firstBlock();
    QCOMPARE(highlighted(first, searchColor()), QStringList{fromGlyphs(visual("אֱלֹהִים"))});
    // A hit of the results moves the book to its verse.
    results().goToHit(1);
    QCOMPARE(st().books[0].position, (VersePosition{0, 1, 1, 2}));

    // The screenshot of the results window of a lemma search.
    QDir().mkpath(QStringLiteral(SELIN_SCREENSHOT_DIR));
    QVERIFY(saveScreenshot(results(), QStringLiteral(SELIN_SCREENSHOT_DIR "/lemma_results.png")));

    // The lemma in the form of the word: fewer verses.
    st().books[0].position = {0, 1, 1, 1};
    QVERIFY(hebrew().renderPage());
    QVERIFY(hebrew().contextMenu(wordPlace(view, "אֱלֹהִים"),
                                 pickEntry(QStringLiteral("Lemma H430 v tvaru HNcmpa"))));
    QCOMPARE(st().bookSearch.hitCount(), 390);

    // The results offer the same entries for a word of their verses: scrolled one verse down,
    // a word of the second verse shown (Genesis 1:3).
    QTest::keyClick(&results(), Qt::Key_Down);
    QCOMPARE(st().bookSearch.top, 1);
    RtfView& found = *results().text();
    QVERIFY(results().contextMenu(wordPlace(found, "וַיְהִי"),
                                  pickEntry(QStringLiteral("Lemma H1961 v tvaru HVqw3ms"))));
    QCOMPARE(st().bookSearch.hitCount(), 116);
    QVERIFY(results().contextMenu(wordPlace(*results().text(), "וַיְהִי"),
                                  pickEntry(QStringLiteral("Heslo H1961"))));
    QCOMPARE(st().current.items[0], std::string("H1961"));
    QVERIFY(ui_.messages.empty());
  }

  void searchDialogLemmaMode() {
    start();
    st().bookSearch.bookToSearch = 0;
    whenModal<BookSearchDialog>([](BookSearchDialog* d) {
      QVERIFY(d->lemmaModeBox()->isEnabled());
      d->lemmaModeBox()->setChecked(true);
      QVERIFY(!d->patternField()->isEnabled());
      d->strongField()->setText(QStringLiteral("H1254"));
      d->morphField()->setText(QStringLiteral("HVq*"));
      d->searchButton()->click();
    });
    w_->command(Command::BookSearch);
    QCOMPARE(st().bookSearch.hitCount(), 10);
    QVERIFY(results().isVisible());
    // Neither a number nor a form: the dialog says what to enter and stays open.
    whenModal<BookSearchDialog>([](BookSearchDialog* d) {
      d->lemmaModeBox()->setChecked(true);
      d->strongField()->clear();
      d->morphField()->clear();
      d->searchButton()->click();
      QVERIFY(d->isVisible());
      d->reject();
    });
    w_->command(Command::BookSearch);
    QCOMPARE(ui_.ids(), std::vector<int>{5219});
    // A book without tags has no lemma mode.
    st().bookSearch.bookToSearch = 1;
    whenModal<BookSearchDialog>([](BookSearchDialog* d) {
      QVERIFY(!d->lemmaModeBox()->isEnabled());
      d->reject();
    });
    w_->command(Command::BookSearch);
  }
};

QTEST_MAIN(WordStudyTest)
#include "word_study_test.moc"
