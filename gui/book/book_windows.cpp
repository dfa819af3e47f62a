/*
 * Creates and drives the six book windows, the results window and the three tool bar selectors
 * from the main window's state. The constructor places each window at its slot's rectangle, finds
 * the selectors by object name and watches them through this object's event filter, and only then
 * shows the windows bookShown accepts and fills the selectors for the active book. A move of a
 * book, from a selector, a toggle or opened files, ends in redraws of the affected windows,
 * synchronise for the windows that follow, and a refill of the selectors. Search commands end in
 * the results window being shown at its first hit or hidden.
 */
#include "gui/book/book_windows.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "app/window_rules.h"
#include "gui/book/book_file_slots.h"
#include "gui/book/book_search_dialog.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"

namespace selin::gui {

BookWindows::BookWindows(MainWindow& main) : QObject(&main), main_(main) {
  AppState& s = state();
  for (int i = 0; i < kBookSlots; ++i) {
    BookSlot& slot = s.books[size_t(i)];
    // The slot's rectangle is reset before its window exists, and the window is then placed there.
    resetBookWindowPosition(slot, i);
    auto* w = new BookWindow(*this, i, &main);
    windows_[size_t(i)] = w;
    // Placing can run the window's layout handling, which writes into the slot; the visibility
    // flag read before is put back so the settings decide what is shown.
    const bool visible = slot.visible;
    w->placeAt(slot.windowRect);
    slot.visible = visible;
  }
  BookSearchState& search = s.bookSearch;
  const SettingsRect& r = s.settings.BookSearchCfg;
  // The results rectangle is copied field by field from the settings' BookSearchCfg into the
  // search state.
  search.resultsRect = {r.left, r.top, r.right, r.bottom};
  results_ = new BookResultsWindow(*this, &main);
  results_->placeAt(search.resultsRect);

  // Selectors are looked up by object name; a missing one stays null and every loop over them
  // skips it.
  const char* names[3] = {"bookSelector", "chapterSelector", "verseSelector"};
  for (int i = 0; i < 3; ++i) {
    selectors_[size_t(i)] = main.findChild<QComboBox*>(QString::fromLatin1(names[i]));
    if (!selectors_[size_t(i)]) continue;
    selectors_[size_t(i)]->installEventFilter(this);
    // The loop index i is cast to SelectorList in the order of names; activated reaches
    // selectorChosen only on a choice made in the list.
    connect(selectors_[size_t(i)], &QComboBox::activated, this,
            [this, i](int index) { selectorChosen(SelectorList(i), index); });
  }
  for (int i = 0; i < kBookSlots; ++i) {
    const BookSlot& slot = s.books[size_t(i)];
    // Windows are shown only after every window, the results window and the selectors exist.
    if (bookShown(slot)) windows_[size_t(i)]->show();
  }
  fillSelectorsForActive();
}

// The windows refer to this object: they go first.
BookWindows::~BookWindows() {
  // Book windows go first, then the results window, each pointer nulled after its deletion.
  for (BookWindow*& w : windows_) {
    delete w;
    w = nullptr;
  }
  delete results_;
  results_ = nullptr;
}

AppState& BookWindows::state() const { return main_.state(); }

void BookWindows::synchronise(int source) {
  // synchroniseBooks moves the following slots in the core and returns their indices; here they
  // are only redrawn.
  for (int target : synchroniseBooks(state().books, source)) {
    BookWindow* w = windows_[size_t(target)];
    w->redraw();
  }
}

void BookWindows::clearSelectors() {
  for (QComboBox* c : selectors_)
    if (c) {
      const QSignalBlocker block(c);
      c->clear();
    }
}

void BookWindows::fillSelectors(int slotIndex, const VersePosition& position, SelectorMode mode) {
  const BookSlot& slot = state().books[size_t(slotIndex)];
  const BookSelectors sel = fillBookSelectors(slot, position, mode);
  const int charset = namesCharset(state(), slot);
  const std::vector<std::string>* lists[3] = {&sel.books, &sel.chapters, &sel.verses};
  const int selected[3] = {sel.book, sel.chapter, sel.verse};
  // While set, eventFilter starts no further fill.
  filling_ = true;
  for (int i = 0; i < 3; ++i) {
    QComboBox* c = selectors_[size_t(i)];
    if (!c) continue;
    // The blocker keeps clear, addItem and setCurrentIndex from emitting any signal of the list.
    const QSignalBlocker block(c);
    c->clear();
    for (const std::string& item : *lists[i]) c->addItem(fromLatin(item, charset));
    c->setCurrentIndex(selected[i]);
  }
  filling_ = false;
}

void BookWindows::fillSelectorsForActive() {
  const int active = activeBookSlot(state());
  fillSelectors(active, state().books[size_t(active)].position, SelectorMode::Single);
}

bool BookWindows::eventFilter(QObject* watched, QEvent* event) {
  // A mouse press, F4 or Alt+Down count as opening a list.
  const bool opening = event->type() == QEvent::MouseButtonPress ||
                       (event->type() == QEvent::KeyPress &&
                        (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 ||
                         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
                          (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier))));
  // The event is passed on afterwards, so the list opens with the refilled entries.
  if (opening && !filling_ &&
      std::find(selectors_.begin(), selectors_.end(), watched) != selectors_.end()) {
    // A list about to drop down holds every choice of the active book.
    const int active = activeBookSlot(state());
    fillSelectors(active, state().books[size_t(active)].position, SelectorMode::Full);
  }
  return QObject::eventFilter(watched, event);
}

