// The main window's links to the character table, the splash picture and the help commands.
#include <QPointer>

#include "gui/dialog_hooks.h"
#include "gui/main_window.h"
#include "gui/tools/char_table.h"
#include "gui/tools/help_links.h"
#include "gui/tools/help_window.h"
#include "gui/tools/splash.h"
#include "gui/tools/tool_windows.h"
#include "gui/window_place.h"
#include "tools/char_table.h"

namespace selin::gui {

namespace {

QPointer<CharTableWindow>& table() {
  static QPointer<CharTableWindow> window;
  return window;
}

// The main window the table delivers to.
QPointer<MainWindow>& tableOwner() {
  static QPointer<MainWindow> window;
  return window;
}

QPointer<SplashWindow>& splash() {
  static QPointer<SplashWindow> window;
  return window;
}

void applySettings(CharTableWindow& t, const AppSettings& s) {
  t.setScript(s.Opt_script == 1);
  t.setTopmost(s.Opt_topmost == 1);
  t.setToolTipsShown(s.Opt_tooltip != 0);
}

}  // namespace

CharTableWindow* charTableWindow() { return table(); }
SplashWindow* splashWindow() { return splash(); }

void runHelpCommand(MainWindow& window, Command c) { runHelp(&window, c); }

void showSplash(MainWindow* window, int milliseconds) {
  if (splash()) return;
  splash() = new SplashWindow(window, milliseconds);
  splash()->show();
}

void createToolWindows(MainWindow* window) {
  // Start-up has run by now: the splash may go when its time is up or it is clicked.
  if (splash()) splash()->startUpFinished();
  if (table() && tableOwner() == window) return;
  delete table().data();  // a table left by an earlier main window
  auto* t = new CharTableWindow;
  table() = t;
  tableOwner() = window;
  const AppSettings& s = window->state().settings;
  restoreWindowPlace(*t, s.Win_table, QSize(60, 60));
  applySettings(*t, s);
  // The main window's filter forwards the wheel (Opt_wheel) to the list.
  t->installEventFilter(window);
  QObject::connect(t, &CharTableWindow::characterTyped, window, [window](int code) {
    if (HebrewLineEdit* field = priorityCharReceiver()) {
      typeIntoField(*field, code);
      return;
    }
    window->deliverCharacter(code);
  });
  QObject::connect(window, &QObject::destroyed, [] { delete table().data(); });
  if (s.Opt_chartable == 1) t->show();
}

void showToolWindows(MainWindow*, bool show) {
  if (table()) table()->setVisible(show);
}

void refreshToolWindows(MainWindow* window) {
  if (!table()) return;
  applySettings(*table(), window->state().settings);
  table()->update();
}

void closeToolWindows(MainWindow* window) {
  if (table()) table()->hide();
  for (HelpWindow* help : window->findChildren<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly))
    help->hide();
  if (splash()) splash()->hide();
}

void storeToolWindowPlaces(AppSettings& settings) {
  if (CharTableWindow* t = table()) settings.Win_table = windowPlace(*t);
}

void focusToolWindow(MainWindow*) {
  if (table() && table()->isVisible()) table()->activateWindow();
}

}  // namespace selin::gui
