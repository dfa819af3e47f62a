#include "gui/dialog_hooks.h"

#include "gui/main_window.h"

namespace selin::gui {

// The file dialogs (new, open dictionaries and lexicons, append, title) are linked in
// gui/dialogs/dialog_runs.cpp; the character table, splash and help in gui/tools/tool_hooks.cpp.
bool runOpenBooksDialog(MainWindow&) { return false; }
bool runBookSearch(MainWindow&) { return false; }
bool toggleBookWindow(MainWindow&, int) { return false; }

}  // namespace selin::gui
