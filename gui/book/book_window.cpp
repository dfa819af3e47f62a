/*
 * Implements the window of one book slot. Each key, scroll-bar action, thumb drag and wheel step
 * becomes a core navigation call on the slot; when the call reports a move, fullRefresh re-renders
 * the page, title and bar, refills the tool bar selectors and, if asked, moves the synchronised
 * windows. The slot in the shared state holds the position, rectangle, text width and minimised
 * flag, and the window keeps them current as it is moved, resized or restored. The right-click
 * menu joins the shared word entries, the word-study entries, a synchronise toggle, a Hebrew
 * word's numeric values and a submenu of discovered book files.
 */
#include "gui/book/book_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>

#include "app/window_rules.h"
#include "gui/book/book_windows.h"
#include "gui/book/word_study.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "text/codepage.h"

namespace selin::gui {
namespace {

// Data value of the first open-book submenu entry, so entry k carries 100 + k; contextMenu
// subtracts it again, so data 102 opens discovered entry 2.
constexpr int kMenuOpenBookFirst = 100;

}  // namespace

BookWindow::BookWindow(BookWindows& owner, int slot, QWidget* parent)
    : BookViewWindow(owner, parent), slot_(slot) {
  // Each slot's window gets its own object name, e.g. bookWindow3 for slot 3.
  setObjectName(QStringLiteral("bookWindow%1").arg(slot));
  setWindowTitle(named("book.window_caption"));
  // Step, page and end actions of the bar go through scrollAction; dragging the thumb moves the
  // book without synchronising, and releasing it also synchronises.
  connect(bar_, &QScrollBar::actionTriggered, this, &BookWindow::scrollAction);
  connect(bar_, &QScrollBar::sliderMoved, this, [this](int pos) { thumb(pos, false); });
  connect(bar_, &QScrollBar::sliderReleased, this, [this] { thumb(bar_->sliderPosition(), true); });
}

// The window keeps only its index; the slot itself lives in the owner's shared state, and every
// read and write goes there.
BookSlot& BookWindow::bookSlot() const { return owner_.state().books[size_t(slot_)]; }

bool BookWindow::renderPage() {
  BookSlot& slot = bookSlot();
  RtfOutput page;
  // Returning before the charset and document are set leaves the view showing its old page.
  if (!renderBookWindow(slot, bookDisplay(owner_.state().settings, slot.charset), page))
    return false;
  // The view's Latin charset comes from namesCharset, while the rendering used slot.charset
  // through bookDisplay.
  viewCharset_ = namesCharset(owner_.state(), slot);
  text_->setLatinCharset(viewCharset_);
  text_->setRtf(page.document());
  return true;
}

void BookWindow::updateTitle() {
  const BookSlot& slot = bookSlot();
  // A slot without a file keeps the title it had, at first the generic caption.
  if (!slot.hasFile()) return;
  setWindowTitle(fromLatin(bookWindowTitle(slot), namesCharset(owner_.state(), slot)));
}

void BookWindow::updateScrollBar() {
  const BookScrollBar r = bookScrollRange(bookSlot());
  // The blocker keeps setRange and setValue from emitting signals back into the window.
  const QSignalBlocker block(bar_);
  // Core offsets are 64-bit and the bar takes int, so each value is clamped to 0..INT32_MAX.
  const auto clampInt = [](int64_t v) { return int(std::clamp<int64_t>(v, 0, INT32_MAX)); };
  // The maximum is raised to the minimum when clamping or the core's range would leave it lower.
  bar_->setRange(clampInt(r.minimum), std::max(clampInt(r.minimum), clampInt(r.maximum)));
  // A page step of a fiftieth of the range, at least 1: a range of 0..10000 gives 200, a range of
  // 0..30 gives 1.
  bar_->setPageStep(std::max(1, int((r.maximum - r.minimum) / 50)));
  bar_->setValue(clampInt(r.position));
}

void BookWindow::redraw() {
  // Only a freshly rendered page jumps to its top; this is the text view's own bar, not bar_,
  // which maps the whole file.
  if (renderPage()) text_->verticalScrollBar()->setValue(0);
  updateTitle();
  updateScrollBar();
}

void BookWindow::fullRefresh(bool sync) {
  redraw();
  // Single mode here; BookWindows refills in Full mode when a list is about to drop down.
  owner_.fillSelectors(slot_, bookSlot().position, SelectorMode::Single);
  if (sync) owner_.synchronise(slot_);
}

void BookWindow::navigate(int key) {
  BookSlot& slot = bookSlot();
  bool moved = false;
  switch (key) {
    case Qt::Key_Up: moved = stepBookVerse(slot, -1); break;
    case Qt::Key_Down: moved = stepBookVerse(slot, 1); break;
    case Qt::Key_PageUp: moved = previousChapter(slot); break;
    case Qt::Key_PageDown: moved = nextChapter(slot); break;
    case Qt::Key_Home: moved = bookHome(slot); break;
    case Qt::Key_End: moved = bookEnd(slot); break;
    default: return;
  }
  // When the core reports no move, nothing is redrawn or synchronised.
  if (moved) fullRefresh(true);
}

void BookWindow::scrollAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: navigate(Qt::Key_Up); break;
    case QAbstractSlider::SliderSingleStepAdd: navigate(Qt::Key_Down); break;
    case QAbstractSlider::SliderPageStepSub: navigate(Qt::Key_PageUp); break;
    case QAbstractSlider::SliderPageStepAdd: navigate(Qt::Key_PageDown); break;
    case QAbstractSlider::SliderToMinimum: navigate(Qt::Key_Home); break;
    case QAbstractSlider::SliderToMaximum: navigate(Qt::Key_End); break;
    default: return;  // the thumb is handled by its own signals
  }
  // The bar shows the offset the navigation reached, not its own step.
  bar_->setSliderPosition(int(std::clamp<int64_t>(bookSlot().offset, 0, INT32_MAX)));
}

