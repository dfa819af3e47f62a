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
#include <QMenu>
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "book/book_window.h"
#include "gui/rtf_view.h"

namespace selin::gui {

class MainWindow;
class BookWindows;

// What a rendering of a file in `charset` needs from the settings, with widths measured in the
// program's fonts.
BookDisplay bookDisplay(const AppSettings& settings, int charset);

// The text view and the 16-pixel scroll bar to its right, shared by both kinds of window.
class BookViewWindow : public QWidget {
  Q_OBJECT

 public:
  BookViewWindow(BookWindows& owner, QWidget* parent);

  RtfView* text() const { return text_; }
  QScrollBar* scrollBar() const { return bar_; }
  // Places the window at a settings rectangle (left, top, right, bottom).
  void placeAt(const BookRect& rect);
  BookRect rect() const;
  int textWidth() const;

  // The right-click menu for the word at `viewPos` of the text view (or the selection); `pick`
  // chooses an entry (empty: the person does, at the mouse). False when no menu was shown:
  // only blanks around the place.
  using MenuPick = std::function<QAction*(QMenu&)>;
  virtual bool contextMenu(const QPoint& viewPos, const MenuPick& pick = {}) = 0;

 protected:
  // The menu's first four entries: "Jdi na slovo", "Hledej slovo", the lexicon's full-text
  // search and the book search, enabled as the main window's state allows.
  struct WordItems {
    QAction* goTo = nullptr;
    QAction* search = nullptr;
    QAction* fullText = nullptr;
    QAction* bookSearch = nullptr;
  };
  // Selects the word under `viewPos` unless text is selected; false when there is none.
  bool wordAt(const QPoint& viewPos, std::string& word, bool& hebrew);
  WordItems addWordItems(QMenu& menu, bool hebrew);
  // Carries out a word entry; false when `chosen` is none of them.
  bool runWordItem(const WordItems& items, QAction* chosen, const std::string& word, bool hebrew,
                   int bookToSearch, bool newSearch);
  QAction* pickFrom(QMenu& menu, const MenuPick& pick, const QPoint& viewPos);

  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // A wheel step of +1 (toward the start) or -1.
  virtual void wheelStep(int direction) = 0;
  // Shows the tooltip of the word at `viewPos`; false when it has none.
  virtual bool wordTip(const QPoint&, const QPoint&) { return false; }
  virtual void laidOut() = 0;

  BookWindows& owner_;
  RtfView* text_;
  QScrollBar* bar_;
  int viewCharset_ = 238;  // of the Latin text on the page
};

// Book window of slot `slot` (class "BookClass").
class BookWindow : public BookViewWindow {
  Q_OBJECT

 public:
  BookWindow(BookWindows& owner, int slot, QWidget* parent);
  int slot() const { return slot_; }

  // Renders the page and shows it; false (the view unchanged) when nothing was rendered.
  bool renderPage();
  void updateTitle();
  void updateScrollBar();
  // Rendering, title, selectors, scroll bar and, with `sync`, the synchronised windows.
  void fullRefresh(bool sync);
  // Up, Down, Page Up, Page Down, Home and End.
  void navigate(int key);
  bool contextMenu(const QPoint& viewPos, const MenuPick& pick = {}) override;
  // The tooltip of the tagged word at `viewPos` (gui/word_study.cpp); empty when there is none.
  QString wordTipAt(const QPoint& viewPos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  bool wordTip(const QPoint& viewPos, const QPoint& globalPos) override;
  void wheelStep(int direction) override;
  void laidOut() override;

 private:
  BookSlot& bookSlot() const;
  void scrollAction(int action);
  void thumb(int position, bool sync);
  void openDiscovered(size_t k);

  int slot_;
};

// The search results window (class "BookSearchClass").
class BookResultsWindow : public BookViewWindow {
  Q_OBJECT

 public:
  BookResultsWindow(BookWindows& owner, QWidget* parent);

  // RenderResults from `top`, shown, caption and scroll bar.
  void redraw();
  // Moves the searched book's window to hit `index` (the results menu's reference item).
  void goToHit(int index);
  // The hit index of the verse at document position `pos` of the view.
  int hitAt(int pos) const;
  bool contextMenu(const QPoint& viewPos, const MenuPick& pick = {}) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void wheelStep(int direction) override;
  void laidOut() override;

 private:
  void step(ResultsMove m);
};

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

  // Renders the windows that SynchroniseBooks moved from `source`.
  void synchronise(int source);
  // FillBookSelectors for `slot` at `position` into the tool bar lists.
  void fillSelectors(int slot, const VersePosition& position, SelectorMode mode);
  void fillSelectorsForActive();
  void clearSelectors();
  // A selector choice (the list and the chosen index).
  void selectorChosen(SelectorList list, int index);
  // Menu command 1210 + slot: shows or hides the window (a beep when it has no open file).
  bool toggle(int slot);
  // Hides (the main window is minimised) or shows again the windows that are visible.
  void showAll(bool show);
  // After a display change: re-renders every visible window and the results.
  void refreshAll();
  // Command 1230: the book search dialog over state.bookSearch.bookToSearch; false (the caller
  // beeps) when that book is not open.
  bool openSearch();
  // The tool bar's search button: the last search again, or a new one in the active book.
  void prepareToolbarSearch();
  // Shows the results window at the first hit of a new search.
  void showNewResults();
  // A lemma search over the whole book of `slot` (gui/word_study.cpp) into the results window;
  // false when the book has no tags.
  bool lemmaSearch(int slot, const LemmaQuery& query);
  // Command 1027: the open-books dialog, then the books it opened are shown.
  bool openBooks();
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
