// The book windows: six top-level windows, one per book slot, each showing the page of verses
// the core renders from the slot's position, with its own scroll bar mapping the whole file;
// the book search results window; and the book selectors of the main window's tool bar.
//
// The windows only turn keys, scroll requests and selector choices into the core's navigation
// calls and stream the rendered RTF into their text views. Their rectangles, visibility and
// minimised state are kept in the slots, so the core can size a page and the settings save
// them. Synchronised windows follow every move of another book window.
#pragma once

#include <QComboBox>
#include <QObject>
#include <array>
#include <vector>

#include "app/app_state.h"
#include "gui/book/book_results_window.h"
#include "gui/book/book_window.h"

namespace selin::gui {

class MainWindow;

// The six book windows, the results window and the selectors, owned by the main window.
class BookWindows : public QObject {
  Q_OBJECT

 public:
  // Creates the windows at the slots' rectangles, each at book 1, chapter 1, verse 1, and shows
  // those that are switched on, have a file and are visible.
  explicit BookWindows(MainWindow& main);
  ~BookWindows() override;

  MainWindow& main() const { return main_; }
  AppState& state() const;
  BookWindow* window(int slot) const { return windows_[size_t(slot)]; }
  BookResultsWindow* results() const { return results_; }
  QComboBox* selector(int i) const { return selectors_[size_t(i)]; }

  // Renders the windows that synchroniseBooks moved from `source`.
  void synchronise(int source);
  // fillBookSelectors for `slot` at `position` into the tool bar lists.
  void fillSelectors(int slot, const VersePosition& position, SelectorMode mode);
  void fillSelectorsForActive();
  void clearSelectors();
  // A selector choice (the list and the chosen index).
  void selectorChosen(SelectorList list, int index);
  // The book menu's toggle of `slot`: shows or hides the window (a beep when it has no open
  // file).
  void toggle(int slot);
  // Hides (the main window is minimised) or shows again the windows that are visible.
  void showAll(bool show);
  // After a display change: re-renders every visible window and the results.
  void refreshAll();
  // The book search command: the book search dialog over state.bookSearch.bookToSearch; false
  // (the caller beeps) when that book is not open.
  bool openSearch();
  // The tool bar's search button: the last search again, or a new one in the active book.
  void prepareToolbarSearch();
  // Shows the results window at the first hit of a new search.
  void showNewResults();
  // A lemma search over the whole book of `slot` (gui/word_study.cpp) into the results window;
  // false when the book has no tags.
  bool lemmaSearch(int slot, const LemmaQuery& query);
  // The open-books dialog, then the books it opened are shown.
  void openBooks();
  // After the open-books dialog's OK: shows the slots the core opened.
  void showOpened(const std::vector<int>& shown);
  // The window-dependent facts the settings file needs when it is saved.
  void storeFacts(WindowFacts& facts) const;

  // Fills a selector about to drop down with every choice.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainWindow& main_;
  std::array<BookWindow*, kBookSlots> windows_{};
  BookResultsWindow* results_ = nullptr;
  std::array<QComboBox*, 3> selectors_{};
  bool filling_ = false;
};

}  // namespace selin::gui
