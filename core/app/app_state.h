// The application shell's state: the settings, the six dictionary slots, three lexicon slots
// and six book slots, the word list and lexicon list, and the main window's active selection.
//
// One AppState lives for the whole run and is passed by reference to everything that works on
// it; a test builds its own. The operations here are what the main window's commands do to the
// core (start-up, shutdown, selecting a pair or a lexicon, switching direction, lookups,
// scrolling, the menu and status texts); the window only turns them into widgets.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/command.h"
#include "app/run_mode.h"
#include "app/settings.h"
#include "book/book_file.h"
#include "book/book_open.h"
#include "book/book_search.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/word_list.h"
#include "lexicon/lexicon_file.h"
#include "lexicon/lexicon_list.h"
#include "lexicon/search.h"
#include "platform/ui.h"
#include "print/print_layout.h"
#include "rtf/frame.h"
#include "export/handheld.h"
#include "words/word_study.h"

namespace selin {

// Input modes of the word and record input windows.
enum class InputMode { None = 0, Add = 1, Edit = 2, Delete = 3 };

// The main window's run-time state.
struct MainWindowState {
  int activeKind = 0;       // 0 dictionary, 1 lexicon
  int activeDirection = 1;  // 0 into Hebrew, 1 from Hebrew (always 1 for a lexicon)
  int activeSlot = 0;       // pair or lexicon 0..2
  InputMode inputMode = InputMode::None;
  // Full-text search options of lexicon mode; not saved. Vowels are ignored by default.
  LexiconSearchOptions search{false, true, false, kSearchAllFields};
  int activeBook = 0;
  // The one-shot flag of the character table: the next typed character goes in untranslated.
  bool rawNextChar = false;

  bool lexiconMode() const { return activeKind == 1; }
};

struct AppState {
  RunContext run;
  AppSettings settings;
  bool settingsLoaded = false;

  DictionarySlots dict;
  std::array<LexiconSlot, kLexiconSlots> lex;
  BookSlots books = makeBookSlots();
  DiscoveredBooks discovered;  // the book files of the working directory, found at start-up
  BookSearchState bookSearch;  // the book search: options, range, hits, results window
  WordStudy words;             // word tags of the books, Strong's numbers of the lexicons

  HandheldCharTable handheldTable;  // the handheld export's character table, loaded by "..."
  PrintSettings print;              // the print dialog's choices, kept between its openings

  MainWindowState main;
  WordList list;          // dictionary mode
  LexiconList lexList;    // lexicon mode
  LexiconRecord current;  // the record of lexicon row 0 as last shown

  FontWorkingCopy fonts;
  RtfFrame lexFrame;  // built for the active lexicon's code page
  int lexFrameCharset = -1;

  OpenMode dataMode() const { return run.dataFileMode(); }
};

// ---- start-up and shutdown ------------------------------------------------------------------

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

// ---- the active selection -------------------------------------------------------------------

DictionarySlot& activeDictionary(AppState& state);
const DictionarySlot& activeDictionary(const AppState& state);
LexiconSlot& activeLexicon(AppState& state);
const LexiconSlot& activeLexicon(const AppState& state);
// "Needs open": the active dictionary or, in lexicon mode, the active lexicon is usable.
bool activeUsable(const AppState& state);
// Editing commands are allowed: not a read-only installation, and the active file usable and
// opened for writing.
bool editingPossible(const AppState& state);

// The code page the active file's Latin text is shown in.
int activeCodePage(const AppState& state);

// Rebuilds the lexicon display frame for the active lexicon's code page and the fonts of the
// settings (also after the fonts changed).
void rebuildLexiconFrame(AppState& state);

// What selecting a pair or a lexicon tells the window to do with its edits.
struct SelectionEffects {
  bool done = false;             // false: the selection was refused with a beep
  bool clearFilterEdit = false;  // a lexicon was active before (a dictionary, for a lexicon)
  bool clearSearchEdit = false;  // the direction was 0 before selecting a lexicon
};

// Command SelectPair + pair: needs the pair's dictionary of the active direction; looks up the
// search text (or row 0's key) clamped to the last entry.
SelectionEffects selectPair(AppState& state, Ui& ui, int pair, std::string_view searchText);
// Command SelectLexicon + n: needs lexicon n; looks up the search text (or row 0's key) clamped
// to the last headword, in direction 1 with search field "all texts". `rendered` receives the
// record of row 0.
SelectionEffects selectLexicon(AppState& state, Ui& ui, int n, std::string_view searchText,
                               RtfOutput& rendered);
// Command SwitchDirection: flips the direction and looks up row 0's translation in the other
// dictionary. False (with a beep) in lexicon mode.
bool switchDirection(AppState& state, Ui& ui);

// The clamp used when selecting a lexicon: the word itself, or the last headword when the word
// sorts after it; empty when the last record cannot be read.
std::string clampToLastHeadword(LexiconSlot& slot, std::string_view word);

// ---- lookups and scrolling --------------------------------------------------------------------

// Commands Lookup and LookupWithoutFilter in dictionary mode: reads the type filter from
// `filterText` (emptied when it is no filter) and looks the search text up.
bool lookupDictionary(AppState& state, Ui& ui, std::string& filterText,
                      std::string_view searchText);
// Look-ups in lexicon mode, with the full-text pattern (its first kMaxLexiconPattern bytes) or
// without (pattern empty), then the record of row 0 rendered into `rendered` (empty when the
// list is empty).
bool lookupLexicon(AppState& state, Ui& ui, std::string_view searchText,
                   std::string_view pattern, RtfOutput& rendered);
// Renders the record of lexicon row 0 into `rendered`; false (and empty) when there is none.
bool renderCurrentRecord(AppState& state, RtfOutput& rendered);

enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, Thumb };

// Scrolls the active list (Part of the list's vertical scroll handling): the type filter or
// pattern is read from `filterText` first. A step that is not possible beeps. `hitStep` (Ctrl
// held) makes lexicon line steps go from hit to hit. Returns whether the list moved.
bool scrollList(AppState& state, Ui& ui, ScrollAction action, int thumbPosition, bool hitStep,
                std::string& filterText);

struct ListScroll {
  int minimum = 0, maximum = 0, position = 0;
};
// The list scroll bar of the active mode.
ListScroll listScrollRange(const AppState& state);

// ---- texts ---------------------------------------------------------------------------------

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
