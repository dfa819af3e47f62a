/*
 * Runs the main window: a client area whose children are placed from the core's layout, plus a
 * status bar. The children are the filter and search fields, the word list, the lexicon view and
 * the list scroll bar. The constructor builds the widgets and both input windows. startUp must run
 * next: it initializes the core and restores the window places and the last session's selection,
 * while shutDown saves places and settings once. Qt events become core calls such as scrollList or
 * command, and each change ends in refreshList (and showCurrentRecord in lexicon mode) so that the
 * widgets follow state_.
 */
#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QWheelEvent>

#include "gui/book/book_windows.h"
#include "gui/dialog_hooks.h"
#include "gui/dictionary/input_window.h"
#include "gui/dictionary/word_list.h"
#include "gui/hebrew_fonts.h"
#include "gui/hebrew_input.h"
#include "gui/lexicon/lexicon_input_window.h"
#include "gui/lexicon/lexicon_view.h"
#include "gui/qt_text.h"
#include "gui/tools/splash.h"
#include "gui/tools/tool_windows.h"
#include "gui/window_place.h"

namespace selin::gui {

// The client area below the toolbars: the window places every child itself from the core's
// layout, and the splitter between the list columns is dragged here.
class ClientArea : public QWidget {
 public:
  // Mouse tracking delivers moves with no button pressed, which splitterMouse needs to switch the
  // cursor near the divider.
  explicit ClientArea(MainWindow* window) : QWidget(window), window_(window) {
    setMouseTracking(true);
    setObjectName(QStringLiteral("clientArea"));
  }

