#include "gui/book/book_windows.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <vector>

#include "gui/book/book_dialogs.h"
#include "gui/hebrew_fonts.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/window_place.h"
#include "gui/book/word_study.h"
#include "resources/strings.h"
#include "text/codepage.h"

namespace selin::gui {
namespace {

constexpr int kScrollStrip = 16;
constexpr int kMenuOpenBookFirst = 100;

QString named(std::string_view name) { return fromUtf8(namedText(name)); }

// The font the text view draws a run of `size` half-points in (\fs): widths are measured in
// the fonts the page is drawn with, so the lines the program breaks fit the view.
QFont viewFont(const QString& family, int size) {
  QFont font(family);
  font.setStyleStrategy(QFont::NoFontMerging);
  font.setPointSizeF(std::max(1, size) / 2.0);
  return font;
}

// The charset in which a slot's Latin text (book names, titles) is shown.
int namesCharset(const AppState& state, const BookSlot& slot) {
  return slot.hebrew ? state.settings.FontC_charset : slot.charset;
}

bool shownSlot(const BookSlot& slot) { return slot.enabled && slot.hasFile() && slot.visible; }

// The selection as shown (glyph bytes in visual order for Hebrew) and whether every selected
// character is drawn in a Hebrew face.
std::string selectedWord(const RtfView& view, int charset, bool& hebrew) {
  hebrew = view.selectionIsHebrew();
  return selectionForClipboard(view.textCursor(), charset).bytes;
}

}  // namespace

BookDisplay bookDisplay(const AppSettings& settings, int charset) {
  const FontWorkingCopy fonts = makeFontWorkingCopy(settings);
  BookDisplay d;
  d.latinFace = settings.FontC_name;
  d.latinSize = fonts.latinHeight;
  d.hebrewSize = fonts.hebrewHeight;
  d.scriptFace = settings.Opt_script == 1;
  for (size_t i = 0; i < d.colors.size(); ++i) d.colors[i] = settings.Opt_bkcolors[i];
  loadHebrewFonts();
  auto hebrew = std::make_shared<QFontMetrics>(viewFont(hebrewFamily(d.scriptFace), d.hebrewSize));
  auto latin = std::make_shared<QFontMetrics>(
      viewFont(QString::fromLatin1(settings.FontC_name.c_str()), d.latinSize));
  d.measure = [hebrew, latin, charset](std::string_view bytes, MeasureFont font) {
    if (font == MeasureFont::Hebrew) return hebrew->horizontalAdvance(fromGlyphs(bytes));
    return latin->horizontalAdvance(fromLatin(bytes, charset));
  };
  return d;
}

// ---- the view and scroll bar --------------------------------------------------------------------

BookViewWindow::BookViewWindow(BookWindows& owner, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      owner_(owner),
      text_(new RtfView(this)),
      bar_(new QScrollBar(Qt::Vertical, this)) {
  text_->setObjectName(QStringLiteral("text934"));
  bar_->setObjectName(QStringLiteral("scroll936"));
  // The program renders exactly the verses that fit: the view never scrolls by itself.
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->installEventFilter(this);
  text_->viewport()->installEventFilter(this);
}

// The rectangle is the window's client area (see window_place.h).
void BookViewWindow::placeAt(const BookRect& r) {
  restoreWindowPlace(*this, {r.left, r.top, r.right, r.bottom}, QSize(120, 80));
}

BookRect BookViewWindow::rect() const {
  const SettingsRect r = windowPlace(*this);
  return {r.left, r.top, r.right, r.bottom};
}

// The width the view lays its lines out in: inside its frame (it has no scroll bars) and the
// document's margins. Valid before the view has seen its own resize.
int BookViewWindow::textWidth() const {
  const int margins = 2 * int(text_->document()->documentMargin() + 0.5);
  return std::max(0, text_->width() - 2 * text_->frameWidth() - margins);
}

void BookViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  text_->setGeometry(0, 0, std::max(0, width() - kScrollStrip), height());
  bar_->setGeometry(width() - kScrollStrip, 0, kScrollStrip, height());
  if (!isMinimized()) laidOut();
}

bool BookViewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
      case Qt::Key_Home: case Qt::Key_End:
        keyPressEvent(key);
        return true;
      default: break;
    }
  } else if (event->type() == QEvent::Wheel) {
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
  } else if (event->type() == QEvent::ContextMenu && watched == text_->viewport()) {
    contextMenu(static_cast<QContextMenuEvent*>(event)->pos());
    return true;
  } else if (event->type() == QEvent::ToolTip && watched == text_->viewport()) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (wordTip(help->pos(), help->globalPos())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void BookViewWindow::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (owner_.state().settings.Opt_wheel != 1) return;
  const int delta = event->angleDelta().y();
  if (delta == 120 || delta == -120) wheelStep(delta > 0 ? 1 : -1);
}

