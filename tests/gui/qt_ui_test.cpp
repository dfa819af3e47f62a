// The Qt implementation of the core's Ui: message boxes show the string-table texts with the
// right caption, icon, buttons and default, file dialogs follow the bare-name rule, and the
// font check knows the built-in Hebrew fonts.
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "dialog_helper.h"
#include "app/settings.h"
#include "gui/hebrew_fonts.h"
#include "gui/qt_ui.h"
#include "resources/strings.h"

using namespace selin;
using selin::gui::QtUi;
using selin::test::DialogHelper;

class QtUiTest : public QObject {
  Q_OBJECT

 private slots:
  void messageShowsStringTableText() {
    DialogHelper helper;
    helper.answerMessage(QMessageBox::No);
    QtUi ui;
    Answer a = showMessage(ui, Msg::OppositeDictionaryOverwrite, Icon::Warning, Buttons::OkCancel,
                           {std::string("a.he2")}, Answer::Cancel);
    QCOMPARE(a, Answer::Cancel);  // "No" is not on an OK/Cancel box: closing it cancels
    QCOMPARE(int(helper.messages.size()), 1);
    const auto& m = helper.messages[0];
    QVERIFY(m.text.contains(QString::fromUtf8("přepsání souboru: \n\n a.he2 \n\n")));
    QCOMPARE(m.caption, QString::fromUtf8(std::string(stringText(2051)).c_str()));
    QCOMPARE(m.icon, QMessageBox::Warning);
    QCOMPARE(m.defaultButton, QMessageBox::Cancel);
    QCOMPARE(m.buttons, (QStringList{"OK", "Storno"}));
  }

  // A message raised while an always-on-top tool window is active is that window's child, so
  // it shows in front of it.
  void messageBelongsToTheActiveWindow() {
    QWidget main;
    QWidget input(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
    main.show();
    input.show();
    input.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&input));
    QtUi ui(&main);
    DialogHelper helper;
    helper.answerMessage(QMessageBox::Ok);
    showMessage(ui, Msg::BadWord, Icon::Stop);
    QCOMPARE(helper.messages.at(0).parent, &input);
  }

  // The settings' default Latin face passes the font check and is drawn in a face that exists,
  // whether or not it is installed; a face that is nowhere still fails the check.
  void defaultLatinFaceIsAlwaysThere() {
    QtUi ui;
    const std::string face = AppSettings{}.FontC_name;
    QVERIFY(ui.fontIsInstalled(face, 238));
    QVERIFY(ui.fontIsInstalled(face, 0));
    QVERIFY(!ui.fontIsInstalled("Selin Missing Face", 238));
    QCOMPARE(QFontInfo(QFont(QString::fromStdString(face))).family(), gui::defaultLatinFamily());
  }

  // Qt's standard dialogs speak Czech once Qt's translations are loaded.
  void qtDialogsSpeakCzech() {
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_cs.qm"))
      QSKIP("Qt's Czech translations are not installed");
    QVERIFY(gui::loadQtTranslations());
    QCOMPARE(QColorDialog().windowTitle(), QString::fromUtf8("Vybrat barvu"));
  }

  void answersMapBack_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok") << int(Buttons::Ok) << int(QMessageBox::Ok) << int(Answer::Ok);
    QTest::newRow("yes") << int(Buttons::YesNo) << int(QMessageBox::Yes) << int(Answer::Yes);
    QTest::newRow("no") << int(Buttons::YesNoCancel) << int(QMessageBox::No) << int(Answer::No);
    QTest::newRow("cancel") << int(Buttons::YesNoCancel) << int(QMessageBox::Cancel)
                            << int(Answer::Cancel);
  }

  void answersMapBack() {
    QFETCH(int, buttons);
    QFETCH(int, press);
    QFETCH(int, answer);
    DialogHelper helper;
    helper.answerMessage(QMessageBox::StandardButton(press));
    QtUi ui;
    QCOMPARE(int(showMessage(ui, Msg::BadWord, Icon::Stop, Buttons(buttons))), answer);
    QCOMPARE(helper.messages.at(0).icon, QMessageBox::Critical);
  }

  void fileDialogGivesBareNames() {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QFile(dir.filePath("slovnik.2he")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("jinde");
    QFile(dir.filePath("jinde/cizi.2he")).open(QIODevice::WriteOnly);

    FileChoice choice;
    choice.title = "Otevři";
    choice.filters = {{"Slovníky (*.2HE)", "*.2he"}};
    QtUi ui;
    DialogHelper helper;
    helper.chooseFile("slovnik.2he");
    QCOMPARE(ui.chooseFile(choice), std::optional<std::string>("slovnik.2he"));
    QCOMPARE(DialogHelper::seenFilters(), QStringList{QString::fromUtf8("Slovníky (*.2he *.2HE)")});
    // A file from another folder is not a bare name: the core refuses it.
    helper.chooseFile("jinde/cizi.2he");
    std::optional<std::string> other = ui.chooseFile(choice);
    QVERIFY(other && other->find('/') != std::string::npos);
    helper.cancel();
    QCOMPARE(ui.chooseFile(choice), std::nullopt);
    QDir::setCurrent(previous);
  }

  void fontCheck() {
    QVERIFY(gui::loadHebrewFonts());
    QtUi ui;
    QVERIFY(ui.fontIsInstalled("HebrewUniversal", 0));
    QVERIFY(ui.fontIsInstalled("hebrewuniversals", 0));
    QVERIFY(!ui.fontIsInstalled("No Such Face", 0));
    QVERIFY(!ui.fontIsInstalled("", 238));
    if (QFontDatabase::hasFamily("DejaVu Sans")) {
      QVERIFY(ui.fontIsInstalled("DejaVu Sans", 204));   // has Cyrillic
      QVERIFY(!ui.fontIsInstalled("DejaVu Sans", 128));  // has no Japanese
    }
  }

  void waitCursorNests() {
    QtUi ui;
    {
      WaitCursor outer(ui);
      WaitCursor inner(ui);
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    ui.setWaitCursor(false);  // an extra "off" restores nothing it did not set
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }
};

QTEST_MAIN(QtUiTest)
#include "qt_ui_test.moc"
