// The main window's links to the file dialogs: each opens its dialog modally over the main
// window's state and returns true (the dialog exists); the main window refreshes afterwards.
#include "gui/dialog_hooks.h"
#include "gui/dialogs/append_dialog.h"
#include "gui/dialogs/new_file_dialog.h"
#include "gui/dialogs/open_dictionaries_dialog.h"
#include "gui/dialogs/open_lexicons_dialog.h"
#include "gui/dialogs/title_dialog.h"
#include "gui/main_window.h"

namespace selin::gui {

bool runNewFileDialog(MainWindow& window) {
  NewFileDialog::run(&window, window.state(), window.ui());
  return true;
}

bool runOpenDictionariesDialog(MainWindow& window) {
  OpenDictionariesDialog::run(&window, window.state(), window.ui());
  return true;
}

bool runOpenLexiconsDialog(MainWindow& window) {
  OpenLexiconsDialog::run(&window, window.state(), window.ui());
  return true;
}

bool runAppendDialog(MainWindow& window) {
  AppendDialog::run(&window, window.state(), window.ui());
  return true;
}

bool runTitleDialog(MainWindow& window) {
  TitleDialog::run(&window, window.state(), window.ui());
  return true;
}

}  // namespace selin::gui