bool BookViewWindow::wordAt(const QPoint& viewPos, std::string& word, bool& hebrew) {
  if (!text_->textCursor().hasSelection() &&
      !text_->selectWordAt(text_->cursorForPosition(viewPos).position()))
    return false;
  word = selectedWord(*text_, viewCharset_, hebrew);
  return !word.empty();
}

BookViewWindow::WordItems BookViewWindow::addWordItems(QMenu& menu, bool hebrew) {
  const AppState& s = owner_.state();
  const MainWindowState& m = s.main;
  const bool dictionary = !m.lexiconMode();
  bool lookUp = true;
  if (hebrew)
    lookUp = !(dictionary && m.activeDirection == 0 && !s.dict.at(1, m.activeSlot).usable());
  else
    lookUp = dictionary && !(m.activeDirection == 1 && !s.dict.at(0, m.activeSlot).usable());
  WordItems items;
  items.goTo = menu.addAction(uiText(2107));
  items.search = menu.addAction(uiText(2108));
  items.fullText = menu.addAction(uiText(2109));
  items.bookSearch = menu.addAction(named("book.menu_search"));
  items.goTo->setEnabled(lookUp);
  items.search->setEnabled(lookUp);
  items.fullText->setEnabled(!dictionary);
  items.bookSearch->setEnabled(!s.bookSearch.dialogOpen);
  return items;
}

bool BookViewWindow::runWordItem(const WordItems& items, QAction* chosen, const std::string& word,
                                 bool hebrew, int bookToSearch, bool newSearch) {
  MainWindow& main = owner_.main();
  if (chosen == items.goTo || chosen == items.search || chosen == items.fullText) {
    const int item = chosen == items.goTo ? 1 : chosen == items.search ? 2 : 3;
    main.bookWordChosen(item, word, hebrew);
    return true;
  }
  if (chosen != items.bookSearch) return false;
  BookSearchState& search = owner_.state().bookSearch;
  if (search.dialogOpen) {
    main.ui().beep();
    return true;
  }
  search.initialText = word.substr(0, kMaxPatternLength);
  search.newSearch = newSearch;
  search.bookToSearch = bookToSearch;
  main.command(1230);
  return true;
}

QAction* BookViewWindow::pickFrom(QMenu& menu, const MenuPick& pick, const QPoint& viewPos) {
  if (pick) return pick(menu);
  return menu.exec(text_->viewport()->mapToGlobal(viewPos) + QPoint(0, 20));
}

// ---- book window ----------------------------------------------------------------------------

BookWindow::BookWindow(BookWindows& owner, int slot, QWidget* parent)
    : BookViewWindow(owner, parent), slot_(slot) {
  setObjectName(QStringLiteral("BookClass%1").arg(slot));
  setWindowTitle(named("book.window_caption"));
  connect(bar_, &QScrollBar::actionTriggered, this, &BookWindow::scrollAction);
  connect(bar_, &QScrollBar::sliderMoved, this, [this](int pos) { thumb(pos, false); });
  connect(bar_, &QScrollBar::sliderReleased, this,
          [this] { thumb(bar_->sliderPosition(), true); });
}