 protected:
  void resizeEvent(QResizeEvent*) override { window_->relayout(); }
  void mouseMoveEvent(QMouseEvent* e) override { window_->splitterMouse(e); }
  void mousePressEvent(QMouseEvent* e) override { window_->splitterMouse(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { window_->splitterMouse(e); }

 private:
  MainWindow* window_;
};

namespace {

// Example: FontH_size 20 leaves 12 px for glyphs in applyViewMode; any size below 14 leaves the
// glyph height at its floor of 6.
constexpr int kEditRowPadding = 8;  // frame and margins of a one-line field

// A font whose line height (ascent and descent) is `cell` pixels.
QFont fontWithCellHeight(QFont font, int cell) {
  // The font is measured at a 100 px probe and scaled. If its line there is 120 px, a cell of 18
  // gives round(18 * 100 / 120) = 15 px. A font with no measurable line takes the cell size
  // itself, and the result is at least 1.
  constexpr int kProbe = 100;
  font.setPixelSize(kProbe);
  const QFontMetricsF m(font);
  const qreal line = m.ascent() + m.descent();
  font.setPixelSize(std::max(1, line > 0 ? qRound(cell * kProbe / line) : cell));
  return font;
}

}  // namespace

MainWindow::MainWindow(Ui& ui, QWidget* parent) : QMainWindow(parent), ui_(ui) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(uiText(2067));
  setMinimumSize(350, 250);
  setGeometry(100, 100, 350, 250);
  buildMenu();
  buildToolbars();
  buildClient();
  buildAccelerators();
  // The raw-next-character flag lives in state_; the destructor unbinds it.
  bindRawNextChar(&state_.main.rawNextChar);
  inputWindow_ = new InputWindow(state_, ui_, this);
  // Both input windows report their end through the same slot.
  connect(inputWindow_, &InputWindow::finished, this, &MainWindow::inputFinished);
  lexiconInputWindow_ = new LexiconInputWindow(state_, ui_, this);
  connect(lexiconInputWindow_, &LexiconInputWindow::finished, this, &MainWindow::inputFinished);
}

MainWindow::~MainWindow() {
  // shutDown does nothing when closeEvent already ran it or startUp never finished; the unbind
  // happens only while the binding still points at this window's state.
  shutDown();
  if (&rawNextChar() == &state_.main.rawNextChar) bindRawNextChar(nullptr);
}

void MainWindow::buildClient() {
  client_ = new ClientArea(this);
  setCentralWidget(client_);
  filterEdit_ = new HebrewLineEdit(client_);
  filterEdit_->setObjectName(QStringLiteral("filterEdit"));
  searchEdit_ = new HebrewLineEdit(client_);
  searchEdit_->setObjectName(QStringLiteral("searchEdit"));
  searchButton_ = new QPushButton(uiText(2002), client_);
  searchButton_->setObjectName(QStringLiteral("searchButton"));
  // The filter sees wheel, focus, key and tooltip events of the two fields and of the client area.
  for (QWidget* w : {static_cast<QWidget*>(filterEdit_), static_cast<QWidget*>(searchEdit_),
                     static_cast<QWidget*>(client_)})
    w->installEventFilter(this);
  connect(searchEdit_, &QLineEdit::textChanged, this, &MainWindow::searchTextChanged);
  connect(searchButton_, &QPushButton::clicked, this, [this] { command(Command::Lookup); });

  wordList_ = new WordListView(client_);
  wordList_->installEventFilterOnRows(this);
  lexiconView_ = new LexiconView(client_);
  // The lexicon view offers its word menu only while no input window is open.
  lexiconView_->setMenuAllowed([this] { return state_.main.inputMode == InputMode::None; });
  lexiconView_->setExtraEntry([this] { return occurrenceEntryText(); },
                              [this] { listStrongOccurrences(); });
  connect(lexiconView_, &LexiconView::wordChosen, this,
          [this](WordAction a, const std::string& bytes, bool hebrew) {
            viewWordChosen(a, bytes, hebrew);
          });
  lexiconView_->setShown(false);

  listScroll_ = new QScrollBar(Qt::Vertical, client_);
  listScroll_->setObjectName(QStringLiteral("listScrollBar"));
  connect(listScroll_, &QScrollBar::actionTriggered, this, [this](int action) {
    // Ctrl on the arrow steps is passed on as hitStep; page steps and thumb moves ignore it.
    const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: scrollList(ScrollAction::LineUp, 0, ctrl); break;
      case QAbstractSlider::SliderSingleStepAdd: scrollList(ScrollAction::LineDown, 0, ctrl); break;
      case QAbstractSlider::SliderPageStepSub: scrollList(ScrollAction::PageUp); break;
      case QAbstractSlider::SliderPageStepAdd: scrollList(ScrollAction::PageDown); break;
      case QAbstractSlider::SliderMove:
        scrollList(ScrollAction::Thumb, listScroll_->sliderPosition());
        break;
      default: break;
    }
    // The slider shows the list's position, whatever the action asked for.
    listScroll_->setSliderPosition(listScrollRange(state_).position);
  });

