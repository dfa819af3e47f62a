// The rules the windows follow that are decisions about the application state rather than
// about widgets: which book is active, what a word picked in a text view does, how long a
// pattern may be. The windows call these and only show the outcome.
#pragma once

#include <string>
#include <string_view>

#include "app/app_state.h"
#include "book/book_window.h"

namespace selin {

// The longest full-text pattern of a lexicon search and the longest word a book window hands
// to a look-up, in bytes.
inline constexpr size_t kMaxLexiconPattern = 49;
inline constexpr size_t kMaxPickedWord = 50;

// ---- books --------------------------------------------------------------------------------------

// A book slot is switched on and has its file; shown: also its window is meant to be visible.
bool bookOpen(const BookSlot& slot);
bool bookShown(const BookSlot& slot);
// Some book window is shown (printing needs one).
bool anyBookShown(const AppState& state);
// The active book slot, always a valid index.
int activeBookSlot(const AppState& state);
// After a book window was hidden or shown: the last shown book becomes the active one; the
// active book stays when none is shown.
void deriveActiveBook(AppState& state);
// A book window's slot as the window starts: at the first verse of its file.
void resetBookWindowPosition(BookSlot& slot, int index);

// A range end chosen in the book, chapter or verse list of a range ("Od:", "Do:"): the chosen
// list's index (0-based) replaces its part of `at`, and the parts below it go to the first
// chapter and verse, or with `toLast` to the book's last chapter and the chapter's last verse.
VersePosition chooseRangeEnd(const BookSlot& slot, const VersePosition& at, SelectorList changed,
                             int index, bool toLast);

// ---- words picked in a text view ------------------------------------------------------------

// What the word menu of a book window, the results window or the lexicon view does with the
// word under the mouse: look it up, also put it into the search edit, or search the lexicon's
// full text for it.
enum class WordAction { GoTo = 1, Search = 2, FullText = 3 };

// Which entries of a book window's word menu are enabled for a word drawn in a Hebrew face (or
// not): the look-ups need a dictionary of the word's direction (or lexicon mode for Hebrew),
// the full-text search lexicon mode, the book search a closed book search dialog.
struct WordMenuItems {
  bool lookUp = false;
  bool fullText = false;
  bool bookSearch = false;
};
WordMenuItems wordMenuItems(const AppState& state, bool hebrew);

// The direction a picked word is looked up in: a Hebrew word from Hebrew, another into Hebrew.
// Refuse (a beep; the look-up runs where it is) when that dictionary is not open, or for a
// word that is not Hebrew in lexicon mode.
enum class PickedDirection { Keep, Switch, Refuse };
PickedDirection pickedWordDirection(const AppState& state, bool hebrew);
// The part of a picked word a look-up uses.
inline std::string_view pickedWord(std::string_view word) { return word.substr(0, kMaxPickedWord); }

}  // namespace selin
