/*
 * Shows one page of book search hits, starting at bookSearch.top, and lets the scroll bar, keys
 * and wheel move that start. Each move goes through moveResults or moveResultsThumb on the shared
 * BookSearchState, and then redraw renders the page. redraw also records which hit each paragraph
 * belongs to and resets the scroll bar from the state. The context menu maps a click to a hit
 * through those paragraph hits. It then offers word actions, word study and a jump that moves the
 * searched book's window to that hit's verse.
 */
#include "gui/book/book_results_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <utility>

#include "app/window_rules.h"
#include "gui/book/book_windows.h"
#include "gui/book/word_study.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"

namespace selin::gui {

BookResultsWindow::BookResultsWindow(BookWindows& owner, QWidget* parent)
    : BookViewWindow(owner, parent) {
  setObjectName(QStringLiteral("bookResultsWindow"));
  setWindowTitle(named("book.results_title"));
  connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: step(ResultsMove::LineUp); break;
      case QAbstractSlider::SliderSingleStepAdd: step(ResultsMove::LineDown); break;
      case QAbstractSlider::SliderPageStepSub: step(ResultsMove::PageUp); break;
      case QAbstractSlider::SliderPageStepAdd: step(ResultsMove::PageDown); break;
      default: return;
    }
    // Qt has already moved the slider by its own step, so the slider is put back at the top that
    // moveResults settled on.
    bar_->setSliderPosition(owner_.state().bookSearch.top);
  });
  connect(bar_, &QScrollBar::sliderMoved, this, [this](int pos) {
    if (moveResultsThumb(owner_.state().bookSearch, pos)) redraw();
  });
}

void BookResultsWindow::redraw() {
  AppState& state = owner_.state();
  BookSearchState& search = state.bookSearch;
  // searchedBook is clamped into 0..kBookSlots-1, so even a value outside that range picks a real
  // slot for the charset.
  const BookSlot& slot = state.books[size_t(std::clamp(search.searchedBook, 0, kBookSlots - 1))];
  search.resultsTextWidth = textWidth();
  RtfOutput page;
  std::vector<int> paragraphHits;
  const int shown = renderResults(search, state.books, bookDisplay(state.settings, slot.charset),
                                  search.top, page, &paragraphHits);
  // When renderResults shows nothing, the previous page, its paragraph hits and pageSize stay as
  // they were; only the caption and scroll bar are updated.
  if (shown > 0) {
    paragraphHits_ = std::move(paragraphHits);
    search.pageSize = shown;
    viewCharset_ = namesCharset(state, slot);
    text_->setLatinCharset(viewCharset_);
    text_->setRtf(page.document());
    text_->verticalScrollBar()->setValue(0);
  }
  setWindowTitle(fromUtf8(resultsCaption(search)));
  // Signals are blocked so that setting the range and value below does not call back into this
  // window's handlers. With 25 hits the range is 0..24, one position for each possible top.
  const QSignalBlocker block(bar_);
  bar_->setRange(0, std::max(0, search.hitCount() - 1));
  bar_->setPageStep(std::max(1, search.pageSize));
  bar_->setValue(search.top);
}

void BookResultsWindow::step(ResultsMove m) {
  if (moveResults(owner_.state().bookSearch, m, owner_.main().ui())) redraw();
}

void BookResultsWindow::wheelStep(int direction) {
  step(direction > 0 ? ResultsMove::LineUp : ResultsMove::LineDown);
}

void BookResultsWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: step(ResultsMove::LineUp); return;
    case Qt::Key_Down: step(ResultsMove::LineDown); return;
    case Qt::Key_PageUp: step(ResultsMove::PageUp); return;
    case Qt::Key_PageDown: step(ResultsMove::PageDown); return;
    case Qt::Key_Home: step(ResultsMove::Home); return;
    case Qt::Key_End: step(ResultsMove::End); return;
    default: QWidget::keyPressEvent(event);
  }
}

void BookResultsWindow::laidOut() {
  BookSearchState& search = owner_.state().bookSearch;
  // laidOut also runs from resizes of a hidden window, so resultsShown is set only while the
  // window is visible.
  if (isVisible()) search.resultsShown = true;
  search.resultsRect = rect();
  search.resultsTextWidth = textWidth();
  // A new width changes how many verses fit, so the page is rendered again whenever there are hits
  // to show.
  if (search.hitCount() > 0) redraw();
}

void BookResultsWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A minimised window's geometry is not stored, so the last normal rectangle is kept.
  if (!isMinimized()) owner_.state().bookSearch.resultsRect = rect();
}

void BookResultsWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  owner_.state().bookSearch.resultsMinimised = isMinimized();
  if (!isMinimized()) laidOut();
}

void BookResultsWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  owner_.state().bookSearch.resultsShown = false;
}

int BookResultsWindow::hitAt(int pos) const {
  const BookSearchState& search = owner_.state().bookSearch;
  const QTextBlock clicked = text_->document()->findBlock(pos);
  const size_t paragraph = clicked.isValid() ? size_t(clicked.blockNumber()) : 0;
  // A click beyond the recorded paragraphs, or a stale index, falls back to the first hit shown
  // (top).
  const int index = paragraph < paragraphHits_.size() ? paragraphHits_[paragraph] : search.top;
  return index < search.hitCount() ? index : search.top;
}

void BookResultsWindow::goToHit(int index) {
  AppState& state = owner_.state();
  const BookSearchState& search = state.bookSearch;
  // Out-of-range indices, including any index when there are no hits, are ignored.
  if (index < 0 || index >= search.hitCount()) return;
  const int s = search.searchedBook;
  BookSlot& slot = state.books[size_t(s)];
  VerseRecord record;
  record.offset = search.hits[size_t(index)];
  if (!readVerse(slot, record)) return;
  VersePosition position = record.position;
  position.slot = s;
  // The selectors are filled and the slot's position is set before the redraw, so the book window
  // draws at the hit; synchronise then runs last.
  owner_.fillSelectors(s, position, SelectorMode::Full);
  slot.position = position;
  BookWindow* w = owner_.window(s);
  w->redraw();
  owner_.synchronise(s);
}

bool BookResultsWindow::contextMenu(const QPoint& viewPos, const MenuPick& pick) {
  AppState& state = owner_.state();
  BookSearchState& search = state.bookSearch;
  if (search.hitCount() == 0) return false;
  const int pos = text_->cursorForPosition(viewPos).position();
  const int index = hitAt(pos);
  // index comes from hitAt, which only returns indices below hitCount, so hits[index] is valid
  // here.
  const BookSlot& slot = state.books[size_t(search.searchedBook)];
  VerseRecord record;
  record.offset = search.hits[size_t(index)];
  if (!readVerse(slot, record)) return false;
  std::string word;
  bool hebrew = false;
  // With no selection and no word under the point, no menu is shown and false lets the event go
  // on.
  if (!wordAt(viewPos, word, hebrew)) return false;
  const std::string reference = formatVerseReference(slot, record.position, ReferenceMode::Print,
                                                     ReferenceStyle::Latin, true);
  QMenu menu(this);
  const WordItems items = addWordItems(menu, hebrew);
  const WordStudyEntries study =
      AddWordStudyEntries(menu, owner_, search.searchedBook,
                          PlaceInPage(*text_->document(), slot, pos, [&search](int verseIndex) {
                            // Maps a verse on the page to its file offset. For example, with top
                            // 10, verse 2 maps to hits[12]. Positions past the last hit give
                            // offset 0.
                            const size_t hit = size_t(search.top) + size_t(verseIndex);
                            return hit < search.hits.size() ? search.hits[hit] : int64_t(0);
                          }));
  menu.addSeparator();
  QAction* go = menu.addAction(fromLatin(reference, namesCharset(state, slot)).trimmed());
  QAction* chosen = pickFrom(menu, pick, viewPos);
  // The selection that wordAt made is cleared whether or not an item was chosen.
  QTextCursor cleared = text_->textCursor();
  cleared.clearSelection();
  text_->setTextCursor(cleared);
  if (!chosen) return true;
  // The reference item jumps to the hit. Otherwise the word-study entries are tried first, and
  // then the plain word items, which start a new search.
  if (chosen == go)
    goToHit(index);
  else if (!RunWordStudyEntry(study, chosen, owner_, search.searchedBook))
    runWordItem(items, chosen, word, hebrew, search.searchedBook, true);
  return true;
}

}  // namespace selin::gui
