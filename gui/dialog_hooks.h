// The main window's links to the dialogs and tool windows that live in their own modules:
// the file dialogs, the options, export and print dialogs, help and web links, the character
// table and the splash picture. Each run* function opens its dialog modally and returns true;
// it returns false when the program has no such dialog, and the main window then only beeps.
// The book windows and their dialogs are owned by the main window (gui/book_windows.h).
#pragma once

#include "app/settings.h"

namespace selin::gui {

class MainWindow;

bool runNewFileDialog(MainWindow& window);          // 2500
bool runOpenDictionariesDialog(MainWindow& window); // 2600
bool runOpenLexiconsDialog(MainWindow& window);     // 2650
bool runAppendDialog(MainWindow& window);           // 2700
bool runTitleDialog(MainWindow& window);            // 2800
bool runExportDialog(MainWindow& window, int dialogId);  // 4200 RTF, 4700 handheld
bool runOptionsDialog(MainWindow& window);          // 2900
bool runPrintDialog(MainWindow& window);            // 4600
// About box (1030), help contents (1042), home page (1044), Psalm 117 (1046), primer (1048),
// mirrors (1049).
bool runHelpCommand(MainWindow& window, int id);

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