BookSlot& BookWindow::bookSlot() const { return owner_.state().books[size_t(slot_)]; }

bool BookWindow::renderPage() {
  BookSlot& slot = bookSlot();
  RtfOutput page;
  if (!RenderBookWindow(slot, bookDisplay(owner_.state().settings, slot.charset), page))
    return false;
  viewCharset_ = namesCharset(owner_.state(), slot);
  text_->setLatinCharset(viewCharset_);
  text_->setRtf(page.document());
  return true;
}

void BookWindow::updateTitle() {
  const BookSlot& slot = bookSlot();
  if (!slot.hasFile()) return;
  setWindowTitle(fromLatin(BookWindowTitle(slot), namesCharset(owner_.state(), slot)));
}

void BookWindow::updateScrollBar() {
  const BookScrollBar r = BookScrollRange(bookSlot());
  const QSignalBlocker block(bar_);
  const auto clampInt = [](int64_t v) { return int(std::clamp<int64_t>(v, 0, INT32_MAX)); };
  bar_->setRange(clampInt(r.minimum), std::max(clampInt(r.minimum), clampInt(r.maximum)));
  bar_->setPageStep(std::max(1, int((r.maximum - r.minimum) / 50)));
  bar_->setValue(clampInt(r.position));
}

void BookWindow::fullRefresh(bool sync) {
  if (renderPage()) text_->verticalScrollBar()->setValue(0);
  updateTitle();
  owner_.fillSelectors(slot_, bookSlot().position, SelectorMode::Single);
  updateScrollBar();
  if (sync) owner_.synchronise(slot_);
}

void BookWindow::navigate(int key) {
  BookSlot& slot = bookSlot();
  bool moved = false;
  switch (key) {
    case Qt::Key_Up: moved = StepBookVerse(slot, -1); break;
    case Qt::Key_Down: moved = StepBookVerse(slot, 1); break;
    case Qt::Key_PageUp: moved = PreviousChapter(slot); break;
    case Qt::Key_PageDown: moved = NextChapter(slot); break;
    case Qt::Key_Home: moved = BookHome(slot); break;
    case Qt::Key_End: moved = BookEnd(slot); break;
    default: return;
  }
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
  if (BookThumb(bookSlot(), position)) {
    fullRefresh(sync);
  } else if (sync) {
    owner_.synchronise(slot_);
  }
}

void BookWindow::wheelStep(int direction) {
  setFocus();
  navigate(direction > 0 ? Qt::Key_Up : Qt::Key_Down);
}

void BookWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: case Qt::Key_Down: setFocus(); [[fallthrough]];
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
      navigate(event->key());
      return;
    default: QWidget::keyPressEvent(event);
  }
}

void BookWindow::laidOut() {
  BookSlot& slot = bookSlot();
  if (isVisible()) slot.visible = true;
  slot.windowRect = rect();
  slot.textWidth = textWidth();
  if (renderPage()) text_->verticalScrollBar()->setValue(0);
  updateTitle();
  updateScrollBar();
}

void BookWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!isMinimized()) bookSlot().windowRect = rect();
}

void BookWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  bookSlot().minimised = isMinimized();
  if (!isMinimized()) laidOut();
}

bool BookWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    owner_.state().main.activeBook = slot_;
    owner_.main().updateStatusBar();
    owner_.fillSelectors(slot_, bookSlot().position, SelectorMode::Single);
  }
  return BookViewWindow::event(event);
}

void BookWindow::closeEvent(QCloseEvent* event) {
  // Closing hides the window as its menu command does; the window lives on.
  event->ignore();
  owner_.main().command(1210 + slot_);
}