  statusWords_ = new QLabel(this);
  statusWords_->setObjectName(QStringLiteral("statusWords"));
  statusWords_->setFixedWidth(140);
  statusTitle_ = new QLabel(this);
  statusTitle_->setObjectName(QStringLiteral("statusTitle"));
  statusBar()->addWidget(statusWords_);
  statusBar()->addWidget(statusTitle_, 1);
  statusBar()->setSizeGripEnabled(true);
}

// ---- start-up and shutdown ------------------------------------------------------------------

void MainWindow::startUp(const StartOptions& options) {
  // The run mode is set before the core starts, and the editingAllowed test below reads it.
  state_.run = decideRunMode(options.runMode);
  loadHebrewFonts();
  initializeApplication(state_, ui_);
  // The splash appears only when the caller asks for it and Opt_splash is 1; discoverBooks sends
  // each progress line to it while it exists.
  if (options.splash && state_.settings.Opt_splash == 1) showSplash(this, 2000);
  discoverBooks(state_.discovered, [](const std::string& line) {
    if (SplashWindow* splash = splashWindow()) {
      splash->setStatusText(fromUtf8(line));
      splash->repaint();
    }
  });

  restoreWindowPlace(*this, state_.settings.Win_main, minimumSize());
  if (state_.settings.Opt_topmost == 1) setWindowFlag(Qt::WindowStaysOnTopHint, true);
  restoreWindowPlace(*inputWindow_, state_.settings.Win_input, inputWindow_->minimumSize());
  restoreWindowPlace(*lexiconInputWindow_, state_.settings.Win_input2,
                     lexiconInputWindow_->minimumSize());

  // Without editing rights, the file and word editing commands and the whole utility menu are
  // disabled.
  if (!state_.run.editingAllowed()) {
    using C = Command;
    for (C c : {C::NewFile, C::AddWord, C::EditWord, C::DeleteWord}) actions_[c]->setEnabled(false);
    utilityMenu_->menuAction()->setEnabled(false);
  }
  searchEdit_->setToolTip(uiText(2073));
  setFilterTooltip();
  // From here on, shutDown and changeEvent act.
  started_ = true;

  // The views are formatted once before the selection command and again after it, since the
  // command can change the kind and the direction.
  applyViewMode();
  // Restore the last session's selection.
  const int slot = state_.main.activeSlot;
  // Kind 0 reselects a dictionary pair; any other kind reselects a lexicon, with direction set to
  // 1 first.
  if (state_.main.activeKind == 0) {
    command(nthCommand(Command::SelectPair, slot));
  } else {
    state_.main.activeDirection = 1;
    command(nthCommand(Command::SelectLexicon, slot));
  }
  applyViewMode();
  updateMenuState();
  refreshList();
  createToolWindows(this);
  bookWindows_ = new BookWindows(*this);
  searchEdit_->setFocus();
}

void MainWindow::shutDown() {
  // Runs once, and only after startUp got this far, so an early close stores nothing.
  if (shutDown_ || !started_) return;
  shutDown_ = true;
  AppSettings& s = state_.settings;
  // A minimized window keeps its last stored place.
  if (!isMinimized()) s.Win_main = windowPlace(*this);
  s.Win_input = windowPlace(*inputWindow_);
  s.Win_input2 = windowPlace(*lexiconInputWindow_);
  storeToolWindowPlaces(s);
  WindowFacts facts;
  facts.mainMinimised = isMinimized();
  if (bookWindows_) {
    bookWindows_->storeFacts(facts);
    const BookRect& r = state_.bookSearch.resultsRect;
    s.BookSearchCfg = {r.left, r.top, r.right, r.bottom};
  }
  shutdownApplication(state_, facts);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Settings are saved before the other windows are hidden; the destructor's later shutDown then
  // returns at once.
  shutDown();
  inputWindow_->hide();
  lexiconInputWindow_->hide();
  closeToolWindows(this);
  if (bookWindows_) bookWindows_->showAll(false);
  event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !started_) return;
  // Minimizing hides the input and tool windows, and the book windows when Opt_minim_books is 1.
  // Restoring brings back the tool windows only when Opt_chartable is 1, and the input window of
  // the current mode only while input is open.
  if (isMinimized()) {
    inputWindow_->hide();
    lexiconInputWindow_->hide();
    showToolWindows(this, false);
    if (bookWindows_ && state_.settings.Opt_minim_books == 1) bookWindows_->showAll(false);
    return;
  }
  showToolWindows(this, state_.settings.Opt_chartable == 1);
  if (bookWindows_ && state_.settings.Opt_minim_books == 1) bookWindows_->showAll(true);
  if (state_.main.inputMode != InputMode::None) {
    if (state_.main.lexiconMode())
      lexiconInputWindow_->show();
    else
      inputWindow_->show();
  }
}

// ---- layout and view mode -------------------------------------------------------------------