void BookWindows::selectorChosen(SelectorList list, int index) {
  const int active = activeBookSlot(state());
  BookSlot& slot = state().books[size_t(active)];
  // A choice while the active book is not shown is ignored.
  if (!bookShown(slot)) return;
  const VersePosition& p = slot.position;
  // Positions are 1-based and list indices 0-based: verse 5 is index 4. Choosing index 2 of the
  // chapter list sets c to 2 and keeps b and v.
  int b = p.book - 1, c = p.chapter - 1, v = p.verse - 1;
  (list == SelectorList::Book ? b : list == SelectorList::Chapter ? c : v) = index;
  const VersePosition next = selectorPosition(active, list, b, c, v);
  // The lists are refilled for the new position before the slot takes it and the windows redraw.
  fillSelectors(active, next, SelectorMode::Full);
  slot.position = next;
  BookWindow* w = windows_[size_t(active)];
  w->redraw();
  synchronise(active);
}

void BookWindows::toggle(int n) {
  AppState& s = state();
  BookSlot& slot = s.books[size_t(n)];
  BookWindow* w = windows_[size_t(n)];
  // A slot that is switched off or has no file gets a beep and stays as it is.
  if (!(slot.enabled && slot.hasFile())) {
    main_.ui().beep();
    return;
  }
  // Shows when either the flag or the window is hidden, so a window hidden by showAll also comes
  // back.
  if (!slot.visible || !w->isVisible()) {
    slot.visible = true;
    w->show();
    w->redraw();
    // A synchronised window that comes back joins the others.
    synchronise(activeBookSlot(s));
  } else {
    w->hide();
    slot.visible = false;
    // The active book is derived again, since the hidden slot may have been it.
    deriveActiveBook(s);
  }
  fillSelectorsForActive();
}

void BookWindows::showAll(bool show) {
  const AppState& s = state();
  for (int i = 0; i < kBookSlots; ++i) {
    // Hiding leaves slot.visible untouched, so showAll(true) brings back exactly the windows
    // bookShown accepts.
    if (!show)
      windows_[size_t(i)]->hide();
    else if (bookShown(s.books[size_t(i)]))
      windows_[size_t(i)]->show();
  }
  if (!show)
    results_->hide();
  else if (s.bookSearch.resultsShown && s.bookSearch.hitCount() > 0)
    results_->show();
}

void BookWindows::refreshAll() {
  AppState& s = state();
  for (int i = 0; i < kBookSlots; ++i) {
    if (!bookShown(s.books[size_t(i)])) continue;
    BookWindow* w = windows_[size_t(i)];
    w->redraw();
  }
  // Synchronising after the redraws moves the following windows to the active book's position.
  synchronise(activeBookSlot(s));
  if (s.bookSearch.hitCount() > 0 && s.bookSearch.resultsShown) results_->redraw();
}

bool BookWindows::openSearch() {
  AppState& s = state();
  BookSearchState& search = s.bookSearch;
  // bookToSearch is clamped into 0..kBookSlots-1 and written back before it indexes the slots.
  search.bookToSearch = std::clamp(search.bookToSearch, 0, kBookSlots - 1);
  const BookSlot& slot = s.books[size_t(search.bookToSearch)];
  if (!(slot.enabled && slot.hasFile())) return false;
  const SearchOutcome outcome = BookSearchDialog::run(&main_, s, main_.ui());
  // NoHits hides the results; any outcome other than Hits or NoHits leaves them as they are.
  if (outcome == SearchOutcome::NoHits)
    results_->hide();
  else if (outcome == SearchOutcome::Hits)
    showNewResults();
  return true;
}

void BookWindows::showNewResults() {
  BookSearchState& search = state().bookSearch;
  results_->text()->clear();
  results_->show();
  results_->raise();
  results_->activateWindow();
  results_->setFocus();
  search.resultsShown = true;
  // search.top goes to 0 after the view is cleared, so the redraw starts at the first hit.
  search.top = 0;
  results_->redraw();
}

void BookWindows::prepareToolbarSearch() {
  BookSearchState& search = state().bookSearch;
  search.newSearch = false;
  // With no previous search the dialog opens empty on the active book; otherwise on the last text
  // and the book it searched.
  if (search.lastText.empty()) {
    search.initialText.clear();
    search.bookToSearch = state().main.activeBook;
  } else {
    search.initialText = search.lastText;
    search.bookToSearch = search.searchedBook;
  }
}

void BookWindows::showOpened(const std::vector<int>& shown) {
  AppState& s = state();
  for (int i = 0; i < kBookSlots; ++i) {
    const BookSlot& slot = s.books[size_t(i)];
    BookWindow* w = windows_[size_t(i)];
    if (bookShown(slot))
      w->show();
    else
      w->hide();
  }
  // Each opened slot becomes active in turn, so the last one in `shown` stays active with the
  // selectors filled for it.
  for (int k : shown) {
    windows_[size_t(k)]->redraw();
    s.main.activeBook = k;
    fillSelectors(k, s.books[size_t(k)].position, SelectorMode::Single);
  }
}

void BookWindows::storeFacts(WindowFacts& facts) const {
  for (int i = 0; i < kBookSlots; ++i)
    facts.bookWindowUsable[i] = !windows_[size_t(i)]->isMinimized();
  facts.bookSearchUsable = !results_->isMinimized();
}

void BookWindows::openBooks() {
  BookFileSlots books(state());
  if (FileSlotsDialog::run(&main_, books, main_.ui())) {
    // The old lists are cleared before showOpened refills them for the opened slots.
    clearSelectors();
    showOpened(books.shown());
  }
  // Menus and status bar are updated even when the dialog is cancelled.
  main_.updateMenuState();
  main_.updateStatusBar();
}

}  // namespace selin::gui