void BookWindow::thumb(int position, bool sync) {
  // A drag refreshes without synchronising; the release usually lands where the last drag left the
  // slot, so bookThumb reports no move and the else branch still lets the synchronised windows
  // catch up.
  if (bookThumb(bookSlot(), position)) {
    fullRefresh(sync);
  } else if (sync) {
    owner_.synchronise(slot_);
  }
}

void BookWindow::wheelStep(int direction) {
  setFocus();
  // A positive wheel step is toward the start, so it maps to Up, one verse back.
  navigate(direction > 0 ? Qt::Key_Up : Qt::Key_Down);
}

void BookWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    // Up and Down also take focus, then fall through to the same navigation as the page keys.
    case Qt::Key_Down: setFocus(); [[fallthrough]];
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: navigate(event->key()); return;
    default: QWidget::keyPressEvent(event);
  }
}

void BookWindow::laidOut() {
  BookSlot& slot = bookSlot();
  // Only sets the flag; hiding is recorded where the window is hidden.
  if (isVisible()) slot.visible = true;
  // The core sizes the page from the stored rectangle and text width, so both are stored before
  // the redraw.
  slot.windowRect = rect();
  slot.textWidth = textWidth();
  redraw();
}

void BookWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A minimised window's position is not stored, so the saved rectangle stays the restored one.
  if (!isMinimized()) bookSlot().windowRect = rect();
}

void BookWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  bookSlot().minimised = isMinimized();
  // Restoring lays the window out again with its current rectangle and width.
  if (!isMinimized()) laidOut();
}

bool BookWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    // Activating a window makes its slot the active book, which the status bar and selectors then
    // show.
    owner_.state().main.activeBook = slot_;
    owner_.main().updateStatusBar();
    owner_.fillSelectors(slot_, bookSlot().position, SelectorMode::Single);
  }
  return BookViewWindow::event(event);
}

void BookWindow::closeEvent(QCloseEvent* event) {
  // Closing hides the window as its menu command does; the window lives on.
  event->ignore();
  owner_.main().command(nthCommand(Command::ToggleBook, slot_));
}

bool BookWindow::contextMenu(const QPoint& viewPos, const MenuPick& pick) {
  AppState& state = owner_.state();
  // Before the word is selected: selecting may scroll the view.
  const int place = text_->cursorForPosition(viewPos).position();
  std::string word;
  bool hebrew = false;
  // No word means no menu; false tells the caller nothing was shown.
  if (!wordAt(viewPos, word, hebrew)) return false;
  QMenu menu(this);
  const WordItems items = addWordItems(menu, hebrew);
  const WordStudyEntries study = AddWordStudyEntries(
      menu, owner_, slot_, PlaceInBookPage(*text_->document(), bookSlot(), place));
  menu.addSeparator();
  QAction* sync = menu.addAction(named("book.menu_synchronise"));
  sync->setCheckable(true);
  sync->setChecked(bookSlot().synchronised);
  if (hebrew) {
    menu.addSeparator();
    // NumericValue over the whole word gives three numbers, all appended after the label.
    const std::array<int, 3> v = NumericValue(word, 0, word.size());
    menu.addAction(named("book.menu_value") +
                   QStringLiteral("%1  %2  %3").arg(v[0]).arg(v[1]).arg(v[2]));
  }
  menu.addSeparator();
  QMenu* open = menu.addMenu(named("book.menu_open_book"));
  const auto& found = state.discovered.entries;
  for (size_t k = 0; k < found.size(); ++k) {
    // Discovered titles are shown in the FontC_charset charset.
    QAction* a = open->addAction(fromLatin(found[k].title, state.settings.FontC_charset));
    a->setData(int(kMenuOpenBookFirst + k));
  }
  QAction* chosen = pickFrom(menu, pick, viewPos);
  // The selection wordAt made is dropped once the menu closes, whatever was chosen.
  QTextCursor cleared = text_->textCursor();
  cleared.clearSelection();
  text_->setTextCursor(cleared);
  // A dismissed menu still counts as shown.
  if (!chosen) return true;
  // Word entries first, then study entries, then the sync toggle and the submenu; each runner
  // returns false for actions that are not its own.
  if (runWordItem(items, chosen, word, hebrew, state.main.activeBook, false)) return true;
  if (RunWordStudyEntry(study, chosen, owner_, slot_)) return true;
  if (chosen == sync) {
    owner_.main().command(nthCommand(Command::SynchroniseBook, slot_));
  } else if (chosen->data().isValid()) {
    openDiscovered(size_t(chosen->data().toInt() - kMenuOpenBookFirst));
  }
  return true;
}

// Switches the active book's window to discovered book file k.
void BookWindow::openDiscovered(size_t k) {
  AppState& state = owner_.state();
  const auto& found = state.discovered.entries;
  if (k >= found.size()) return;
  // The file switch goes to the active book's slot, which need not be this window's slot.
  const int index = activeBookSlot(state);
  BookWindow* target = owner_.window(index);
  if (switchBookFile(state.books, index, found[k].fileName, owner_.main().ui())) {
    state.main.activeBook = index;
    target->fullRefresh(false);
  } else if (!state.books[size_t(index)].enabled) {
    state.books[size_t(index)].visible = false;
    target->hide();
  }
  // Status bar and menus are updated whether or not the switch succeeded.
  owner_.main().updateStatusBar();
  owner_.main().updateMenuState();
}

}  // namespace selin::gui
