// The main window's links to the dialogs and tool windows that live in their own modules:
// the file dialogs, the options, export and print dialogs, help and web links, the character
// table and the splash picture. Each run* function opens its dialog modally over the main
// window's state; the main window refreshes afterwards. The book windows and their dialogs are
// owned by the main window (gui/book/book_windows.h).
#pragma once

#include "app/command.h"
#include "app/settings.h"

namespace selin::gui {

class MainWindow;

void runNewFileDialog(MainWindow& window);
void runOpenDictionariesDialog(MainWindow& window);
void runOpenLexiconsDialog(MainWindow& window);
void runAppendDialog(MainWindow& window);
void runTitleDialog(MainWindow& window);
void runRtfExportDialog(MainWindow& window);
void runHandheldExportDialog(MainWindow& window);
void runOptionsDialog(MainWindow& window);
void runPrintDialog(MainWindow& window);
// The about box, help contents, home page, Psalm 117, primer and mirrors.
void runHelpCommand(MainWindow& window, Command c);

// The splash picture for `milliseconds`, at start-up.
void showSplash(MainWindow* window, int milliseconds);
// The character table: created at start-up (shown when Opt_chartable is 1), hidden and shown
// with the main window, repainted after a font change, its place kept in the settings.
void createToolWindows(MainWindow* window);
void showToolWindows(MainWindow* window, bool show);
void refreshToolWindows(MainWindow* window);
void closeToolWindows(MainWindow* window);
void storeToolWindowPlaces(AppSettings& settings);
// Gives the keyboard focus back to the character table after it typed a character.
void focusToolWindow(MainWindow* window);

}  // namespace selin::gui