LayoutInput MainWindow::layoutInput() const {
  LayoutInput in;
  in.width = client_->width();
  in.height = client_->height();
  in.rowHeight = std::max(8, state_.settings.FontH_size);
  // The row height has a floor of 8 px; the view kind follows the mode, not the direction.
  in.kind = state_.main.lexiconMode() ? ViewKind::Lexicon : ViewKind::Dictionary;
  in.direction = state_.main.activeDirection;
  in.widthDict = state_.settings.Opt_width_dict;
  in.widthLex = state_.settings.Opt_width_lex;
  return in;
}

void MainWindow::relayout() {
  // Resize events can arrive before buildClient has created both the client and the list; those
  // are ignored.
  if (!client_ || !wordList_) return;
  layout_ = layoutMainWindow(layoutInput());
  auto place = [](QWidget* w, const LayoutRect& r) {
    // Negative sizes from a tight layout are clamped to 0.
    w->setGeometry(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
  };
  place(filterEdit_, layout_.filterEdit);
  place(searchEdit_, layout_.searchEdit);
  place(searchButton_, layout_.searchButton);
  wordList_->applyLayout(layout_);
  lexiconView_->setShown(layout_.lexiconShown);
  if (layout_.lexiconShown) {
    const LayoutRect& v = layout_.lexiconView;
    const LayoutRect& b = layout_.lexiconScroll;
    lexiconView_->placeView(v.x, v.y, v.width, v.height);
    lexiconView_->placeScrollBar(b.x, b.y, b.width, b.height);
  }
  place(listScroll_, layout_.listScroll);
  // The dictionary and lexicon lists both take the page size, and one page step of the scroll bar
  // is one page of rows.
  state_.list.pageSize = layout_.rowsPerPage;
  state_.lexList.visible = layout_.rowsPerPage;
  listScroll_->setPageStep(layout_.rowsPerPage);
}

QFont MainWindow::latinFont() const {
  const AppSettings& s = state_.settings;
  // The Latin font name is read as Latin-1, its weight clamped to 1..1000 and its cell height kept
  // at 6 px or more.
  QFont f(QString::fromLatin1(s.FontC_name.c_str()));
  f.setWeight(QFont::Weight(std::clamp(s.FontC_weight, 1, 1000)));
  f.setItalic(s.FontC_italic != 0);
  return fontWithCellHeight(f, std::max(6, s.FontC_size));
}

void MainWindow::applyViewMode() {
  const AppSettings& s = state_.settings;
  const MainWindowState& m = state_.main;
  const bool lexicon = m.lexiconMode();
  // A lexicon always shows Hebrew first, so its direction is taken as 1.
  const int direction = lexicon ? 1 : m.activeDirection;
  const int charset = activeCodePage(state_);
  const bool script = s.Opt_script == 1;
  const int rowHeight = std::max(8, s.FontH_size);
  const int glyphHeight = std::max(6, rowHeight - kEditRowPadding);
  const QFont latin = latinFont();

  {
    // settingText_ stays true while the fields are reformatted and goes back to its old value when
    // the block ends.
    const QScopedValueRollback quiet(settingText_, true);
    auto setField = [&](HebrewLineEdit* e, bool hebrew) {
      if (hebrew) {
        e->setHebrew(script, glyphHeight);
      } else {
        e->setLatin(latin, charset);
        e->setAlignment(Qt::AlignRight);
      }
      e->setAutoFinal(s.Opt_autoend == 1);
    };
    // The search field is Hebrew for a lexicon or direction 1; the filter is Hebrew only in a
    // lexicon searched by a Hebrew pattern. Latin fields are right-aligned.
    setField(searchEdit_, lexicon || direction == 1);
    setField(filterEdit_, lexicon && m.search.hebrewPattern);
  }

  ColumnStyle hebrewCol{true, hebrewFont(script, glyphHeight), charset};
  ColumnStyle latinCol{false, latin, charset};
  // The Hebrew column comes first in a lexicon or in direction 1, and second otherwise.
  if (lexicon || direction == 1)
    wordList_->setColumnStyles(hebrewCol, latinCol, latinCol);
  else
    wordList_->setColumnStyles(latinCol, hebrewCol, latinCol);

  // Only the input window of the active mode is reformatted; the lexicon view takes the charset
  // for copying and selected words.
  if (!lexicon) {
    inputWindow_->applyViewMode(latin, charset, script, rowHeight, direction, s.Opt_autoend == 1);
  } else {
    lexiconInputWindow_->applyViewMode(script, rowHeight, charset, s.Opt_autoend == 1);
    lexiconView_->setCharset(charset);
  }
  relayout();
  refreshList();
  if (lexicon) showCurrentRecord();
}

void MainWindow::setFilterTooltip() {
  filterEdit_->setToolTip(uiText(state_.main.lexiconMode() ? 2074 : 2075));
}

void MainWindow::refreshList() {
  if (state_.main.lexiconMode())
    wordList_->showLexicon(state_.lexList);
  else
    wordList_->showDictionary(state_.list);
  refreshListScrollBar();
  updateStatusBar();
}

void MainWindow::refreshListScrollBar() {
  const ListScroll r = listScrollRange(state_);
  // Blocking keeps valueChanged listeners quiet while the bar is set from the list.
  const QSignalBlocker block(listScroll_);
  // An empty range such as 0..-1 becomes 0..0.
  listScroll_->setRange(r.minimum, std::max(r.minimum, r.maximum));
  listScroll_->setValue(r.position);
}

void MainWindow::showLexiconDocument(const RtfOutput& rendered) {
  lexiconView_->showDocument(withOccurrenceLine(rendered));
}

void MainWindow::showCurrentRecord() {
  RtfOutput out;
  LexiconSlot& slot = activeLexicon(state_);
  // The frame is rebuilt when the usable slot's code page differs from the one the frame was built
  // for.
  if (slot.usable() && state_.lexFrameCharset != slot.codePage) rebuildLexiconFrame(state_);
  renderCurrentRecord(state_, out);
  showLexiconDocument(out);
}

// ---- events ---------------------------------------------------------------------------------

bool MainWindow::wheel(QWheelEvent* event) {
  // The wheel moves the list only when Opt_wheel is 1. Exactly one notch down or up moves one
  // line, and any other delta is consumed without moving.
  if (state_.settings.Opt_wheel != 1) return false;
  const int delta = event->angleDelta().y();
  if (delta == -120)
    scrollList(ScrollAction::LineDown);
  else if (delta == 120)
    scrollList(ScrollAction::LineUp);
  return true;
}

bool MainWindow::searchEditKey(QKeyEvent* event, bool isFilter) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
      // In the filter field, the arrow and page keys stay with the field.
      if (isFilter) return false;
      const ScrollAction a = event->key() == Qt::Key_Down       ? ScrollAction::LineDown
                             : event->key() == Qt::Key_Up       ? ScrollAction::LineUp
                             : event->key() == Qt::Key_PageDown ? ScrollAction::PageDown
                                                                : ScrollAction::PageUp;
      scrollList(a, 0, ctrl);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Ctrl+Return goes on to the field; plain Return looks up from the search field and is
      // swallowed in the filter.
      if (ctrl) return false;
      if (!isFilter) command(Command::Lookup);
      return true;
    default: return false;
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool isSearch = watched == searchEdit_, isFilter = watched == filterEdit_;
  switch (event->type()) {
    case QEvent::Wheel:
      // The lexicon view keeps its own wheel scrolling.
      if (watched != lexiconView_ && wheel(static_cast<QWheelEvent*>(event))) return true;
      break;
    case QEvent::FocusIn:
      // Remembers which field had focus last, for typeCharacter.
      if (isSearch || isFilter) filterFocusedLast_ = isFilter;
      break;
    case QEvent::KeyPress:
      if ((isSearch || isFilter) && searchEditKey(static_cast<QKeyEvent*>(event), isFilter))
        return true;
      break;
    case QEvent::ToolTip:
      // With tooltips off, every tooltip event is swallowed.
      if (!tooltipsOn()) return true;
      break;
    default: break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::splitterMouse(QMouseEvent* event) {
  const LayoutInput in = layoutInput();
  const int x = int(event->position().x());
  const bool left = event->buttons() & Qt::LeftButton;
  // While not dragging, the cursor shows the split shape near the divider, and a press or move
  // there with the left button starts a drag; a release never does.
  if (!dragging_) {
    const bool near = nearDivider(in, x);
    client_->setCursor(near ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (near && left && event->type() != QEvent::MouseButtonRelease) dragging_ = true;
    return;
  }
  // Letting go of the left button ends the drag.
  if (!left) {
    dragging_ = false;
    client_->setCursor(Qt::ArrowCursor);
    return;
  }
  const SplitterBand band = splitterBand(in);
  // The pointer is clamped to the allowed band and stored in the current mode's width setting,
  // then the layout follows.
  const int value = splitterSetting(in, std::clamp(x, band.minX, band.maxX));
  if (state_.main.lexiconMode())
    state_.settings.Opt_width_lex = value;
  else
    state_.settings.Opt_width_dict = value;
  relayout();
}

// ---- scrolling and typing ------------------------------------------------------------------

void MainWindow::scrollList(ScrollAction action, int thumbPosition, bool hitStep) {
  // The core may empty the filter it is given.
  std::string filter = filterEdit_->bytes();
  const bool hadText = !filter.empty();
  const bool moved = selin::scrollList(state_, ui_, action, thumbPosition, hitStep, filter);
  // In dictionary mode, a filter that the core emptied is cleared in the field too, under
  // settingText_.
  if (!state_.main.lexiconMode() && hadText && filter.empty()) {
    const QScopedValueRollback quiet(settingText_, true);
    filterEdit_->clear();
  }
  // The record is redrawn only when the list moved; the list itself is always redrawn.
  if (moved && state_.main.lexiconMode()) showCurrentRecord();
  refreshList();
}

void MainWindow::typeCharacter(int c) {
  const MainWindowState& m = state_.main;
  // Typing is ignored for a dictionary whose direction is kIntoHebrew.
  if (!m.lexiconMode() && m.activeDirection == kIntoHebrew) return;
  HebrewLineEdit* target = searchEdit_;
  // In a lexicon the filter takes the glyph when it had focus last and holds a Hebrew pattern;
  // otherwise the search field takes it.
  if (m.lexiconMode() && filterFocusedLast_ && m.search.hebrewPattern) target = filterEdit_;
  // Code 1 switches the final letter and clears the raw-next-character flag instead of typing.
  if (c == 1) {
    target->toggleFinalLetter();
    rawNextChar() = false;
    return;
  }
  target->setFocus();
  target->typeRawGlyph(uint8_t(c));
  ui_.beep();
  focusToolWindow(this);
}

void MainWindow::deliverCharacter(int c) {
  // A visible input window takes the character first; the window's own typeCharacter does its own
  // beep and focus.
  if (inputWindow_->isVisible()) {
    inputWindow_->typeCharacter(c);
  } else if (lexiconInputWindow_->isVisible()) {
    lexiconInputWindow_->typeCharacter(c);
  } else {
    typeCharacter(c);
    return;
  }
  // Code 1 brings no beep and no focus change.
  if (c != 1) {
    ui_.beep();
    focusToolWindow(this);
  }
}

void MainWindow::finalCharacter() {
  // Sends code 1 to the same target that deliverCharacter would choose, with no beep.
  if (inputWindow_->isVisible())
    inputWindow_->typeCharacter(1);
  else if (lexiconInputWindow_->isVisible())
    lexiconInputWindow_->typeCharacter(1);
  else
    typeCharacter(1);
}

}  // namespace selin::gui
