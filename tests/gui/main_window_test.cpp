// The main window driven as a person drives it: typing into the search edit, the accelerators,
// scrolling, the word input window, lexicon lookups and full-text search, the settings across
// a restart and the single-instance rule. Files are small fixtures written with the core's own
// writers into a fresh working directory; messages are recorded by a scripted Ui.
#include <QtTest>
#include <memory>

#include "gui/dictionary/input_window.h"
#include "gui/lexicon/lexicon_view.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/single_instance.h"
#include "gui/dictionary/word_list.h"
#include "main_window_fixture.h"

using namespace selin;
using namespace selin::gui;
using namespace selin::guitest;
using selin::test::RecordingUi;
using selin::test::TempDir;

// Each test writes its fixtures and then calls start(); cleanup() stops the window before the
// temporary directory is removed.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> dir_;
  RecordingUi ui_;
  std::unique_ptr<MainWindow> w_;

  // The caller's options are copied so the splash can be forced off. The window is also activated,
  // since the tests send keys and accelerators to it.
  MainWindow& start(const StartOptions& options = {}) {
    w_ = std::make_unique<MainWindow>(ui_);
    StartOptions o = options;
    o.splash = false;
    w_->startUp(o);
    w_->show();
    w_->activateWindow();
    if (!QTest::qWaitForWindowExposed(w_.get())) qWarning("window not exposed");
    return *w_;
  }
  // Closing and then destroying the window lets the restart test start a new one over the settings
  // the previous window left.
  void stop() {
    if (w_) w_->close();
    w_.reset();
  }
  // Rows past the filled part of the list read as an empty string, which the tests use to count
  // hits.
  QString row(int r, int c) const { return w_->wordList()->text(r, c); }
  const AppState& st() const { return w_->state(); }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    // QtTest keeps one object for all slots, so the recorder is replaced to clear the ids and the
    // beep count.
    ui_ = RecordingUi();
  }
  void cleanup() {
    stop();
    dir_.reset();
  }

  // With no selin.ini, the start shows message 2145 and writes the default settings text byte for
  // byte. No dictionary is open, so the status reports 0 words.
  void missingSettingsFileIsCreated() {
    start();
    QVERIFY(ui_.shown(2145));
    QCOMPARE(QString::fromStdString(test::readFile("selin.ini")),
             QString::fromStdString(defaultSettingsText(AppSettings{})));
    QCOMPARE(w_->statusText(0), QString::fromUtf8("HEB-->   0 slov"));
    QCOMPARE(w_->statusText(1), QString::fromUtf8("[1] --- slovník Z hebrejštiny neotevřen ---"));
  }

  // The eight fixture words sort as čas, den, dům, otec, pokoj, voda, země, žena. Typing "vo"
  // therefore fills rows 0 to 2 with voda, země, žena and leaves row 3 empty.
  void typingCzechFillsTheList() {
    writePair("pair");
    writeSettings(sessionSettings(0, 0));
    start();
    // The settings file exists this time, so 2145 must not appear.
    QVERIFY(!ui_.shown(2145));
    QCOMPARE(w_->statusText(0), QString::fromUtf8("-->HEB   8 slov"));
    QTest::keyClicks(w_->searchEdit(), "vo");
    QCOMPARE(row(0, 0), QString("voda"));
    QCOMPARE(row(0, 1), fromGlyphs(visual("מַיִם")));
    QCOMPARE(row(0, 2), QString("s"));
    QCOMPARE(row(1, 0), QString::fromUtf8("země"));
    QCOMPARE(row(2, 0), QString::fromUtf8("žena"));
    QCOMPARE(row(3, 0), QString());
    // A key beyond every word leaves the list empty; clearing the edit shows the start.
    w_->searchEdit()->setText(QString::fromUtf8("žžž"));
    QCOMPARE(row(0, 0), QString());
    w_->searchEdit()->clear();
    QCOMPARE(row(0, 0), QString::fromUtf8("čas"));
  }

  void typingHebrewKeysFindsTheEntry() {
    writePair("pair");
    writeSettings(sessionSettings(0, 1));
    start();
    const std::string bayit = visual("בַּיִת");
    // typeWord omits the vowels, so the edit holds only three bytes while row 0 still shows the
    // pointed word.
    typeWord(w_->searchEdit(), bayit);
    // Typed right to left: the edit holds the letters in visual order.
    QCOMPARE(toGlyphs(w_->searchEdit()->text()), std::string("\x5A\x49\x64"));
    QCOMPARE(row(0, 0), fromGlyphs(bayit));
    QCOMPARE(row(0, 1), QString::fromUtf8("dům"));
  }

  void altOJumpsToTheTranslation() {
    writePair("pair");
    writeSettings(sessionSettings(0, 0));
    start();
    QTest::keyClicks(w_->searchEdit(), "ot");
    QCOMPARE(row(0, 0), QString("otec"));
    // Alt+O opens the other direction at the translation of the current word and empties the
    // search edit; the status then counts the from-Hebrew file.
    QTest::keyClick(w_->searchEdit(), Qt::Key_O, Qt::AltModifier);
    QCOMPARE(st().main.activeDirection, 1);
    QCOMPARE(row(0, 0), fromGlyphs(visual("אָב")));
    QCOMPARE(row(0, 1), QString("otec"));
    QVERIFY(w_->searchEdit()->text().isEmpty());
    QCOMPARE(w_->statusText(0), QString::fromUtf8("HEB-->   8 slov"));
    // And back; in lexicon mode Alt+O only beeps.
    w_->command(Command::SwitchDirection);
    QCOMPARE(row(0, 0), QString("otec"));
    w_->command(nthCommand(Command::SelectLexicon, 0));
    QVERIFY(!st().main.lexiconMode());  // no lexicon open: refused with a beep
  }

  // writePair adds 30 words to the eight, giving 38 records with indices 0 to 37, hence the scroll
  // bar maximum of 37. The slovo words sort before žena, which stays last.
  void scrollingBeepsAtBothEnds() {
    writePair("pair", 30);
    writeSettings(sessionSettings(0, 0));
    start();
    const int rows = st().list.pageSize;
    QVERIFY(rows >= 2 && rows < 20);
    QCOMPARE(row(0, 0), QString::fromUtf8("čas"));
    int beeps = ui_.beeps;
    // At the top of the list, both a line up and a page up beep instead of moving.
    QTest::keyClick(w_->searchEdit(), Qt::Key_Up);
    QCOMPARE(ui_.beeps, beeps + 1);
    QTest::keyClick(w_->searchEdit(), Qt::Key_PageUp);
    QCOMPARE(ui_.beeps, beeps + 2);
    QTest::keyClick(w_->searchEdit(), Qt::Key_Down);
    QCOMPARE(row(0, 0), QString("den"));
    QTest::keyClick(w_->searchEdit(), Qt::Key_Up);
    QCOMPARE(row(0, 0), QString::fromUtf8("čas"));
    // Page down until the list reaches the last record, then a line down beeps.
    for (int i = 0; i < 20 && st().list.rows[0].index < 37; ++i)
      QTest::keyClick(w_->searchEdit(), Qt::Key_PageDown);
    for (int i = 0; i < 40 && st().list.filled > 1; ++i)
      QTest::keyClick(w_->searchEdit(), Qt::Key_Down);
    QCOMPARE(row(0, 0), QString::fromUtf8("žena"));
    beeps = ui_.beeps;
    // With the last record alone at row 0, a further line down beeps.
    QTest::keyClick(w_->searchEdit(), Qt::Key_Down);
    QCOMPARE(ui_.beeps, beeps + 1);
    // The scroll bar follows the list.
    QCOMPARE(w_->listScrollBar()->value(), st().list.rows[0].index);
    QCOMPARE(w_->listScrollBar()->maximum(), 37);
  }

  // With Opt_wheel set, one notch down moves the list to den. A half notch followed by a double
  // notch up leaves it at den, and only the next single notch up returns it to čas.
  void wheelStepsOnlyByWholeNotches() {
    writePair("pair");
    AppSettings s = sessionSettings(0, 0);
    s.Opt_wheel = 1;
    writeSettings(s);
    start();
    QLineEdit* cell = w_->wordList()->cell(0, 0);
    // The event carries its delta as angleDelta in eighths of a degree, 120 per notch, and goes
    // straight to the first key cell.
    auto wheel = [&](int delta) {
      QWheelEvent e(QPointF(5, 5), cell->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(cell, &e);
    };
    wheel(-120);
    QCOMPARE(row(0, 0), QString("den"));
    wheel(-60);
    wheel(240);
    QCOMPARE(row(0, 0), QString("den"));
    wheel(120);
    QCOMPARE(row(0, 0), QString::fromUtf8("čas"));
  }

  // records() reopens the into-Hebrew file and returns its record and deleted counts. Adding gives
  // (9, 0), a change adds one to both for (10, 1), and deleting gives (10, 2). The status shows
  // the count less the deleted: 9, 9, then 8.
  void inputWindowAddsChangesAndDeletes() {
    writePair("pair");
    writeSettings(sessionSettings(0, 0));
    start();
    auto records = [] {
      DictionarySlot slot;
      test::openInto(slot, "pair.2he", 0);
      return std::make_pair(slot.count, slot.deleted);
    };
    // Add.
    w_->command(Command::KeyAdd);
    InputWindow* input = w_->inputWindow();
    QVERIFY(input->isVisible());
    QCOMPARE(input->windowTitle(), QString::fromUtf8("Přidej nové slovo"));
    input->field(0)->setText(QString::fromUtf8("strom"));
    // In the into-Hebrew direction the second field takes Hebrew, so the word is typed through the
    // key map.
    QVERIFY(input->field(1)->isHebrew());
    typeWord(input->field(1), visual("עֵץ"));
    input->field(2)->setText("s");
    // Commands other than Alt+N are ignored while the window is open.
    w_->command(Command::SwitchDirection);
    QCOMPARE(st().main.activeDirection, 0);
    // Return in the Czech field confirms: the window closes and the new word becomes row 0.
    QTest::keyClick(input->field(0), Qt::Key_Return);
    QVERIFY(!input->isVisible());
    QCOMPARE(row(0, 0), QString("strom"));
    QCOMPARE(row(0, 1), fromGlyphs(std::string("\x55\x52")));  // final tsade, ayin
    QCOMPARE(records(), std::make_pair(9, 0));
    QCOMPARE(w_->statusText(0), QString::fromUtf8("-->HEB   9 slov"));

    // An empty translation is refused with 2043 and the window stays.
    w_->command(Command::KeyAdd);
    input->field(1)->clear();
    input->confirm();
    QVERIFY(ui_.shown(2043));
    QVERIFY(input->isVisible());
    QTest::keyClick(input->field(0), Qt::Key_Escape);
    QVERIFY(!input->isVisible());

    // Change the word in row 0.
    w_->command(Command::KeyEdit);
    QCOMPARE(input->windowTitle(), QString::fromUtf8("Edituj slovo"));
    QCOMPARE(input->field(0)->text(), QString("strom"));
    input->field(0)->setText("stromek");
    input->confirm();
    QCOMPARE(row(0, 0), QString("stromek"));
    QCOMPARE(records(), std::make_pair(10, 1));
    QCOMPARE(w_->statusText(0), QString::fromUtf8("-->HEB   9 slov"));

    // Delete it.
    w_->command(Command::KeyDelete);
    QCOMPARE(input->windowTitle(), QString::fromUtf8("Smaž slovo"));
    input->confirm();
    QCOMPARE(records(), std::make_pair(10, 2));
    QVERIFY(row(0, 0) != QString("stromek"));
    QCOMPARE(w_->statusText(0), QString::fromUtf8("-->HEB   8 slov"));
  }

  // The lexicon keys run אָב, אֶרֶץ, בַּיִת, יוֹם, מַיִם. After typing יוֹם, a line down shows the
  // next record, מַיִם, whose comment names voda.
  void lexiconRecordFollowsTheLookup() {
    writePair("pair");
    writeLexicon("lexicon.lex");
    writeSettings(sessionSettings(1, 1));
    start();
    QVERIFY(st().main.lexiconMode());
    QCOMPARE(w_->statusText(0), QString::fromUtf8("HEB-->   5 slov"));
    QCOMPARE(w_->statusText(1), QString::fromUtf8("[4] Test lexicon"));
    QVERIFY(w_->lexiconView()->isVisible());
    QVERIFY(w_->lexiconView()->toPlainText().contains("otec"));
    typeWord(w_->searchEdit(), visual("יוֹם"));
    QCOMPARE(row(0, 0), fromGlyphs(visual("יוֹם")));
    QVERIFY(w_->lexiconView()->toPlainText().contains("den"));
    QVERIFY(w_->lexiconView()->toPlainText().contains(QString::fromUtf8("slovo z Písma")));
    // Line down shows the next record.
    QTest::keyClick(w_->searchEdit(), Qt::Key_Down);
    QVERIFY(w_->lexiconView()->toPlainText().contains("voda"));
    // The search menu lists the header item.
    QVERIFY(w_->action(Command::SearchItem));
    QCOMPARE(w_->action(Command::SearchItem)->text(),
             QString::fromUtf8("Hledej v položce: Strong"));
  }

  // Every fixture comment ends with "slovo z Písma", so that pattern hits all five records, while
  // "voda" occurs only in the comment of מַיִם.
  void fullTextSearchFillsTheList() {
    writePair("pair");
    writeLexicon("lexicon.lex");
    writeSettings(sessionSettings(1, 1));
    start();
    w_->filterEdit()->setText("Písma");
    QTest::mouseClick(w_->searchButton(), Qt::LeftButton);
    QCOMPARE(st().lexList.filled, 5);
    w_->filterEdit()->setText("voda");
    QTest::mouseClick(w_->searchButton(), Qt::LeftButton);
    QCOMPARE(st().lexList.filled, 1);
    QCOMPARE(row(0, 0), fromGlyphs(visual("מַיִם")));
    QVERIFY(w_->lexiconView()->toPlainText().contains("voda"));
    // A pattern holding a brace is refused with a beep.
    const int beeps = ui_.beeps;
    w_->filterEdit()->setText("{x");
    w_->command(Command::Lookup);
    QCOMPARE(ui_.beeps, beeps + 1);
  }

  void lexiconViewMenuLooksUpTheWordUnderTheMouse() {
    writePair("pair");
    writeLexicon("lexicon.lex");
    writeSettings(sessionSettings(1, 1));
    start();
    LexiconView* view = w_->lexiconView();
    const QString text = view->toPlainText();
    // Searching from the first comma on finds the אָב of the Hebrew run inside the comment.
    const int at = text.indexOf(fromGlyphs(visual("אָב")), text.indexOf(QLatin1Char(',')));
    QVERIFY(at > 0);
    QVERIFY(view->selectWordAt(at + 1));
    bool hebrew = false;
    QCOMPARE(view->selectedBytes(&hebrew), visual("אָב"));
    QVERIFY(hebrew);
    // Emitting wordChosen stands for choosing Search from the view's menu.
    emit view->wordChosen(WordAction::Search, visual("בַּיִת"), true);
    QCOMPARE(row(0, 0), fromGlyphs(visual("בַּיִת")));
    QCOMPARE(toGlyphs(w_->searchEdit()->text()), visual("בַּיִת"));
    // Full-text search for the Hebrew word, from the search word on: the pattern becomes Hebrew.
    w_->searchEdit()->clear();
    emit view->wordChosen(WordAction::FullText, visual("אָב"), true);
    QVERIFY(st().main.search.hebrewPattern);
    QVERIFY(w_->filterEdit()->isHebrew());
    QCOMPARE(w_->filterEdit()->bytes(), visual("אָב"));
    QCOMPARE(row(0, 0), fromGlyphs(visual("אָב")));
    QCOMPARE(row(1, 0), QString());
    // Latin text is selected up to the separators.
    const int slovo = view->toPlainText().indexOf("slovo");
    QVERIFY(view->selectWordAt(slovo + 2));
    QCOMPARE(view->selectedBytes(&hebrew), std::string("slovo"));
    QVERIFY(!hebrew);
  }

  // Opt_width_dict is changed through the state directly. Together with the direction, position
  // and size, it must come back after stop() and start(), and so must a selected lexicon.
  void settingsSurviveARestart() {
    writePair("pair");
    writeLexicon("lexicon.lex");
    writeSettings(sessionSettings(0, 0));
    start();
    w_->command(Command::SwitchDirection);  // from Hebrew
    w_->state().settings.Opt_width_dict = 35;
    w_->move(70, 80);
    w_->resize(700, 500);
    stop();
    start();
    QCOMPARE(st().main.activeDirection, 1);
    QCOMPARE(st().settings.Opt_width_dict, 35);
    QCOMPARE(st().settings.Win_main.right - st().settings.Win_main.left, 700);
    QCOMPARE(w_->width(), 700);
    QCOMPARE(st().settings.dict[1].name, std::string("pair.he2"));
    QVERIFY(st().dict.at(1, 0).usable());
    w_->command(nthCommand(Command::SelectLexicon, 0));
    stop();
    start();
    QVERIFY(st().main.lexiconMode());
    QVERIFY(w_->lexiconView()->isVisible());
  }

  // The into-Hebrew slot names a missing file and the lexicon slot names a dictionary file. Each
  // is reported, and the from-Hebrew dictionary still opens with otec as the translation in row 0.
  void missingFileIsReportedAndTheRestOpens() {
    writePair("pair");
    AppSettings s = sessionSettings(0, 1);
    s.dict[0] = {1, "missing.2he"};
    s.lex[0] = {1, "pair.2he"};  // not a lexicon
    writeSettings(s);
    start();
    QVERIFY(ui_.shown(2017));
    // Either of two ids may report the file that is not a lexicon.
    QVERIFY(ui_.shown(2025) || ui_.shown(2029));
    QVERIFY(st().dict.at(1, 0).usable());
    QCOMPARE(row(0, 1), QString::fromUtf8("otec"));
    // The pair's entry in "Aktivní" is greyed: its into-Hebrew dictionary is closed.
    QVERIFY(!w_->action(nthCommand(Command::SelectPair, 0))->isEnabled());
  }

  void readOnlyInstallationGreysEditing() {
    writePair("pair");
    writeSettings(sessionSettings(0, 0));
    // A program file that cannot be queried counts as read-only.
    StartOptions o;
    // Both paths point into the fresh temporary directory, where no program file is written.
    o.runMode.executable = dir_->file("no-such-program");
    o.runMode.configHome = dir_->file("config");
    start(o);
    QVERIFY(st().run.readOnlyInstall());
    QVERIFY(!w_->action(Command::AddWord)->isEnabled());
    QVERIFY(!w_->action(Command::NewFile)->isEnabled());
    const int beeps = ui_.beeps;
    w_->command(Command::KeyAdd);
    QCOMPARE(ui_.beeps, beeps + 1);
    QVERIFY(!w_->inputWindow()->isVisible());
    QCOMPARE(row(0, 0), QString::fromUtf8("čas"));  // reading still works
  }

  void acceleratorsReachTheWindowFromTheKeyboard() {
    writePair("pair");
    writeSettings(sessionSettings(0, 0));
    start();
    QTest::keyClicks(w_->searchEdit(), "ot");
    QTest::keyClick(w_->searchEdit(), Qt::Key_O, Qt::AltModifier);
    QCOMPARE(st().main.activeDirection, 1);
    QCOMPARE(row(0, 0), fromGlyphs(visual("אָב")));
    // Alt+A opens the input window; in the from-Hebrew direction its first field is the Hebrew
    // one.
    QTest::keyClick(w_->searchEdit(), Qt::Key_A, Qt::AltModifier);
    QVERIFY(w_->inputWindow()->isVisible());
    // While the input window is open only Alt+N acts: it switches the final letter of the
    // Hebrew field.
    HebrewLineEdit* hebrew = w_->inputWindow()->field(0);
    hebrew->clear();
    typeWord(hebrew, visual("מ"));
    QCOMPARE(toGlyphs(hebrew->text()), std::string("\x4D"));  // completed to final mem
    QTest::keyClick(hebrew, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(st().main.activeDirection, 1);
    QTest::keyClick(hebrew, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(toGlyphs(hebrew->text()), std::string("\x4E"));
    QTest::keyClick(hebrew, Qt::Key_Escape);
    QVERIFY(!w_->inputWindow()->isVisible());
  }

  // With Opt_refresh set to 0, typing does not move the list; it stays at čas until Return runs
  // the lookup.
  void quickSearchOffWaitsForEnter() {
    writePair("pair");
    AppSettings s = sessionSettings(0, 0);
    s.Opt_refresh = 0;
    writeSettings(s);
    start();
    QTest::keyClicks(w_->searchEdit(), "vo");
    QCOMPARE(row(0, 0), QString::fromUtf8("čas"));
    QTest::keyClick(w_->searchEdit(), Qt::Key_Return);
    QCOMPARE(row(0, 0), QString("voda"));
  }

  void typeFilterShowsOneType() {
    writePair("pair", 3);  // three words of type x among the nouns
    writeSettings(sessionSettings(0, 0));
    start();
    // "x" acts as a type filter: only the three slovo words of type x remain, so row 3 is empty.
    w_->filterEdit()->setText("x");
    w_->command(Command::Lookup);
    QCOMPARE(row(0, 0), QString("slovo00"));
    QCOMPARE(row(2, 0), QString("slovo02"));
    QCOMPARE(row(3, 0), QString());
    w_->filterEdit()->setText(" ");  // a blank is no filter: the edit is emptied
    w_->command(Command::Lookup);
    QVERIFY(w_->filterEdit()->text().isEmpty());
    QCOMPARE(row(0, 0), QString::fromUtf8("čas"));
  }

  // Selecting the active pair again turns the empty list left by "žžž" into its last entry, žena.
  void selectingAPairClampsToTheLastEntry() {
    writePair("pair");
    writeSettings(sessionSettings(0, 0));
    start();
    w_->searchEdit()->setText(QString::fromUtf8("žžž"));
    QCOMPARE(row(0, 0), QString());
    w_->command(nthCommand(Command::SelectPair, 0));
    QCOMPARE(row(0, 0), QString::fromUtf8("žena"));
    // The "Aktivní" entries name both dictionaries of each pair.
    QCOMPARE(w_->action(nthCommand(Command::SelectPair, 0))->text(),
             QString::fromUtf8("&1 Test      Test"));
    QVERIFY(w_->action(nthCommand(Command::SelectPair, 0))->isChecked());
    QCOMPARE(w_->action(nthCommand(Command::SelectPair, 1))->text(),
             QString::fromUtf8("&2 --- slovník DO hebrejštiny neotevřen ---      "
                               "--- slovník Z hebrejštiny neotevřen ---"));
    QVERIFY(!w_->action(nthCommand(Command::SelectPair, 1))->isEnabled());
    QCOMPARE(w_->action(nthCommand(Command::SelectLexicon, 1))->text(),
             QString::fromUtf8("&5 --- Hebrejský lexikon neotevřen ---"));
    // Toolbar tooltips name the command with its key, or the file of a slot.
    QCOMPARE(w_->toolAction(Command::SwitchDirection)->toolTip(),
             QString::fromUtf8("Opačný slovník [Alt+O]"));
    QCOMPARE(w_->toolAction(Command::ToolAdd)->toolTip(),
             QString::fromUtf8("Přidání slova do slovníku [Alt+A]"));
    QCOMPARE(w_->toolAction(nthCommand(Command::SelectPair, 0))->toolTip(), QString("Test"));
    QVERIFY(w_->toolAction(nthCommand(Command::SelectPair, 0))->isChecked());
    // Selecting a closed pair beeps and changes nothing.
    const int beeps = ui_.beeps;
    w_->command(nthCommand(Command::SelectPair, 1));
    QCOMPARE(ui_.beeps, beeps + 1);
    QCOMPARE(st().main.activeSlot, 0);
  }

  // The divider starts at half of the client width less 25: for a client 825 wide, 50 * (825 - 25)
  // / 100 = 400. Dragging it to x = 150 then stores 100 - 150 * 100 / 800 = 100 - 18 = 82, and the
  // key cell ends 7 pixels narrower than the divider.
  void splitterDragStoresTheShare() {
    writePair("pair");
    writeSettings(sessionSettings(0, 0));
    start();
    QWidget* client = w_->centralWidget();
    const int d = w_->currentLayout().divider;
    const int y = w_->currentLayout().keyColumn[0].y + 3;
    QCOMPARE(d, 50 * (client->width() - 25) / 100);
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(d, y));
    // The move event is built by hand so that it reports the left button held during the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(150, y), client->mapToGlobal(QPointF(150, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, QPoint(150, y));
    QCOMPARE(st().settings.Opt_width_dict, 100 - 150 * 100 / (client->width() - 25));
    QCOMPARE(w_->wordList()->cell(0, 0)->width(), w_->currentLayout().divider - 7);
  }

  void lexiconHitStepsFollowThePattern() {
    writePair("pair");
    writeLexicon("lexicon.lex");
    writeSettings(sessionSettings(1, 1));
    start();
    // Records in key order: otec, země, dům, den, voda. "d" is in the last three.
    w_->filterEdit()->setText("d");
    w_->command(Command::Lookup);
    QCOMPARE(st().lexList.filled, 3);
    QCOMPARE(row(0, 0), fromGlyphs(visual("בַּיִת")));
    int beeps = ui_.beeps;
    // Ctrl+Up steps to the previous hit of the pattern. בַּיִת is the first of the three hits, so
    // the key beeps and the list stays.
    QTest::keyClick(w_->searchEdit(), Qt::Key_Up, Qt::ControlModifier);  // no hit above
    QCOMPARE(ui_.beeps, beeps + 1);
    QCOMPARE(row(0, 0), fromGlyphs(visual("בַּיִת")));
    QTest::keyClick(w_->searchEdit(), Qt::Key_Up);  // the plain step goes to the record above
    QCOMPARE(row(0, 0), fromGlyphs(visual("אֶרֶץ")));
    QVERIFY(w_->lexiconView()->toPlainText().contains(QString::fromUtf8("země")));
    // Search options of the menu reach the search.
    w_->command(Command::SearchComment);
    QVERIFY(w_->action(Command::SearchComment)->isChecked());
    QCOMPARE(st().main.search.field, kSearchComment);
    w_->command(Command::HebrewPattern);
    QVERIFY(st().main.search.hebrewPattern);
    QVERIFY(w_->filterEdit()->isHebrew());
  }

  // A lock taken first in the temporary directory makes admitInstance refuse a second one with
  // message 2105, a beep first and the caption "Informace". With "-x -nomutex", it admits without
  // any message.
  void secondInstanceIsRefusedUnlessNoMutex() {
    InstanceLock first;
    QCOMPARE(int(first.acquire(dir_->path())), int(InstanceLockResult::Acquired));
    InstanceLock second;
    QVERIFY(!admitInstance("", second, ui_, dir_->path()));
    QCOMPARE(ui_.ids(), std::vector<int>{2105});
    QVERIFY(ui_.messages[0].beepFirst);
    QCOMPARE(QString::fromStdString(ui_.messages[0].caption), QString("Informace"));
    ui_.clear();
    QVERIFY(admitInstance("-x -nomutex", second, ui_, dir_->path()));
    QVERIFY(ui_.messages.empty());
  }
};

// QTEST_MAIN creates the application and runs each private slot between init() and cleanup().
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
