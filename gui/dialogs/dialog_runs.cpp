// The main window's links to the file dialogs: each opens its dialog modally over the main
// window's state; the main window refreshes afterwards.
#include "gui/dialog_hooks.h"
#include "gui/dialogs/append_dialog.h"
#include "gui/dialogs/new_file_dialog.h"
#include "gui/dialogs/title_dialog.h"
#include "gui/dictionary/dictionary_file_slots.h"
#include "gui/lexicon/lexicon_file_slots.h"
#include "gui/main_window.h"

namespace selin::gui {

void runNewFileDialog(MainWindow& window) {
  NewFileDialog::run(&window, window.state(), window.ui());
}

void runOpenDictionariesDialog(MainWindow& window) {
  DictionaryFileSlots dictionaries(window.state());
  FileSlotsDialog::run(&window, dictionaries, window.ui());
}

void runOpenLexiconsDialog(MainWindow& window) {
  LexiconFileSlots lexicons(window.state());
  FileSlotsDialog::run(&window, lexicons, window.ui());
}

void runAppendDialog(MainWindow& window) {
  AppendDialog::run(&window, window.state(), window.ui());
}

void runTitleDialog(MainWindow& window) { TitleDialog::run(&window, window.state(), window.ui()); }

}  // namespace selin::gui
