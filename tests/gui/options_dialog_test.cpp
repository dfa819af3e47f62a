// The options dialog over a running main window: OK stores what the pages show (also after
// switching tabs) and the window takes the new fonts; Storno and invalid sizes change nothing.
// A screenshot of the dialog goes to the screenshot folder.
#include <QtTest>
#include <memory>

#include <QTextBlock>
#include <QTextDocument>

#include "gui/book/book_windows.h"
#include "gui/dialogs/options_dialog.h"
#include "gui/main_window.h"
#include "gui/screenshot.h"
#include "main_window_fixture.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "when_modal.h"

using namespace selin;
using namespace selin::gui;
using namespace selin::guitest;
using selin::test::whenModal;

namespace {

// Whether some text of the document is drawn in `colour`.
bool hasTextIn(const QTextDocument& doc, const QColor& colour) {
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().foreground().color() == colour) return true;
  return false;
}

void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

}  // namespace

class OptionsDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TempDir> dir_;
  test::RecordingUi ui_;
  std::unique_ptr<MainWindow> w_;

  MainWindow& start() {
    writePair("pair");
    writeLexicon("lexicon.lex");
    writeSettings(sessionSettings(0, 1));
    w_ = std::make_unique<MainWindow>(ui_);
    startShown(*w_);
    return *w_;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<test::TempDir>();
    ui_ = test::RecordingUi();
  }
  void cleanup() {
    if (w_) w_->close();
    w_.reset();
    dir_.reset();
  }

  void okStoresThePagesAndTheWindowFollows() {
    MainWindow& w = start();
    const int rowsBefore = w.currentLayout().rowsPerPage;
    QCOMPARE(w.state().settings.Opt_wheel, 0);
    whenModal<OptionsDialog>([](OptionsDialog* d) {
      d->tabs()->setCurrentIndex(3);
      d->checkBox(3160)->setChecked(true);   // Opt_wheel on
      d->checkBox(3100)->setChecked(false);  // Opt_refresh off
      d->tabs()->setCurrentIndex(2);
      d->checkBox(3360)->setChecked(false);  // Opt_minim_books off
      d->takeColour(3330, QColor(0, 128, 0));
      d->tabs()->setCurrentIndex(0);  // back and forth keeps the checks
      d->hebrewSize()->setText("24");
      d->boldBox()->setChecked(true);
      d->tabs()->setCurrentIndex(3);
      click(d->okButton());
    });
    w.command(Command::Options);
    const AppSettings& s = w.state().settings;
    QCOMPARE(s.Opt_wheel, 1);
    QCOMPARE(s.Opt_refresh, 0);
    QCOMPARE(s.Opt_minim_books, 0);
    QCOMPARE(s.FontH_size, 24);
    QCOMPARE(s.FontH_weight, 700);
    QCOMPARE(s.Opt_bkcolors[0], makeColour(0, 128, 0));
    QCOMPARE(s.Opt_bkcolors[1], makeColour(0, 128, 0));
    QVERIFY(ui_.messages.empty());
    // Smaller Hebrew rows: the list now shows more of them.
    QVERIFY(w.currentLayout().rowsPerPage > rowsBefore);

    // The values are saved with the settings at the end of the run.
    w.close();
    w_.reset();
    const std::string ini = test::readFile("selin.ini");
    QVERIFY(ini.find("FontH_size=24") != std::string::npos);
    QVERIFY(ini.find("Opt_wheel=1") != std::string::npos);
  }

  // The demo session with its books: OK repaints the book pages in the new text colour.
  void bookWindowsTakeTheNewColours() {
    copyDemo();
    writeDemoSettings();
    w_ = std::make_unique<MainWindow>(ui_);
    startShown(*w_);
    BookWindow* book = w_->bookWindows()->window(2);
    QVERIFY(book->isVisible());
    const QColor green(0, 160, 0);
    QVERIFY(!hasTextIn(*book->text()->document(), green));
    OptionsDialog d(*w_);
    d.takeColour(3330, green);
    click(d.okButton());
    QVERIFY(hasTextIn(*book->text()->document(), green));
  }

  void stornoChangesNothing() {
    MainWindow& w = start();
    const AppSettings before = w.state().settings;
    OptionsDialog d(w);
    d.show();
    d.hebrewSize()->setText("30");
    d.scriptBox()->setChecked(true);
    d.checkBox(3120)->setChecked(false);
    d.takeColour(3240, QColor(1, 2, 3));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(20);
    d.takeFont(f);
    QVERIFY(d.workingCopy().latinFontChosen);
    click(d.cancelButton());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(w.state().settings == before);
  }

  void hebrewSizeOutsideItsRangeBlanksThePreview() {
    MainWindow& w = start();
    OptionsDialog d(w);
    QVERIFY(!d.hebrewPreview()->text().isEmpty());
    for (const char* bad : {"4", "43", "", "x"}) {
      d.hebrewSize()->setText(bad);
      QVERIFY2(d.hebrewPreview()->text().isEmpty(), bad);
      QCOMPARE(d.workingCopy().FontH_size, 38);
    }
    d.hebrewSize()->setText("12");
    QVERIFY(!d.hebrewPreview()->text().isEmpty());
    QCOMPARE(d.workingCopy().FontH_size, 12);
    // A Latin size the chooser should not give becomes 16, with a beep.
    QFont huge(QStringLiteral("DejaVu Sans"));
    huge.setPixelSize(90);
    d.takeFont(huge);
    QCOMPARE(d.workingCopy().FontC_size, kFallbackLatinSize);
    QCOMPARE(ui_.beeps, 1);
    d.reject();
  }

  void screenshot() {
    MainWindow& w = start();
    OptionsDialog d(w);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(saveScreenshot(d, QString(SELIN_SCREENSHOT_DIR) + "/options.png"));
    d.reject();
  }
};

QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
