// Window places under a real window manager, which draws frames and maps windows where their
// size hints say: the demo session started and quit without touching a window keeps every
// place, a window saved with its title bar off the screen comes back on it and one saved
// larger than the screen comes back shrunk to it. Run by with_window_manager.sh on Xvfb with
// openbox.
#include <QScreen>
#include <QtTest>
#include <memory>

#include "app/layout.h"
#include "app/settings.h"
#include "gui/book/book_windows.h"
#include "gui/main_window.h"
#include "gui/tools/char_table.h"
#include "gui/tools/tool_windows.h"
#include "main_window_fixture.h"

using namespace selin;
using namespace selin::gui;
using namespace selin::guitest;
using selin::test::RecordingUi;
using selin::test::TempDir;

namespace {

QString text(const SettingsRect& r) {
  return QStringLiteral("%1, %2, %3, %4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

AppSettings savedSettings() {
  AppSettings s;
  RecordingUi quiet;
  loadSettings(SettingsPaths{}, s, quiet);
  return s;
}

// Waits until the window manager has framed the window and its placement has settled.
bool framed(QWidget& w) {
  if (!QTest::qWaitForWindowExposed(&w)) return false;
  if (!QTest::qWaitFor([&] { return w.frameGeometry() != w.geometry(); }, 5000)) return false;
  QTest::qWait(300);
  return true;
}

}  // namespace

class WindowPlacesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;

  // One start and quit of the demo session as the program runs it, with the splash picture
  // and the character table.
  void startAndQuit(std::function<void(MainWindow&)> check = {}) {
    RecordingUi ui;
    MainWindow w(ui);
    w.startUp();
    w.show();
    QVERIFY(framed(w));
    QVERIFY(charTableWindow() && framed(*charTableWindow()));
    for (int n = 0; n < 3; ++n) QVERIFY(framed(*w.bookWindows()->window(n)));
    if (check) check(w);
    w.close();
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    copyDemo();
    AppSettings s = savedSettings();
    s.Opt_splash = 1;
    s.Opt_chartable = 1;
    s.Win_main = {10, 30, 610, 650};
    s.Win_table = {700, 500, 865, 700};
    writeSettings(s);
  }
  void cleanup() { dir_.reset(); }

  void placesSurviveStartAndQuit() {
    const AppSettings before = savedSettings();
    for (int run = 1; run <= 3; ++run) {
      startAndQuit();
      if (QTest::currentTestFailed()) return;
      const AppSettings after = savedSettings();
      QCOMPARE(text(after.Win_main), text(before.Win_main));
      QCOMPARE(text(after.Win_table), text(before.Win_table));
      for (int n = 0; n < 3; ++n)
        QCOMPARE(text(after.bookCfg[n].rect), text(before.bookCfg[n].rect));
    }
  }

  void titleBarComesBackOnTheScreen() {
    AppSettings s = savedSettings();
    s.Win_main = {-700, -300, -100, 200};
    writeSettings(s);
    startAndQuit([](MainWindow& w) {
      const QRect screen = w.screen()->availableGeometry();
      const QRect frame = w.frameGeometry();
      QVERIFY2(frame.top() >= screen.top(), qPrintable(QString::number(frame.top())));
      QVERIFY(frame.right() >= screen.left() + kTitleGrip - 1);
    });
  }

  // Saved on a larger screen (or at a larger scale): the windows come back no larger than the
  // screen.
  void largerWindowsShrinkToTheScreen() {
    AppSettings s = savedSettings();
    s.Win_main = {0, 0, 3000, 2400};
    s.bookCfg[0].rect = {100, 100, 2900, 2100};
    writeSettings(s);
    startAndQuit([](MainWindow& w) {
      for (QWidget* window :
           {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.bookWindows()->window(0))}) {
        const QRect screen = window->screen()->availableGeometry();
        QVERIFY2(window->width() <= screen.width() && window->height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
      }
    });
  }
};

QTEST_MAIN(WindowPlacesTest)
#include "window_places_test.moc"