bool BookWindow::contextMenu(const QPoint& viewPos, const MenuPick& pick) {
  AppState& state = owner_.state();
  // Before the word is selected: selecting may scroll the view.
  const int place = text_->cursorForPosition(viewPos).position();
  std::string word;
  bool hebrew = false;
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
    const std::array<int, 3> v = NumericValue(word, 0, word.size());
    menu.addAction(named("book.menu_value") + QStringLiteral("%1  %2  %3").arg(v[0]).arg(v[1]).arg(v[2]));
  }
  menu.addSeparator();
  QMenu* open = menu.addMenu(named("book.menu_open_book"));
  const auto& found = state.discovered.entries;
  for (size_t k = 0; k < found.size(); ++k) {
    QAction* a = open->addAction(fromLatin(found[k].title, state.settings.FontC_charset));
    a->setData(int(kMenuOpenBookFirst + k));
  }
  QAction* chosen = pickFrom(menu, pick, viewPos);
  QTextCursor cleared = text_->textCursor();
  cleared.clearSelection();
  text_->setTextCursor(cleared);
  if (!chosen) return true;
  if (runWordItem(items, chosen, word, hebrew, state.main.activeBook, false)) return true;
  if (RunWordStudyEntry(study, chosen, owner_, slot_)) return true;
  if (chosen == sync) {
    owner_.main().command(1220 + slot_);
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
  const int index = std::clamp(state.main.activeBook, 0, kBookSlots - 1);
  BookWindow* target = owner_.window(index);
  if (SwitchBookFile(state.books, index, found[k].fileName, owner_.main().ui())) {
    state.main.activeBook = index;
    target->fullRefresh(false);
  } else if (!state.books[size_t(index)].enabled) {
    state.books[size_t(index)].visible = false;
    target->hide();
  }
  owner_.main().updateStatusBar();
  owner_.main().updateMenuState();
}

// ---- results window -------------------------------------------------------------------------

BookResultsWindow::BookResultsWindow(BookWindows& owner, QWidget* parent)
    : BookViewWindow(owner, parent) {
  setObjectName(QStringLiteral("BookSearchClass"));
  setWindowTitle(named("book.results_title"));
  connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: step(ResultsMove::LineUp); break;
      case QAbstractSlider::SliderSingleStepAdd: step(ResultsMove::LineDown); break;
      case QAbstractSlider::SliderPageStepSub: step(ResultsMove::PageUp); break;
      case QAbstractSlider::SliderPageStepAdd: step(ResultsMove::PageDown); break;
      default: return;
    }
    bar_->setSliderPosition(owner_.state().bookSearch.top);
  });
  connect(bar_, &QScrollBar::sliderMoved, this, [this](int pos) {
    if (MoveResultsThumb(owner_.state().bookSearch, pos)) redraw();
  });
}

void BookResultsWindow::redraw() {
  AppState& state = owner_.state();
  BookSearchState& search = state.bookSearch;
  const BookSlot& slot = state.books[size_t(std::clamp(search.searchedBook, 0, kBookSlots - 1))];
  search.resultsTextWidth = textWidth();
  RtfOutput page;
  const int shown =
      RenderResults(search, state.books, bookDisplay(state.settings, slot.charset), search.top,
                    page);
  if (shown > 0) {
    search.pageSize = shown;
    viewCharset_ = namesCharset(state, slot);
    text_->setLatinCharset(viewCharset_);
    text_->setRtf(page.document());
    text_->verticalScrollBar()->setValue(0);
  }
  setWindowTitle(fromUtf8(ResultsCaption(search)));
  const QSignalBlocker block(bar_);
  bar_->setRange(0, std::max(0, search.hitCount() - 1));
  bar_->setPageStep(std::max(1, search.pageSize));
  bar_->setValue(search.top);
}

void BookResultsWindow::step(ResultsMove m) {
  if (MoveResults(owner_.state().bookSearch, m, owner_.main().ui())) redraw();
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
  if (isVisible()) search.resultsShown = true;
  search.resultsRect = rect();
  search.resultsTextWidth = textWidth();
  if (search.hitCount() > 0) redraw();
}

void BookResultsWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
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
  QTextBlock clicked = text_->document()->findBlock(pos);
  int index = 0;
  if (!search.searchedHebrew) {
    // One paragraph per verse.
    index = clicked.isValid() ? clicked.blockNumber() : 0;
  } else {
    // A Hebrew verse may take several paragraphs; the one that ends with the reference (a
    // character outside the Hebrew faces) starts it.
    int verses = 0;
    for (QTextBlock b = text_->document()->begin(); b.isValid(); b = b.next()) {
      const QString t = b.text();
      bool startsVerse = false;
      if (!t.isEmpty()) {
        QTextCursor c(b);
        c.setPosition(b.position() + int(t.size()) - 1);
        c.setPosition(b.position() + int(t.size()), QTextCursor::KeepAnchor);
        QStringList families = c.charFormat().fontFamilies().toStringList();
        startsVerse = families.isEmpty() || !isHebrewFamily(families.first());
      }
      if (startsVerse) ++verses;
      if (b == clicked) break;
    }
    index = verses - 1;
  }
  index += search.top;
  if (index < 0 || index >= search.hitCount()) index = search.top;
  return index;
}

void BookResultsWindow::goToHit(int index) {
  AppState& state = owner_.state();
  const BookSearchState& search = state.bookSearch;
  if (index < 0 || index >= search.hitCount()) return;
  const int s = search.searchedBook;
  BookSlot& slot = state.books[size_t(s)];
  VerseRecord record;
  record.offset = search.hits[size_t(index)];
  if (!ReadVerse(slot, record)) return;
  VersePosition position = record.position;
  position.slot = s;
  owner_.fillSelectors(s, position, SelectorMode::Full);
  slot.position = position;
  BookWindow* w = owner_.window(s);
  if (w->renderPage()) w->text()->verticalScrollBar()->setValue(0);
  w->updateTitle();
  w->updateScrollBar();
  owner_.synchronise(s);
}

bool BookResultsWindow::contextMenu(const QPoint& viewPos, const MenuPick& pick) {
  AppState& state = owner_.state();
  BookSearchState& search = state.bookSearch;
  if (search.hitCount() == 0) return false;
  const int pos = text_->cursorForPosition(viewPos).position();
  const int index = hitAt(pos);
  const BookSlot& slot = state.books[size_t(search.searchedBook)];
  VerseRecord record;
  record.offset = search.hits[size_t(index)];
  if (!ReadVerse(slot, record)) return false;
  std::string word;
  bool hebrew = false;
  if (!wordAt(viewPos, word, hebrew)) return false;
  const std::string reference = FormatVerseReference(slot, record.position, ReferenceMode::Print,
                                                     ReferenceStyle::Latin, true);
  QMenu menu(this);
  const WordItems items = addWordItems(menu, hebrew);
  const WordStudyEntries study = AddWordStudyEntries(
      menu, owner_, search.searchedBook,
      PlaceInPage(*text_->document(), slot, pos, [&search](int verseIndex) {
        const size_t hit = size_t(search.top) + size_t(verseIndex);
        return hit < search.hits.size() ? search.hits[hit] : int64_t(0);
      }));
  menu.addSeparator();
  QAction* go = menu.addAction(fromLatin(reference, namesCharset(state, slot)).trimmed());
  QAction* chosen = pickFrom(menu, pick, viewPos);
  QTextCursor cleared = text_->textCursor();
  cleared.clearSelection();
  text_->setTextCursor(cleared);
  if (!chosen) return true;
  if (chosen == go)
    goToHit(index);
  else if (!RunWordStudyEntry(study, chosen, owner_, search.searchedBook))
    runWordItem(items, chosen, word, hebrew, search.searchedBook, true);
  return true;
}

// ---- the set of windows ---------------------------------------------------------------------

