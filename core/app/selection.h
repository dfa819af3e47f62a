// The main window's active selection and what works on it: the active dictionary or lexicon,
// selecting a pair or a lexicon, switching direction, lookups and scrolling the list.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/dictionary_file.h"
#include "lexicon/lexicon_file.h"
#include "platform/ui.h"
#include "rtf/frame.h"

namespace selin {

struct AppState;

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
bool lookupLexicon(AppState& state, Ui& ui, std::string_view searchText, std::string_view pattern,
                   RtfOutput& rendered);
// Renders the record of lexicon row 0 into `rendered`; false (and empty) when there is none.
bool renderCurrentRecord(AppState& state, RtfOutput& rendered);

enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, Thumb };

// Scrolls the active list (the list's vertical scroll bar and keys): the type filter or
// pattern is read from `filterText` first. A step that is not possible beeps. `hitStep` (Ctrl
// held) makes lexicon line steps go from hit to hit. Returns whether the list moved.
bool scrollList(AppState& state, Ui& ui, ScrollAction action, int thumbPosition, bool hitStep,
                std::string& filterText);

struct ListScroll {
  int minimum = 0, maximum = 0, position = 0;
};
// The list scroll bar of the active mode.
ListScroll listScrollRange(const AppState& state);

}  // namespace selin
