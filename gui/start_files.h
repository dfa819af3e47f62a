// Files named on the command line or handed over by a second start, opened in the main window;
// and the end of the session by SIGTERM (logout, shutdown), which closes the window as the
// person would, so the settings are saved.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace selin::gui {

class MainWindow;

// Opens each file of the working folder by its kind and shows it: a dictionary's pair and a
// lexicon become active, a book's window is shown. A file of another folder gives 2017 with
// its path (files are referred to by bare names in the working folder).
void openFilesInWindow(MainWindow& window, const std::vector<std::string>& paths);

// Shows the window (restored when minimised) in front of the others.
void bringToFront(QWidget& window);

// Closes `window` when the process receives SIGTERM.
void closeOnTerminate(QWidget& window);

}  // namespace selin::gui
