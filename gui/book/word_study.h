// Word study in the book windows and the lexicon view: the tooltip over a word of a tagged
// Hebrew book, the right-click entries for its Strong's record and its lemma searches, and the
// occurrence line of a Strong's record in lexicon mode. The words, texts and searches come
// from the core (words/word_study.h); this file finds the verse and byte under the mouse.
#pragma once

#include <QAction>
#include <QMenu>
#include <QTextDocument>
#include <functional>
#include <optional>

#include "app/app_state.h"
#include "app/window_rules.h"

namespace selin::gui {

class BookWindows;

// The verse and the byte of its stored text drawn at document position `pos` of a page of
// Hebrew verses (each line a paragraph in visual order, the reference at the end of a verse's
// first line); `verseOffset(i)` gives the file offset of the page's i-th verse, 0 for none.
// None on a reference or when the page does not hold the verse's text as stored.
struct PagePlace {
  VerseRecord record;
  size_t byte = 0;
};
std::optional<PagePlace> PlaceInPage(const QTextDocument& doc, const BookSlot& slot, int pos,
                                     const std::function<int64_t(int)>& verseOffset);
// The same on a book window's page: the verses from the slot's offset down.
std::optional<PagePlace> PlaceInBookPage(const QTextDocument& doc, const BookSlot& slot, int pos);

// The right-click entries of a tagged word: its Strong's record in the main window, all
// occurrences of its lemma, the lemma in this form.
struct WordStudyEntries {
  QAction* record = nullptr;
  QAction* lemma = nullptr;
  QAction* form = nullptr;
  int lexicon = -1;  // the lexicon slot that has the record
  int recordNumber = 0;
  LemmaQuery lemmaQuery;
  LemmaQuery formQuery;
};
// Adds the entries for the word at `place` in a verse of book `slot`; none when the book has
// no tags or no tagged word is there.
WordStudyEntries AddWordStudyEntries(QMenu& menu, BookWindows& books, int slot,
                                     const std::optional<PagePlace>& place);
// Carries out a chosen entry; false when `chosen` is none of them.
bool RunWordStudyEntry(const WordStudyEntries& entries, QAction* chosen, BookWindows& books,
                       int slot);

// The enabled Hebrew book with tags that lemma counts and searches from the lexicon use: the
// active book when it qualifies, else the first; -1 when none is open.
int TaggedBookSlot(AppState& state, Ui& ui);

}  // namespace selin::gui
