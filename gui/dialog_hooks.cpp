#include "gui/dialog_hooks.h"

#include "gui/main_window.h"

namespace selin::gui {

bool runNewFileDialog(MainWindow&) { return false; }
bool runOpenDictionariesDialog(MainWindow&) { return false; }
bool runOpenLexiconsDialog(MainWindow&) { return false; }
bool runOpenBooksDialog(MainWindow&) { return false; }
bool runAppendDialog(MainWindow&) { return false; }
bool runTitleDialog(MainWindow&) { return false; }
bool runExportDialog(MainWindow&, int) { return false; }
bool runOptionsDialog(MainWindow&) { return false; }
bool runPrintDialog(MainWindow&) { return false; }
bool runBookSearch(MainWindow&) { return false; }
bool toggleBookWindow(MainWindow&, int) { return false; }
bool runHelpCommand(MainWindow&, int) { return false; }

void showSplash(MainWindow*, int) {}
void createToolWindows(MainWindow*) {}
void showToolWindows(MainWindow*, bool) {}
void refreshToolWindows(MainWindow*) {}
void closeToolWindows(MainWindow*) {}
void storeToolWindowPlaces(AppSettings&) {}
void focusToolWindow(MainWindow*) {}

}  // namespace selin::gui
