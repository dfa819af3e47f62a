// The tool windows and help: clicks on the character table type into Hebrew fields (and through
// the main window into its search edit), the splash obeys its start-up rule, the help commands
// open the right pages, and the about box shows the version. Screenshots of the character
// table and the splash go to the screenshot folder.
#include <QDesktopServices>
#include <QStandardPaths>
#include <QTextBlock>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "app/layout.h"
#include "gui/dialog_hooks.h"
#include "gui/hebrew_line_edit.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/screenshot.h"
#include "gui/tools/about_box.h"
#include "gui/tools/char_table.h"
#include "gui/tools/help_links.h"
#include "gui/tools/help_window.h"
#include "gui/tools/splash.h"
#include "gui/tools/tool_windows.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "tools/about.h"
#include "tools/char_table.h"

using namespace selin;
using namespace selin::gui;

namespace {

// The centre of a cell of the table as it is laid out now.
QPoint cellCentre(const QWidget& table, int cell) {
  const double w = table.width() / 6.0, h = table.height() / 7.0;
  return QPoint(int((cell % 6 + 0.5) * w), int((cell / 6 + 0.5) * h));
}

void clickCell(QWidget& table, int cell, bool shift = false) {
  QTest::mouseClick(&table, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                    cellCentre(table, cell));
}

}  // namespace

// Records the URLs the program asks the desktop to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

class ToolsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void clicksTypeIntoAHebrewField_data() {
    QTest::addColumn<QList<int>>("cells");     // negative: Shift-click on -cell - 1
    QTest::addColumn<QByteArray>("expected");  // stored bytes, visual order
    QTest::newRow("alef") << QList<int>{0} << QByteArray("\x40");
    QTest::newRow("shift bet") << QList<int>{-1 - 1} << QByteArray("\x64");
    // Shift on a cell without a Shift form types its plain code.
    QTest::newRow("shift holam vav") << QList<int>{-22 - 1} << QByteArray("\x5d");
    // Letters go in right to left; a vowel stands left of its letter.
    QTest::newRow("bet qamats") << QList<int>{1, 30} << QByteArray("\xa1\x41");
    // Mem at the end of a word takes its final form; END switches it back, and again.
    QTest::newRow("final mem") << QList<int>{12} << QByteArray("\x4d");
    QTest::newRow("END") << QList<int>{12, 29} << QByteArray("\x4e");
    QTest::newRow("END twice") << QList<int>{12, 29, 29} << QByteArray("\x4d");
    QTest::newRow("maqaf") << QList<int>{41} << QByteArray("-");
  }

  void clicksTypeIntoAHebrewField() {
    QFETCH(QList<int>, cells);
    QFETCH(QByteArray, expected);
    CharTableWindow table;
    table.resize(165, 200);
    HebrewLineEdit field;
    field.setHebrew(false, 38);
    connect(&table, &CharTableWindow::characterTyped, &field,
            [&field](int code) { typeIntoField(field, code); });
    for (int c : cells) clickCell(table, c < 0 ? -c - 1 : c, c < 0);
    QCOMPARE(QByteArray::fromStdString(field.bytes()), expected);
    // The table typed untranslated, and left no one-shot flag behind for the next key.
    QTest::keyClick(&field, Qt::Key_A);
    QCOMPARE(uint8_t(field.bytes()[0]), uint8_t(0x40));
  }

  void resizingMovesTheGridOnly() {
    CharTableWindow table;
    table.resize(330, 400);
    QList<int> codes;
    connect(&table, &CharTableWindow::characterTyped, [&codes](int c) { codes << c; });
    clickCell(table, 41);
    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(329, 0));
    QCOMPARE(codes, (QList<int>{45, 69}));
    QCOMPARE(table.cellAt(QPoint(330, 0)), -1);
  }

  // The program as a whole: the table created at start-up types into the search edit of the
  // from-Hebrew dictionary, and a book search field registered first takes the characters.
  void tableTypesIntoTheSearchEdit() {
    test::TempDir dir;
    test::RecordingUi ui;
    {
      MainWindow window(ui);
      StartOptions options;
      options.splash = false;
      window.startUp(options);
      window.show();
      CharTableWindow* table = charTableWindow();
      QVERIFY(table);
      QVERIFY(table->isVisible());  // Opt_chartable is 1 by default
      QCOMPARE(table->windowTitle(), QString::fromUtf8("Hebrejské znaky"));
      QCOMPARE(window.state().main.activeDirection, kFromHebrew);
      clickCell(*table, 1);
      clickCell(*table, 0, true);
      QCOMPARE(window.searchEdit()->bytes(), std::string("\x63\x41"));

      HebrewLineEdit bookSearch;
      bookSearch.setHebrew(false, 38);
      bookSearch.show();
      setPriorityCharReceiver(&bookSearch);
      clickCell(*table, 21);
      QCOMPARE(bookSearch.bytes(), std::string("\x5a"));
      QCOMPARE(window.searchEdit()->bytes(), std::string("\x63\x41"));
      setPriorityCharReceiver(nullptr);

      // The table's place is kept in the settings at shutdown.
      table->setGeometry(300, 200, table->width(), table->height());
      window.close();
      QCOMPARE(window.state().settings.Win_table.left, 300);
      QCOMPARE(window.state().settings.Win_table.right - window.state().settings.Win_table.left,
               table->width());
    }
  }

  void screenshotOfTheTable_data() {
    QTest::addColumn<bool>("script");
    QTest::newRow("regular") << false;
    QTest::newRow("script") << true;
  }

  void screenshotOfTheTable() {
    QFETCH(bool, script);
    CharTableWindow table;
    table.setScript(script);
    table.resize(165, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QString name = script ? "char_table_script.png" : "char_table.png";
    QVERIFY(saveScreenshot(table, QString(SELIN_SCREENSHOT_DIR) + "/" + name));
  }

  void tooltipsNameTheCells() {
    CharTableWindow table;
    table.resize(165, 200);
    for (int cell : {0, 29, 41}) {
      QHelpEvent help(QEvent::ToolTip, cellCentre(table, cell),
                      table.mapToGlobal(cellCentre(table, cell)));
      QApplication::sendEvent(&table, &help);
      QTRY_COMPARE(QToolTip::text(), uiText(kCharTableToolTipBase + cell));
    }
  }

  void splashWaitsForTheEndOfStartUp() {
    SplashWindow splash(nullptr, 0);
    splash.show();
    QCOMPARE(splash.statusStrip()->text(), QString("Static Text"));
    // A long status line keeps its beginning and its end and fits the strip.
    splash.setStatusText(
        QStringLiteral("Hledám knihy: kjv.dbk  Genesis 1:1  King James Version (1611)"));
    const QLabel* strip = splash.statusStrip();
    QVERIFY(strip->text().startsWith(QStringLiteral("Hledám")));
    QVERIFY(strip->text().endsWith(QStringLiteral("(1611)")));
    QVERIFY(strip->fontMetrics().horizontalAdvance(strip->text()) <=
            strip->contentsRect().width() - 2 * strip->indent());
    QTest::mouseClick(&splash, Qt::LeftButton);
    QVERIFY(splash.isVisible());  // start-up still running: the click is ignored
    splash.startUpFinished();
    QTest::mouseClick(&splash, Qt::RightButton);
    QVERIFY(!splash.isVisible());

    // A timer tick before the end of start-up is ignored; the next one after it hides.
    SplashWindow timed(nullptr, 20);
    timed.show();
    QTest::qWait(60);
    QVERIFY(timed.isVisible());
    QVERIFY(timed.timerActive());
    timed.startUpFinished();
    QTRY_VERIFY(!timed.isVisible());
    QVERIFY(!timed.timerActive());
    timed.show();
    QVERIFY(saveScreenshot(timed, QString(SELIN_SCREENSHOT_DIR) + "/splash.png"));
  }

  // The help pages show in the program's help window, so help works without a browser; the
  // web pages and the primer go to the desktop.
  void helpCommandsOpenTheirPages() {
    test::TempDir dir;
    UrlRecorder recorder;
    for (const char* scheme : {"file", "https"})
      QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    QWidget main;
    QVERIFY(runHelp(&main, Command::Psalm117));
    HelpWindow* help = helpWindow(&main);
    QVERIFY(help->isVisible());
    QTextBrowser* browser = help->browser();
    QVERIFY(browser->toPlainText().contains(QString::fromUtf8("Překlad Žalmu 117")));
    QVERIFY(browser->toPlainText().contains(QString::fromUtf8("הַלְלוּ")));
    QVERIFY(runHelp(&main, Command::HelpContents));
    QCOMPARE(helpWindow(&main), help);
    QCOMPARE(help->windowTitle(), QString::fromUtf8("Selin – nápověda"));
    // The search edit is the right one of the two edits above the list.
    const MainLayout layout = layoutMainWindow(LayoutInput{600, 400});
    QVERIFY(layout.searchEdit.x > layout.filterEdit.x);
    QVERIFY(
        browser->toPlainText().contains(QString::fromUtf8("Hledané slovo napište do pole vpravo")));
    // Every page the contents link to is there; following a link stays in the window and
    // "Zpět" returns.
    QStringList links;
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isAnchor()) links << it.fragment().charFormat().anchorHref();
    QVERIFY(links.contains(QStringLiteral("klavesnice.html")));
    QVERIFY(links.contains(QStringLiteral("studium_slov.html")));
    for (const QString& link : links) {
      if (link.isEmpty() || link.startsWith(QLatin1Char('#'))) continue;
      browser->setSource(QUrl(link));
      QVERIFY2(browser->toPlainText().contains(QString::fromUtf8("Obsah nápovědy")),
               qPrintable(link));
      browser->backward();
    }
    browser->setSource(QUrl(QStringLiteral("klavesnice.html")));
    auto* back = help->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(back && back->isEnabled());
    back->click();
    QCOMPARE(help->windowTitle(), QString::fromUtf8("Selin – nápověda"));

    QVERIFY(runHelp(&main, Command::HomePage));
    QVERIFY(runHelp(&main, Command::Mirrors));
    QVERIFY(runHelp(&main, Command::Primer));  // no primer.pdf here: nothing opens, nothing is said
    test::writeFile("primer.pdf", "%PDF-1.4\n");
    QVERIFY(runHelp(&main, Command::Primer));
    QVERIFY(!runHelp(&main, Command(1041)));
    for (const char* scheme : {"file", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(recorder.urls.size(), 3);
    QCOMPARE(recorder.urls[0], QUrl(QString::fromLatin1(kHomePageUrl)));
    QCOMPARE(recorder.urls[1], QUrl(QString::fromLatin1(kMirrorSearchUrl)));
    QCOMPARE(recorder.urls[2].fileName(), QString("primer.pdf"));
  }

  void aboutBox() {
    AboutBox box;
    QCOMPARE(box.windowTitle(), QString("O programu"));
    QVERIFY(box.text().startsWith(QString::fromUtf8("\t    SELIN    verze: 2.4.0.368\n\n")));
    QVERIFY(box.text().contains(QString::fromLatin1(kHomePageUrl)));
    QVERIFY(box.text().contains(" Physical memory:  "));
    auto* ok = box.findChild<QPushButton*>("okButton");
    QVERIFY(ok);
    box.show();
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(box.result(), int(QDialog::Accepted));
  }
};

QTEST_MAIN(ToolsTest)
#include "tools_test.moc"
