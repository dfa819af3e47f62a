// The export dialogs over a running main window, opened through their menu commands: an RTF
// export of the dictionary and of the lexicon writes a document with the expected words, an
// empty name or a "No" to overwriting writes nothing, and the handheld dialog refuses a .tab
// file that is too short and exports with a good one.
#include <QtTest>
#include <memory>

#include "gui/dialogs/export_dialogs.h"
#include "gui/main_window.h"
#include "main_window_fixture.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "when_modal.h"

using namespace selin;
using namespace selin::gui;
using namespace selin::guitest;
using selin::test::whenModal;

namespace {

void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// A .tab text with section 1 and `lines` entries of section 2.
std::string tabText(int lines) {
  std::string t = "# order\n65,0,1\n97,0,0\n0,0,0\n";
  for (int i = 0; i < lines; ++i)
    t += std::to_string(64 + i) + ",0,0," + std::to_string(1488 + i) + "\n";
  return t;
}

}  // namespace

class ExportDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TempDir> dir_;
  test::RecordingUi ui_;
  std::unique_ptr<MainWindow> w_;

  MainWindow& start(int kind) {
    writePair("pair");
    writeLexicon("lexicon.lex");
    writeSettings(sessionSettings(kind, 1));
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

  void rtfExportOfTheDictionary() {
    MainWindow& w = start(0);
    bool greyed = false;
    int progress = -1;
    whenModal<RtfExportDialog>([&](RtfExportDialog* d) {
      greyed = !d->itemsBox()->isEnabled() && !d->itemsBox()->isChecked() &&
               !d->colourBox()->isEnabled() && !d->colourBox()->isChecked();
      d->nameField()->setText("slovnik");
      click(d->okButton());
      progress = d->progressBar()->value();
    });
    w.command(Command::ExportRtf);
    QVERIFY(greyed);
    QCOMPARE(progress, 100);
    const std::string rtf = test::readFile("slovnik.rtf");
    QVERIFY(rtf.rfind("{\\rtf", 0) == 0);
    for (const char* word : {"otec", "voda", "pokoj"})
      QVERIFY2(rtf.find(word) != std::string::npos, word);
    QVERIFY(ui_.messages.empty());
  }

  void rtfExportOfTheSelectedLexiconRecord() {
    MainWindow& w = start(1);
    whenModal<RtfExportDialog>([](RtfExportDialog* d) {
      QVERIFY(d->itemsBox()->isChecked() && d->colourBox()->isChecked());
      d->nameField()->setText("lexikon");
      d->selectedRadio()->setChecked(true);
      click(d->okButton());
    });
    w.command(Command::ExportRtf);
    const std::string rtf = test::readFile("lexikon.rtf");
    QVERIFY(rtf.find("Strong") != std::string::npos);  // the item label
    QVERIFY(rtf.find("otec") != std::string::npos);    // row 0's comment
    QVERIFY(rtf.find("voda") == std::string::npos);    // no other record
  }

  void rtfExportWritesNothingWithoutANameOrAfterNo() {
    MainWindow& w = start(0);
    test::writeFile("old.rtf", "kept");
    // A name that leads to the lexicon open in its slot.
    QVERIFY(QFile::link("lexicon.lex", "lex.rtf"));
    const std::string lexicon = test::readFile("lexicon.lex");
    ui_.script({Answer::No});
    bool stayed = false;
    whenModal<RtfExportDialog>([&](RtfExportDialog* d) {
      click(d->okButton());  // empty name: a beep
      d->nameField()->setText("old");
      click(d->okButton());  // "No" to overwriting
      d->nameField()->setText("lex");
      click(d->okButton());  // refused
      stayed = d->isVisible();
      click(d->cancelButton());
    });
    w.command(Command::ExportRtf);
    QVERIFY(stayed);
    QCOMPARE(ui_.beeps, 1);
    QCOMPARE(ui_.ids(), (std::vector<int>{2015, 5640}));
    QCOMPARE(test::readFile("old.rtf"), std::string("kept"));
    QCOMPARE(test::readFile("lexicon.lex"), lexicon);
  }

  void handheldRefusesAShortTableAndExportsWithAGoodOne() {
    MainWindow& w = start(0);
    test::writeFile("short.tab", tabText(19));
    test::writeFile("ok.tab", tabText(20));
    ui_.scriptFile(dir_->file("short.tab"));
    ui_.scriptFile(dir_->file("ok.tab"));
    QString shortName, okName;
    bool stayed = false;
    whenModal<HandheldExportDialog>([&](HandheldExportDialog* d) {
      QVERIFY(d->vowelsBox()->isChecked());
      d->nameField()->setText("mobil");
      click(d->browseButton());
      shortName = d->tableName()->text();
      click(d->okButton());  // no table loaded: a beep
      stayed = d->isVisible();
      click(d->browseButton());
      okName = d->tableName()->text();
      click(d->okButton());
    });
    w.command(Command::ExportHandheld);
    QVERIFY(shortName.isEmpty());
    QVERIFY(stayed);
    QCOMPARE(okName, QStringLiteral("ok.tab"));
    QCOMPARE(ui_.ids(), std::vector<int>{2029});
    QCOMPARE(ui_.messages[0].text, std::string("Soubor short.tab má nesprávný formát!"));
    QCOMPARE(ui_.beeps, 1);
    const std::string mdd = test::readFile("mobil.mdd");
    QVERIFY(mdd.rfind("mdd\x01", 0) == 0);
    QVERIFY(mdd.find("pokoj") != std::string::npos);
    QVERIFY(!test::hasTemporaryFiles());
  }
};

QTEST_MAIN(ExportDialogTest)
#include "export_dialog_test.moc"