BookWindows::BookWindows(MainWindow& main) : QObject(&main), main_(main) {
  AppState& s = state();
  for (int i = 0; i < kBookSlots; ++i) {
    BookSlot& slot = s.books[size_t(i)];
    slot.index = i;
    slot.position = {i, 1, 1, 1};
    slot.offset = slot.dataStart();
    auto* w = new BookWindow(*this, i, &main);
    windows_[size_t(i)] = w;
    const bool visible = slot.visible;
    w->placeAt(slot.windowRect);
    slot.visible = visible;
  }
  BookSearchState& search = s.bookSearch;
  const SettingsRect& r = s.settings.BookSearchCfg;
  search.resultsRect = {r.left, r.top, r.right, r.bottom};
  results_ = new BookResultsWindow(*this, &main);
  results_->placeAt(search.resultsRect);

  for (int i = 0; i < 3; ++i) {
    selectors_[size_t(i)] = main.findChild<QComboBox*>(QStringLiteral("bookCombo%1").arg(920 + i));
    if (!selectors_[size_t(i)]) continue;
    selectors_[size_t(i)]->installEventFilter(this);
    connect(selectors_[size_t(i)], &QComboBox::activated, this,
            [this, i](int index) { selectorChosen(SelectorList(i), index); });
  }
  for (int i = 0; i < kBookSlots; ++i) {
    const BookSlot& slot = s.books[size_t(i)];
    if (shownSlot(slot)) windows_[size_t(i)]->show();
  }
  fillSelectorsForActive();
}

// The windows refer to this object: they go first.
BookWindows::~BookWindows() {
  for (BookWindow*& w : windows_) {
    delete w;
    w = nullptr;
  }
  delete results_;
  results_ = nullptr;
}

AppState& BookWindows::state() const { return main_.state(); }

void BookWindows::synchronise(int source) {
  for (int target : SynchroniseBooks(state().books, source)) {
    BookWindow* w = windows_[size_t(target)];
    if (w->renderPage()) w->text()->verticalScrollBar()->setValue(0);
    w->updateTitle();
    w->updateScrollBar();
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
  const BookSelectors sel = FillBookSelectors(slot, position, mode);
  const int charset = namesCharset(state(), slot);
  const std::vector<std::string>* lists[3] = {&sel.books, &sel.chapters, &sel.verses};
  const int selected[3] = {sel.book, sel.chapter, sel.verse};
  filling_ = true;
  for (int i = 0; i < 3; ++i) {
    QComboBox* c = selectors_[size_t(i)];
    if (!c) continue;
    const QSignalBlocker block(c);
    c->clear();
    for (const std::string& item : *lists[i]) c->addItem(fromLatin(item, charset));
    c->setCurrentIndex(selected[i]);
  }
  filling_ = false;
}

void BookWindows::fillSelectorsForActive() {
  const int active = std::clamp(state().main.activeBook, 0, kBookSlots - 1);
  fillSelectors(active, state().books[size_t(active)].position, SelectorMode::Single);
}

bool BookWindows::eventFilter(QObject* watched, QEvent* event) {
  const bool opening =
      event->type() == QEvent::MouseButtonPress ||
      (event->type() == QEvent::KeyPress &&
       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 ||
        (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
         (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier))));
  if (opening && !filling_ &&
      std::find(selectors_.begin(), selectors_.end(), watched) != selectors_.end()) {
    // A list about to drop down holds every choice of the active book.
    const int active = std::clamp(state().main.activeBook, 0, kBookSlots - 1);
    fillSelectors(active, state().books[size_t(active)].position, SelectorMode::Full);
  }
  return QObject::eventFilter(watched, event);
}

