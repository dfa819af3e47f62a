// The texts and images the main window shows for the state: the status bar, the "Aktivní",
// lexicon search and book menus, toolbar tooltips and selector images.
#pragma once

#include <string>
#include <vector>

#include "app/command.h"

namespace selin {

struct AppState;

// The status bar's two parts in UTF-8.
struct StatusTexts {
  std::string words;  // "-->HEB   %d slov" / "HEB-->   %d slov"
  std::string title;  // "[n] " and the title, or the "not open" text
};
StatusTexts statusTexts(const AppState& state);

// A menu entry the window builds; a separator has no command.
struct MenuEntry {
  Command id{};
  std::string text;  // UTF-8, "&" marks the mnemonic
  bool enabled = true;
  bool checked = false;

  bool separator() const { return int(id) == 0; }
};

// "Aktivní" of the dictionary menu: the three pairs, a separator, the three lexicons.
std::vector<MenuEntry> activeMenuEntries(const AppState& state);
// "Hledání v lexikonu": HebrewPattern, separator, SearchAllFields, SearchComment, an entry per
// searchable header item of the active lexicon (SearchItem + i), separator, IgnoreVowels,
// WholeWords. `enabled` on the first entry tells whether
// the sub-menu itself is enabled (lexicon mode with the lexicon open).
std::vector<MenuEntry> lexiconSearchMenuEntries(const AppState& state);
bool lexiconSearchMenuEnabled(const AppState& state);
// "Aktivní" (ToggleBook + n) and "Synchronizuj knihu" (SynchroniseBook + n) of the book menu.
std::vector<MenuEntry> bookMenuEntries(const AppState& state, Command first);

// Tooltip of a toolbar button (direction, edit, add, delete, pairs, lexicons, books), UTF-8.
std::string toolTipText(const AppState& state, Command c);

// Images of the selector toolbar (indices into its image strip): 0 closed, 1 pair open and not
// active, 2 active pair, 3 lexicon open and not active, 4 active lexicon, 5 book hidden, 6 book
// shown, 7 active book shown, 8 opposite direction.
int selectorImage(const AppState& state, Command c);
bool selectorPressed(const AppState& state, Command c);

// The search field of the full-text options from its menu command (all texts, the comment,
// header item i as i + 1).
int searchFieldForCommand(Command c);

}  // namespace selin
