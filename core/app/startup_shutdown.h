// Start-up and shutdown of the application shell: the settings read into the slots, the files
// of the last session reopened with their messages, and the settings saved and every file
// closed at the end.
#pragma once

#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/ui.h"

namespace selin {

struct AppState;

// Sets every setting and slot to its default and resets the main window's state.
void resetApplication(AppState& state);

// Copies the open flags, names and book window settings into the slots, and the last session
// into the main window's state (clamped to valid values).
void slotsFromSettings(AppState& state);
// The reverse, before saving: open flags, names, the last session, book window settings.
void settingsFromSlots(AppState& state);

// The start-up of the files: reads the settings (NoSettingsFile and a default file when there is
// none), builds the display frames and reopens the dictionaries, lexicons and books of the last
// session with their messages. The run mode in state.run must be decided already.
void initializeApplication(AppState& state, Ui& ui);

// Opens the lexicon slots at start-up: CannotOpenFile keeps the flag without a file;
// FileDamaged/WrongFormat close the file, clear the flag and leave the later lexicons unopened.
void openLexiconsAtStartup(AppState& state, Ui& ui);
// Opens the book slots at start-up; a slot naming the same file as an earlier one shares its
// open file, so that the file is opened and closed once.
void openBooksAtStartup(AppState& state, Ui& ui);

// Saves the settings (when they were read in this run) and closes every file. True when the
// settings file was rewritten.
bool shutdownApplication(AppState& state, const WindowFacts& windows);

// The names of every file the program has open in a slot: dictionaries, lexicons and books. An
// export may overwrite none of them.
std::vector<std::string> openFileNames(const AppState& state);

}  // namespace selin
