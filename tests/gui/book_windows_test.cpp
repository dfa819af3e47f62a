// The book windows, the book search dialog and results window and the open-books dialog,
// driven through the main window over the demo Bibles (Hebrew WLC, Czech Kralická and the
// King James Version, all synchronised by the demo settings) in a fresh working directory.
#include <QPainter>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "gui/book/book_search_dialog.h"
#include "gui/dialogs/file_slots_dialog.h"
#include "gui/book/book_windows.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/screenshot.h"
#include "gui/tools/char_table.h"
#include "gui/tools/tool_windows.h"
#include "main_window_fixture.h"
#include "resources/strings.h"
#include "when_modal.h"

using namespace selin;
using namespace selin::gui;
using namespace selin::guitest;
using selin::test::RecordingUi;
using selin::test::TempDir;
using selin::test::whenModal;

namespace {

// The place in the view where document position `pos` is drawn.
QPoint placeOf(RtfView& view, int pos) {
  QTextCursor c(view.document());
  c.setPosition(pos);
  return view.cursorRect(c).center();
}

// Picks the menu entry whose text starts with `text`, remembering every entry's text.
BookViewWindow::MenuPick pickEntry(const QString& text, QStringList* seen = nullptr) {
  return [text, seen](QMenu& menu) -> QAction* {
    QAction* found = nullptr;
    for (QAction* a : menu.actions()) {
      if (seen) *seen << a->text();
      if (!found && !a->isSeparator() && a->text().startsWith(text)) found = a;
    }
    return found;
  };
}

}  // namespace

class BookWindowsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  RecordingUi ui_;
  std::unique_ptr<MainWindow> w_;

  BookWindows& books() { return *w_->bookWindows(); }
  BookWindow& window(int n) { return *books().window(n); }
  AppState& st() { return w_->state(); }
  QString text(int n) { return window(n).text()->toPlainText(); }
  VersePosition pos(int n) { return st().books[size_t(n)].position; }

  void start(const std::function<void(AppSettings&)>& adjust = {}) {
    writeDemoSettings([&](AppSettings& s) {
      s.Win_main = {0, 0, 600, 420};
      if (adjust) adjust(s);
    });
    w_ = std::make_unique<MainWindow>(ui_);
    startShown(*w_);
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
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

  void windowsOpenAtTheFirstVerse() {
    start();
    QVERIFY(ui_.messages.empty());
    for (int n = 0; n < 3; ++n) {
      QVERIFY(window(n).isVisible());
      QCOMPARE(pos(n), (VersePosition{n, 1, 1, 1}));
    }
    QVERIFY(!window(3).isVisible());
    // Each page is shown from its first line.
    for (int n = 0; n < 3; ++n) {
      RtfView* view = window(n).text();
      QCOMPARE(view->verticalScrollBar()->value(), 0);
      QCOMPARE(view->cursorForPosition(QPoint(5, 5)).blockNumber(), 0);
    }
    QVERIFY(text(2).startsWith(QStringLiteral("Genesis 1:1 In the beginning God created")));
    QCOMPARE(window(1).windowTitle(), QString::fromUtf8("1. Mojžíšova 1:1  Bible kralická (1613)"));
    // The Hebrew page: the first line of Genesis 1:1 ends with its reference at the right.
    const QString first = window(0).text()->document()->firstBlock().text();
    QVERIFY2(first.endsWith(QStringLiteral("Genesis 1:1")), qPrintable(first));
    QVERIFY(foldHebrew(toGlyphs(first)).find(foldHebrew(visual("בָּרָא"))) != std::string::npos);
    // The page holds only what fits: no verse far down the chapter.
    QVERIFY(!text(2).contains(QStringLiteral(" 31 ")));
    QCOMPARE(books().selector(0)->currentText(), QStringLiteral("Genesis"));
  }

  // Keys on one window move it; the synchronised windows follow, except while the thumb is
  // dragged.
  void navigationAndSynchronisation() {
    start();
    struct Step {
      int window;
      int key;
      VersePosition expected;  // of every window, slot aside
    };
    const Step steps[] = {
        {1, Qt::Key_PageDown, {0, 1, 2, 1}}, {2, Qt::Key_Down, {0, 1, 2, 2}},
        {0, Qt::Key_PageUp, {0, 1, 2, 1}},   {2, Qt::Key_PageUp, {0, 1, 1, 1}},
        {1, Qt::Key_PageUp, {0, 1, 1, 1}},   {2, Qt::Key_End, {0, 2, 150, 6}},
        {0, Qt::Key_Home, {0, 1, 1, 1}},
    };
    for (const Step& s : steps) {
      // Keys typed into the text view reach the window.
      QTest::keyClick(window(s.window).text(), Qt::Key(s.key));
      for (int n = 0; n < 3; ++n) {
        VersePosition e = s.expected;
        e.slot = n;
        QCOMPARE(pos(n), e);
      }
    }
    QVERIFY(text(2).startsWith(QStringLiteral("Genesis 1:1 ")));
    QTest::keyClick(window(2).text(), Qt::Key_PageDown);
    QVERIFY(text(2).startsWith(QStringLiteral("Genesis 2:1 ")));
    QVERIFY(text(1).startsWith(QString::fromUtf8("1. Mojžíšova 2:1 ")));
    QCOMPARE(window(2).scrollBar()->value(), int(st().books[2].offset));

    // A window that is not synchronised stays where it is.
    w_->command(nthCommand(Command::SynchroniseBook, 1));
    QTest::keyClick(window(2).text(), Qt::Key_PageDown);
    QCOMPARE(pos(0).chapter, 3);
    QCOMPARE(pos(1).chapter, 2);

    // Dragging the thumb moves only the window itself; releasing it moves the others.
    QScrollBar* bar = window(2).scrollBar();
    const int middle = (bar->minimum() + bar->maximum()) / 2;
    emit bar->sliderMoved(middle);
    const VersePosition dragged = pos(2);
    QVERIFY(dragged.book == 2);
    QCOMPARE(pos(0).book, 1);
    bar->setSliderPosition(middle);
    emit bar->sliderReleased();
    QCOMPARE(pos(0), (VersePosition{0, dragged.book, dragged.chapter, dragged.verse}));
    QCOMPARE(pos(1).book, 1);

    // The scroll bar's page step goes to the next chapter.
    w_->command(nthCommand(Command::SynchroniseBook, 1));
    window(1).scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(pos(1), (VersePosition{1, 1, 3, 1}));
  }

  void selectorsMoveTheActiveBook() {
    start();
    st().main.activeBook = 2;
    books().selectorChosen(SelectorList::Book, 1);
    QCOMPARE(pos(2), (VersePosition{2, 2, 1, 1}));
    books().selectorChosen(SelectorList::Chapter, 22);
    QCOMPARE(pos(2), (VersePosition{2, 2, 23, 1}));
    QCOMPARE(books().selector(1)->count(), 150);
    books().selectorChosen(SelectorList::Verse, 3);
    QCOMPARE(pos(2), (VersePosition{2, 2, 23, 4}));
    QCOMPARE(pos(1), (VersePosition{1, 2, 23, 4}));
    QVERIFY(text(2).startsWith(QStringLiteral("Psalms 23:4 ")));
    QCOMPARE(books().selector(2)->currentText(), QStringLiteral("4"));
    // Activating a window shows its place alone; a list about to drop down gets every choice.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window(0), &activate);
    QCOMPARE(st().main.activeBook, 0);
    QCOMPARE(books().selector(0)->count(), 1);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    books().eventFilter(books().selector(0), &press);
    QCOMPARE(books().selector(0)->count(), 2);
    QCOMPARE(books().selector(0)->currentText(), QStringLiteral("Psalms"));
    QCOMPARE(books().selector(1)->count(), 150);
  }

  // The wheel steps verse by verse only when the option is on.
  void wheel() {
    for (int option : {0, 1}) {
      start([option](AppSettings& s) { s.Opt_wheel = option; });
      QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(window(2).text()->viewport(), &down);
      QCOMPARE(pos(2).verse, 1 + option);
      w_->close();
      w_.reset();
    }
  }

  // Hiding and showing with the book menu, and the places kept in the settings.
  void toggleAndSettings() {
    start();
    st().main.activeBook = 1;
    w_->command(nthCommand(Command::ToggleBook, 1));
    QVERIFY(!window(1).isVisible());
    QVERIFY(!st().books[1].visible);
    QCOMPARE(st().main.activeBook, 2);
    // A window switched off in the settings only beeps.
    const int beeps = ui_.beeps;
    w_->command(nthCommand(Command::ToggleBook, 3));
    QCOMPARE(ui_.beeps, beeps + 1);
    QVERIFY(!window(3).isVisible());

    // A synchronised window that comes back joins the others.
    QTest::keyClick(window(2).text(), Qt::Key_PageDown);
    w_->command(nthCommand(Command::ToggleBook, 1));
    QVERIFY(window(1).isVisible());
    QCOMPARE(pos(1), (VersePosition{1, 1, 2, 1}));
    // Closing the window hides it as the menu does.
    window(1).close();
    QVERIFY(!window(1).isVisible());
    QVERIFY(!st().books[1].visible);

    window(0).setGeometry(40, 50, 500, 300);
    w_->close();
    w_.reset();
    const std::string ini = test::readFile("selin.ini");
    QVERIFY2(ini.find("Book0Cfg=40, 50, 540, 350, 1, 1") != std::string::npos, ini.c_str());
    QVERIFY(ini.find("Book1Cfg=620, 360, 1270, 680, 0, 1") != std::string::npos);
  }

  void searchListsHitsAndGoesToThem() {
    start();
    st().main.activeBook = 2;
    st().bookSearch.bookToSearch = 2;
    whenModal<BookSearchDialog>([](BookSearchDialog* d) {
      QCOMPARE(priorityCharReceiver(), d->patternField());
      QVERIFY(!d->ignoreVowelsBox()->isEnabled());
      d->patternField()->setText(QStringLiteral("Spirit of God"));
      d->searchButton()->click();
    });
    w_->command(Command::BookSearch);
    QCOMPARE(priorityCharReceiver(), nullptr);
    BookSearchState& s = st().bookSearch;
    QVERIFY(!s.dialogOpen);
    QVERIFY(s.hitCount() >= 1);
    BookResultsWindow& results = *books().results();
    QVERIFY(results.isVisible());
    QVERIFY(results.text()->toPlainText().startsWith(QStringLiteral("Genesis 1:2 And the earth")));
    QVERIFY(results.windowTitle().startsWith(QStringLiteral("1/%1  ").arg(s.hitCount())));
    // The hit's reference in the results moves the book window, and the others follow.
    QCOMPARE(results.hitAt(3), 0);
    results.goToHit(0);
    QCOMPARE(pos(2), (VersePosition{2, 1, 1, 2}));
    QCOMPARE(pos(1), (VersePosition{1, 1, 1, 2}));
    QVERIFY(text(2).startsWith(QStringLiteral("Genesis 1:2 ")));

    // Nothing found: the message, and the results window goes.
    whenModal<BookSearchDialog>([](BookSearchDialog* d) {
      d->patternField()->setText(QStringLiteral("no such words"));
      d->searchButton()->click();
    });
    ui_.clear();
    w_->command(Command::BookSearch);
    QCOMPARE(ui_.messages.size(), size_t(1));
    QCOMPARE(ui_.messages[0].text, std::string(stringText(5628)));
    QVERIFY(!results.isVisible());
  }

  // The Hebrew pattern field, vowels ignored, and a range the search refuses.
  void hebrewSearchAndBadRange() {
    start();
    st().bookSearch.bookToSearch = 0;
    const std::string pattern = letters(visual("בָּרָא"));
    {
      BookSearchDialog d(st(), ui_, w_.get());
      QVERIFY(d.patternField()->isHebrew());
      QVERIFY(d.ignoreVowelsBox()->isEnabled());
      // The character table types into the pattern field while the dialog is shown.
      d.show();
      QVERIFY(charTableWindow());
      emit charTableWindow()->characterTyped(0x40);
      QCOMPARE(d.patternField()->bytes(), std::string("\x40"));
      QVERIFY(w_->searchEdit()->bytes().empty());
      // "To" before "from": the message, and the dialog stays open.
      emit d.rangeList(0)->activated(1);
      emit d.rangeList(3)->activated(0);
      d.patternField()->setBytes(pattern);
      d.runSearch();
      QVERIFY(!ui_.messages.empty());
      QCOMPARE(ui_.messages.back().text, std::string(stringText(5626)));
      QVERIFY(st().bookSearch.dialogOpen);
      QCOMPARE(d.result(), 0);
      // A range of one verse: Genesis 1:1 alone.
      emit d.rangeList(0)->activated(0);
      d.ignoreVowelsBox()->setChecked(true);
      d.runSearch();
      QCOMPARE(d.outcome(), SearchOutcome::Hits);
    }
    const BookSearchState& s = st().bookSearch;
    QVERIFY(s.searchedHebrew);
    QCOMPARE(s.hitCount(), 1);
    VerseRecord first;
    first.offset = s.hits[0];
    QVERIFY(readVerse(st().books[0], first));
    QCOMPARE(first.position, (VersePosition{0, 1, 1, 1}));

    // The whole book: a Hebrew verse takes several lines of the results, and the lines of the
    // second hit count as that hit.
    whenModal<BookSearchDialog>([pattern](BookSearchDialog* d) {
      d->patternField()->setBytes(pattern);
      d->searchButton()->click();
    });
    w_->command(Command::BookSearch);
    QVERIFY(s.hitCount() > 3);
    BookResultsWindow& results = *books().results();
    results.resize(700, 500);
    QVERIFY(s.pageSize >= 2);
    VerseRecord second;
    second.offset = s.hits[1];
    QVERIFY(readVerse(st().books[0], second));
    const QString reference = QStringLiteral("Genesis 1:%1").arg(second.position.verse);
    const QTextDocument& doc = *results.text()->document();
    QTextBlock block = doc.begin();
    while (block.isValid() && !block.text().endsWith(reference)) block = block.next();
    QVERIFY(block.isValid());
    QCOMPARE(results.hitAt(block.position() + 1), 1);
    if (block.next().isValid() && !block.next().text().contains(QStringLiteral("Genesis")))
      QCOMPARE(results.hitAt(block.next().position() + 1), 1);
    QCOMPARE(results.hitAt(doc.firstBlock().position()), 0);
    QVERIFY(saveScreenshot(results, QStringLiteral(SELIN_SCREENSHOT_DIR "/book_results.png")));
  }

  // Minimising the main window takes the book windows along when the option says so.
  void minimiseWithTheMainWindow() {
    for (int option : {1, 0}) {
      start([option](AppSettings& s) { s.Opt_minim_books = option; });
      w_->setWindowState(Qt::WindowMinimized);
      QCOMPARE(window(0).isVisible(), option == 0);
      QVERIFY(st().books[0].visible);
      w_->setWindowState(Qt::WindowNoState);
      QVERIFY(window(0).isVisible());
      QVERIFY(!window(3).isVisible());
      w_->close();
      w_.reset();
    }
  }

  void openBooksDialogOpensAFile() {
    start();
    ui_.scriptFile("/somewhere/else/kjv.dbk");
    whenModal<FileSlotsDialog>([](FileSlotsDialog* d) {
      QCOMPARE(d->nameField(0)->text(), QStringLiteral("wlc.dbk"));
      QVERIFY(d->openBox(0)->isChecked());
      // Browsing takes the name only and finds it in the working directory.
      d->browseButton(3)->click();
      QCOMPARE(d->nameField(3)->text(), QStringLiteral("kjv.dbk"));
      QCOMPARE(d->titleLabel(3)->text(), QStringLiteral("King James Version (1611)"));
      d->openBox(3)->setChecked(true);
      d->openBox(1)->setChecked(false);
      d->accept();
    });
    QTest::keyClick(window(2).text(), Qt::Key_PageDown);
    w_->command(Command::OpenBooks);
    QVERIFY(window(3).isVisible());
    QVERIFY(!window(1).isVisible());
    QCOMPARE(st().books[1].fileName, std::string("bkr.dbk"));
    QVERIFY(text(3).startsWith(QStringLiteral("Genesis 1:1 In the beginning")));
    QCOMPARE(pos(2), (VersePosition{2, 1, 1, 1}));
    QCOMPARE(st().main.activeBook, 3);
    // Slots naming the same file share one open file.
    QCOMPARE(st().books[3].file, st().books[2].file);

    // "Storno" reopens the files as they were.
    whenModal<FileSlotsDialog>([](FileSlotsDialog* d) { d->reject(); });
    w_->command(Command::OpenBooks);
    QVERIFY(st().books[0].hasFile());
    QTest::keyClick(window(0).text(), Qt::Key_Down);
    QCOMPARE(pos(0), (VersePosition{0, 1, 1, 2}));
  }

  // The right-click menu on a word: look-ups in the main window, the numeric value of a Hebrew
  // word, the book search with the word, and the hit's reference in the results.
  void contextMenus() {
    start();
    QCOMPARE(st().main.activeDirection, 1);
    RtfView& czechView = *window(1).text();
    const int at = czechView.document()->find(QString::fromUtf8("počátku")).selectionStart() + 2;
    QVERIFY(window(1).contextMenu(placeOf(czechView, at), pickEntry(uiText(2108))));
    // A Latin word switches to the into-Hebrew dictionary and goes into the search edit.
    QCOMPARE(st().main.activeDirection, 0);
    QCOMPARE(w_->searchEdit()->bytes(), czech("počátku"));
    QVERIFY(!czechView.textCursor().hasSelection());

    // The first word of Genesis, right of the reference's leading blank.
    RtfView& hebrewView = *window(0).text();
    const QTextBlock first = hebrewView.document()->firstBlock();
    const int word = first.position() + int(first.text().indexOf(QStringLiteral(" Genesis"))) - 2;
    QStringList seen;
    QVERIFY(window(0).contextMenu(placeOf(hebrewView, word),
                                  pickEntry(QStringLiteral("nothing"), &seen)));
    QVERIFY2(seen.contains(QString::fromUtf8("Hodnota: 913  13  4")), qPrintable(seen.join('|')));
    st().main.activeBook = 0;
    QString initial;
    whenModal<BookSearchDialog>([&initial](BookSearchDialog* d) {
      initial = QString::fromLatin1(d->patternField()->bytes().c_str());
      d->reject();
    });
    QVERIFY(window(0).contextMenu(placeOf(hebrewView, word),
                                  pickEntry(fromUtf8(namedText("book.menu_search")))));
    // The word with its vowels, as shown.
    const QString text = first.text();
    QCOMPARE(initial, text.left(text.indexOf(QStringLiteral(" Genesis"))).section(' ', -1));
    QCOMPARE(st().bookSearch.bookToSearch, 0);

    // The results: the reference of the hit under the mouse moves the searched book.
    st().bookSearch.bookToSearch = 2;
    whenModal<BookSearchDialog>([](BookSearchDialog* d) {
      d->patternField()->setText(QStringLiteral("waters"));
      d->searchButton()->click();
    });
    w_->command(Command::BookSearch);
    BookResultsWindow& results = *books().results();
    results.resize(600, 400);  // room for more than one hit
    QCOMPARE(st().bookSearch.resultsRect.right - st().bookSearch.resultsRect.left, 600);
    RtfView& list = *results.text();
    const int second = list.document()->findBlockByNumber(1).position() + 4;
    QVERIFY(results.contextMenu(placeOf(list, second), pickEntry(QStringLiteral("Genesis 1:6"))));
    QCOMPARE(pos(2), (VersePosition{2, 1, 1, 6}));
    QCOMPARE(pos(1), (VersePosition{1, 1, 1, 6}));
  }

  // A word picked in the results ends at its last letter, whether double-clicked first or not.
  void resultsWordEndsBeforeThePunctuation() {
    start();
    st().bookSearch.bookToSearch = 1;
    whenModal<BookSearchDialog>([](BookSearchDialog* d) {
      d->patternField()->setText(QString::fromUtf8("zlého"));
      d->searchButton()->click();
    });
    w_->command(Command::BookSearch);
    BookResultsWindow& results = *books().results();
    RtfView& list = *results.text();
    const int at = list.document()->find(QString::fromUtf8("zlého.")).selectionStart() + 2;
    QVERIFY(at > 2);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, placeOf(list, at));
    QCOMPARE(list.textCursor().selectedText(), QString::fromUtf8("zlého"));
    QVERIFY(results.contextMenu(placeOf(list, at), pickEntry(uiText(2108))));
    QCOMPARE(w_->searchEdit()->bytes(), czech("zlého"));
  }

  // The main window with the Hebrew and the Czech Bible side by side, synchronised.
  void screenshot() {
    start([](AppSettings& s) {
      s.Win_main = {0, 0, 560, 460};
      s.bookCfg[0] = {{560, 0, 1160, 230}, 1, 1};
      s.bookCfg[1] = {{560, 230, 1160, 460}, 1, 1};
      s.book[2].open = 0;
    });
    QTest::keyClick(window(1).text(), Qt::Key_Down);
    QCOMPARE(pos(0), (VersePosition{0, 1, 1, 2}));
    QImage shot(1160, 460, QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    QPainter p(&shot);
    p.drawImage(0, 0, renderWidget(*w_));
    for (int n = 0; n < 2; ++n) p.drawImage(window(n).pos(), renderWidget(window(n)));
    p.end();
    // Something was drawn in the text of both windows.
    const QImage hebrew = renderWidget(*window(0).text());
    QVERIFY(hebrew.copy(hebrew.width() / 2, 0, hebrew.width() / 2, 40) !=
            QImage(hebrew.width() / 2, 40, hebrew.format()));
    QDir().mkpath(QStringLiteral(SELIN_SCREENSHOT_DIR));
    QVERIFY(shot.save(QStringLiteral(SELIN_SCREENSHOT_DIR "/books.png")));
  }
};

QTEST_MAIN(BookWindowsTest)
#include "book_windows_test.moc"