void BookWindows::selectorChosen(SelectorList list, int index) {
  const int active = std::clamp(state().main.activeBook, 0, kBookSlots - 1);
  BookSlot& slot = state().books[size_t(active)];
  if (!shownSlot(slot)) return;
  const VersePosition& p = slot.position;
  int b = p.book - 1, c = p.chapter - 1, v = p.verse - 1;
  (list == SelectorList::Book ? b : list == SelectorList::Chapter ? c : v) = index;
  const VersePosition next = SelectorPosition(active, list, b, c, v);
  fillSelectors(active, next, SelectorMode::Full);
  slot.position = next;
  BookWindow* w = windows_[size_t(active)];
  if (w->renderPage()) w->text()->verticalScrollBar()->setValue(0);
  w->updateTitle();
  w->updateScrollBar();
  synchronise(active);
}

bool BookWindows::toggle(int n) {
  AppState& s = state();
  BookSlot& slot = s.books[size_t(n)];
  BookWindow* w = windows_[size_t(n)];
  if (!(slot.enabled && slot.hasFile())) {
    main_.ui().beep();
    return true;
  }
  if (!slot.visible || !w->isVisible()) {
    slot.visible = true;
    w->show();
    if (w->renderPage()) w->text()->verticalScrollBar()->setValue(0);
    w->updateTitle();
    w->updateScrollBar();
    // A synchronised window that comes back joins the others.
    synchronise(std::clamp(s.main.activeBook, 0, kBookSlots - 1));
  } else {
    w->hide();
    slot.visible = false;
    for (int i = 0; i < kBookSlots; ++i)
      if (shownSlot(s.books[size_t(i)])) s.main.activeBook = i;
  }
  fillSelectorsForActive();
  return true;
}

void BookWindows::showAll(bool show) {
  const AppState& s = state();
  for (int i = 0; i < kBookSlots; ++i) {
    if (!show)
      windows_[size_t(i)]->hide();
    else if (shownSlot(s.books[size_t(i)]))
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
    if (!shownSlot(s.books[size_t(i)])) continue;
    BookWindow* w = windows_[size_t(i)];
    if (w->renderPage()) w->text()->verticalScrollBar()->setValue(0);
    w->updateTitle();
    w->updateScrollBar();
  }
  synchronise(std::clamp(s.main.activeBook, 0, kBookSlots - 1));
  if (s.bookSearch.hitCount() > 0 && s.bookSearch.resultsShown) results_->redraw();
}

bool BookWindows::openSearch() {
  AppState& s = state();
  BookSearchState& search = s.bookSearch;
  search.bookToSearch = std::clamp(search.bookToSearch, 0, kBookSlots - 1);
  const BookSlot& slot = s.books[size_t(search.bookToSearch)];
  if (!(slot.enabled && slot.hasFile())) return false;
  const SearchOutcome outcome = BookSearchDialog::run(&main_, s, main_.ui());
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
  search.top = 0;
  results_->redraw();
}

void BookWindows::prepareToolbarSearch() {
  BookSearchState& search = state().bookSearch;
  search.newSearch = false;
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
    if (shownSlot(slot))
      w->show();
    else
      w->hide();
  }
  for (int k : shown) {
    BookWindow* w = windows_[size_t(k)];
    if (w->renderPage()) w->text()->verticalScrollBar()->setValue(0);
    w->updateTitle();
    s.main.activeBook = k;
    fillSelectors(k, s.books[size_t(k)].position, SelectorMode::Single);
    w->updateScrollBar();
  }
}

void BookWindows::storeFacts(WindowFacts& facts) const {
  for (int i = 0; i < kBookSlots; ++i) facts.bookWindowUsable[i] = !windows_[size_t(i)]->isMinimized();
  facts.bookSearchUsable = !results_->isMinimized();
}

bool BookWindows::openBooks() {
  std::vector<int> shown;
  if (OpenBooksDialog::run(&main_, state(), main_.ui(), &shown)) {
    clearSelectors();
    showOpened(shown);
  }
  main_.updateMenuState();
  main_.updateStatusBar();
  return true;
}

}  // namespace selin::gui
