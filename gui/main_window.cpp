#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>
#include <QWheelEvent>

#include "dictionary/lookup.h"
#include "dictionary/maintenance.h"
#include "gui/book/book_windows.h"
#include "gui/dialog_hooks.h"
#include "gui/hebrew_fonts.h"
#include "gui/hebrew_input.h"
#include "gui/dictionary/input_window.h"
#include "gui/lexicon/lexicon_input_window.h"
#include "gui/lexicon/lexicon_view.h"
#include "gui/qt_text.h"
#include "gui/toolbar_icons.h"
#include "gui/tools/splash.h"
#include "gui/tools/tool_windows.h"
#include "gui/window_place.h"
#include "gui/dictionary/word_list.h"
#include "lexicon/edit.h"
#include "resources/strings.h"

namespace selin::gui {

// The client area below the toolbars: the window places every child itself from the core's
// layout, and the splitter between the list columns is dragged here.
class ClientArea : public QWidget {
 public:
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

constexpr int kEditRowPadding = 8;  // frame and margins of a one-line field

QString named(std::string_view name) { return fromUtf8(namedText(name)); }

// A font whose line height is `cell` pixels, as a Windows font height means it.
QFont fontWithCellHeight(QFont font, int cell) {
  constexpr int kProbe = 100;
  font.setPixelSize(kProbe);
  const QFontMetricsF m(font);
  const qreal line = m.ascent() + m.descent();
  font.setPixelSize(std::max(1, line > 0 ? qRound(cell * kProbe / line) : cell));
  return font;
}

}  // namespace

MainWindow::MainWindow(Ui& ui, QWidget* parent) : QMainWindow(parent), ui_(ui) {
  setObjectName(QStringLiteral("Dictionary"));
  setWindowTitle(uiText(2067));
  setMinimumSize(350, 250);
  setGeometry(100, 100, 350, 250);
  buildMenu();
  buildToolbars();
  buildClient();
  buildAccelerators();
  inputWindow_ = new InputWindow(state_, ui_, this);
  connect(inputWindow_, &InputWindow::finished, this, &MainWindow::inputFinished);
  lexiconInputWindow_ = new LexiconInputWindow(state_, ui_, this);
  connect(lexiconInputWindow_, &LexiconInputWindow::finished, this, &MainWindow::inputFinished);
}

MainWindow::~MainWindow() { shutDown(); }

// ---- construction ---------------------------------------------------------------------------

QAction* MainWindow::addCommand(QMenu* menu, int id, const QString& text) {
  QAction* a = menu->addAction(text);
  a->setData(id);
  connect(a, &QAction::triggered, this, [this, id] { command(id); });
  actions_[id] = a;
  return a;
}

void MainWindow::buildMenu() {
  QMenuBar* bar = menuBar();
  fileMenu_ = bar->addMenu(named("menu.file"));
  for (int id : {1010, 1020, 1025, 1027}) addCommand(fileMenu_, id, uiText(id));
  fileMenu_->addSeparator();
  addCommand(fileMenu_, 1200, uiText(1200));
  // The seventh entry of the first menu: greyed as a whole in a read-only installation.
  utilityMenu_ = fileMenu_->addMenu(named("menu.utility"));
  for (int id : {1050, 1070, 1060, 1080, 1090}) addCommand(utilityMenu_, id, uiText(id));
  utilityMenu_->addSeparator();
  for (int id : {1082, 1083}) addCommand(utilityMenu_, id, uiText(id));
  fileMenu_->addSeparator();
  QAction* quit = addCommand(fileMenu_, 1040, uiText(1040));
  quit->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));

  QMenu* dictMenu = bar->addMenu(named("menu.dictionary"));
  activeMenu_ = dictMenu->addMenu(named("menu.active"));
  addCommand(dictMenu, 1100, uiText(1100));
  dictMenu->addSeparator();
  for (int id : {1092, 1094, 1096, 1098}) addCommand(dictMenu, id, uiText(id));
  dictMenu->addSeparator();
  lexiconSearchMenu_ = dictMenu->addMenu(named("menu.lexicon_search"));

  QMenu* bookMenu = bar->addMenu(named("menu.book"));
  bookActiveMenu_ = bookMenu->addMenu(named("menu.active"));
  bookSyncMenu_ = bookMenu->addMenu(named("menu.synchronise"));
  bookMenu->addSeparator();
  addCommand(bookMenu, 1230, uiText(1230));
  addCommand(bookMenu, 1202, uiText(1202));

  QMenu* help = bar->addMenu(named("menu.help"));
  for (int id : {1042, 1046, 1048}) addCommand(help, id, uiText(id));
  help->addSeparator();
  for (int id : {1044, 1049}) addCommand(help, id, uiText(id));
  help->addSeparator();
  addCommand(help, 1030, uiText(1030));
}

void MainWindow::buildToolbars() {
  auto makeBar = [this](const char* name) {
    auto* tb = new QToolBar(QString::fromLatin1(name), this);
    tb->setObjectName(QString::fromLatin1(name));
    tb->setIconSize(QSize(18, 17));
    tb->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, tb);
    return tb;
  };
  auto addTool = [this](QToolBar* tb, int id, const QIcon& icon, const QString& label,
                        bool checkable) {
    QAction* a = tb->addAction(icon, label);
    a->setData(id);
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [this, id, a, checkable] {
      // The pressed state follows the program's state, not the click.
      if (checkable) a->setChecked(!a->isChecked());
      command(id);
    });
    toolActions_[id] = a;
    // Tooltips of the buttons are switched off with Opt_tooltip like every other tooltip.
    if (QWidget* button = tb->widgetForAction(a)) button->installEventFilter(this);
    return a;
  };

  editBar_ = makeBar("editToolbar");
  editBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  addTool(editBar_, 904, editToolbarIcon(0), uiText(2035), false);
  addTool(editBar_, 908, editToolbarIcon(1), uiText(2037), false);
  addTool(editBar_, 906, editToolbarIcon(2), uiText(2036), false);

  selectorBar_ = makeBar("selectorToolbar");
  for (int id = 1120; id <= 1125; ++id)
    addTool(selectorBar_, id, selectorIcon(0), QString::number(id - 1119), true);
  selectorBar_->addSeparator();
  addTool(selectorBar_, 1100, selectorIcon(8), uiText(1100).section(QLatin1Char('\t'), 0, 0)
                                                   .remove(QLatin1Char('&')), false);

  bookBar_ = makeBar("bookToolbar");
  for (int id = 1210; id <= 1215; ++id)
    addTool(bookBar_, id, selectorIcon(0), QString::number(id - 1209), true);

  // Book navigation: book, chapter and verse of the active book window, and the book search.
  bookNavBar_ = makeBar("bookNavigation");
  auto* nav = new QWidget(bookNavBar_);
  nav->setFixedSize(236, 24);
  const int widths[3] = {110, 45, 45};
  const int xs[3] = {0, 112, 159};
  for (int i = 0; i < 3; ++i) {
    auto* combo = new QComboBox(nav);
    combo->setObjectName(QStringLiteral("bookCombo%1").arg(920 + i));
    combo->setGeometry(xs[i], 1, widths[i], 22);
  }
  auto* searchBook = new QToolButton(nav);
  searchBook->setIcon(bookSearchIcon());
  searchBook->setGeometry(208, 0, 24, 24);
  connect(searchBook, &QToolButton::clicked, this, [this] {
    if (bookWindows_) bookWindows_->prepareToolbarSearch();
    command(1230);
  });
  bookNavBar_->addWidget(nav);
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
  for (QWidget* w : {static_cast<QWidget*>(filterEdit_), static_cast<QWidget*>(searchEdit_),
                     static_cast<QWidget*>(client_)})
    w->installEventFilter(this);
  connect(searchEdit_, &QLineEdit::textChanged, this, &MainWindow::searchTextChanged);
  connect(searchButton_, &QPushButton::clicked, this, [this] { command(902); });

  wordList_ = new WordListView(client_);
  wordList_->installEventFilterOnRows(this);
  lexiconView_ = new LexiconView(client_);
  lexiconView_->setMenuAllowed([this] { return state_.main.inputMode == InputMode::None; });
  lexiconView_->setExtraEntry([this] { return occurrenceEntryText(); },
                              [this] { listStrongOccurrences(); });
  connect(lexiconView_, &LexiconView::wordChosen, this,
          [this](ViewWordAction a, const std::string& bytes, bool hebrew) {
            viewWordChosen(int(a), bytes, hebrew);
          });
  lexiconView_->setShown(false);

  listScroll_ = new QScrollBar(Qt::Vertical, client_);
  listScroll_->setObjectName(QStringLiteral("listScrollBar"));
  connect(listScroll_, &QScrollBar::actionTriggered, this, [this](int action) {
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

void MainWindow::buildAccelerators() {
  const struct {
    const char* key;
    int id;
  } table[] = {{"Alt+S", 1410}, {"Alt+O", 1420}, {"Alt+A", 1430}, {"Alt+E", 1440},
               {"Alt+D", 1450}, {"Alt+N", 1460}, {"F1", 1470}};
  for (const auto& a : table) {
    auto* sc = new QShortcut(QKeySequence(QString::fromLatin1(a.key)), this);
    // Accelerators reach the main window from every window of the program, the input windows
    // included, but not from a modal dialog.
    sc->setContext(Qt::ApplicationShortcut);
    const int id = a.id;
    connect(sc, &QShortcut::activated, this, [this, id] {
      if (QApplication::activeModalWidget()) return;
      command(id);
    });
  }
}

void MainWindow::arrangeToolbars() {
  QToolBar* bands[] = {editBar_, selectorBar_, bookBar_, bookNavBar_};
  const int available = width();
  int used = 0;
  for (QToolBar* band : bands) {
    removeToolBarBreak(band);
    const int w = band->sizeHint().width() + 8;
    if (used > 0 && used + w > available) {
      insertToolBarBreak(band);
      used = 0;
    }
    used += w;
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  arrangeToolbars();
}

// ---- start-up and shutdown ------------------------------------------------------------------

void MainWindow::startUp(const StartOptions& options) {
  state_.run = decideRunMode(options.runMode);
  loadHebrewFonts();
  initializeApplication(state_, ui_);
  if (options.splash && state_.settings.Opt_splash == 1) showSplash(this, 2000);
  DiscoverBooks(state_.discovered, [](const std::string& line) {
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

  if (!state_.run.editingAllowed()) {
    for (int id : {1010, 1092, 1094, 1096}) actions_[id]->setEnabled(false);
    utilityMenu_->menuAction()->setEnabled(false);
  }
  searchEdit_->setToolTip(uiText(2073));
  setFilterTooltip();
  started_ = true;

  applyViewMode();
  // Restore the last session's selection.
  const int slot = state_.main.activeSlot;
  if (state_.main.activeKind == 0) {
    command(1120 + slot);
  } else {
    state_.main.activeDirection = 1;
    command(1123 + slot);
  }
  applyViewMode();
  updateMenuState();
  refreshList();
  createToolWindows(this);
  bookWindows_ = new BookWindows(*this);
  searchEdit_->setFocus();
}

void MainWindow::shutDown() {
  if (shutDown_ || !started_) return;
  shutDown_ = true;
  AppSettings& s = state_.settings;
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
  in.kind = state_.main.lexiconMode() ? ViewKind::Lexicon : ViewKind::Dictionary;
  in.direction = state_.main.activeDirection;
  in.widthDict = state_.settings.Opt_width_dict;
  in.widthLex = state_.settings.Opt_width_lex;
  return in;
}

void MainWindow::relayout() {
  if (!client_ || !wordList_) return;
  layout_ = layoutMainWindow(layoutInput());
  auto place = [](QWidget* w, const LayoutRect& r) {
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
  state_.list.pageSize = layout_.rowsPerPage;
  state_.lexList.visible = layout_.rowsPerPage;
  listScroll_->setPageStep(layout_.rowsPerPage);
}

QFont MainWindow::latinFont() const {
  const AppSettings& s = state_.settings;
  QFont f(QString::fromLatin1(s.FontC_name.c_str()));
  f.setWeight(QFont::Weight(std::clamp(s.FontC_weight, 1, 1000)));
  f.setItalic(s.FontC_italic != 0);
  return fontWithCellHeight(f, std::max(6, s.FontC_size));
}

void MainWindow::applyViewMode() {
  const AppSettings& s = state_.settings;
  const MainWindowState& m = state_.main;
  const bool lexicon = m.lexiconMode();
  const int direction = lexicon ? 1 : m.activeDirection;
  const int charset = activeCodePage(state_);
  const bool script = s.Opt_script == 1;
  const int rowHeight = std::max(8, s.FontH_size);
  const int glyphHeight = std::max(6, rowHeight - kEditRowPadding);
  const QFont latin = latinFont();

  settingText_ = true;
  auto setField = [&](HebrewLineEdit* e, bool hebrew) {
    if (hebrew) {
      e->setHebrew(script, glyphHeight);
    } else {
      e->setLatin(latin, charset);
      e->setAlignment(Qt::AlignRight);
    }
    e->setAutoFinal(s.Opt_autoend == 1);
  };
  setField(searchEdit_, lexicon || direction == 1);
  setField(filterEdit_, lexicon && m.search.hebrewPattern);
  settingText_ = false;

  ColumnStyle hebrewCol{true, hebrewFont(script, glyphHeight), charset};
  ColumnStyle latinCol{false, latin, charset};
  if (lexicon || direction == 1)
    wordList_->setColumnStyles(hebrewCol, latinCol, latinCol);
  else
    wordList_->setColumnStyles(latinCol, hebrewCol, latinCol);

  if (!lexicon) {
    inputWindow_->applyViewMode(latin, charset, script, rowHeight, direction,
                                s.Opt_autoend == 1);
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

// ---- menus, status bar ----------------------------------------------------------------------

QAction* MainWindow::action(int id) const {
  auto it = actions_.find(id);
  if (it != actions_.end()) return it->second;
  auto t = toolActions_.find(id);
  return t != toolActions_.end() ? t->second : nullptr;
}

void MainWindow::fillDynamicMenu(QMenu* menu, const std::vector<MenuEntry>& entries,
                                 bool exclusive) {
  for (QAction* a : menu->actions()) {
    const int id = a->data().toInt();
    if (id != 0 && actions_[id] == a) actions_.erase(id);
  }
  menu->clear();
  for (const MenuEntry& e : entries) {
    if (e.id == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* a = addCommand(menu, e.id, fromUtf8(e.text));
    a->setEnabled(e.enabled);
    a->setCheckable(true);
    a->setChecked(e.checked);
    if (exclusive) a->setActionGroup(nullptr);
  }
}

void MainWindow::updateMenuState() {
  fillDynamicMenu(activeMenu_, activeMenuEntries(state_), true);
  lexiconSearchMenu_->menuAction()->setEnabled(lexiconSearchMenuEnabled(state_));
  fillDynamicMenu(lexiconSearchMenu_, lexiconSearchMenuEntries(state_), false);
  const bool dictionaryMode = !state_.main.lexiconMode();
  for (int id : {1070, 1060, 1080, 1083}) actions_[id]->setEnabled(dictionaryMode);
  if (state_.run.editingAllowed()) {
    // A file the user may not write is open read-only: its word commands are greyed.
    const bool writable = !activeUsable(state_) || editingPossible(state_);
    for (int id : {1092, 1094, 1096}) actions_[id]->setEnabled(writable);
    for (int id : {904, 906, 908}) toolActions_[id]->setEnabled(writable);
  }
  fillDynamicMenu(bookSyncMenu_, bookMenuEntries(state_, 1220), false);
  fillDynamicMenu(bookActiveMenu_, bookMenuEntries(state_, 1210), false);
  setWindowTitle(uiText(2067));
}

void MainWindow::updateStatusBar() {
  const StatusTexts t = statusTexts(state_);
  statusWords_->setText(fromUtf8(t.words));
  statusTitle_->setText(fromUtf8(t.title));
  for (auto& [id, a] : toolActions_) {
    if ((id >= 1120 && id <= 1125) || (id >= 1210 && id <= 1215)) {
      a->setIcon(selectorIcon(selectorImage(state_, id)));
      a->setChecked(selectorPressed(state_, id));
    }
    a->setToolTip(fromUtf8(toolTipText(state_, id)));
  }
}

QString MainWindow::statusText(int part) const {
  return part == 0 ? statusWords_->text() : statusTitle_->text();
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
  const QSignalBlocker block(listScroll_);
  listScroll_->setRange(r.minimum, std::max(r.minimum, r.maximum));
  listScroll_->setValue(r.position);
}

void MainWindow::showLexiconDocument(const RtfOutput& rendered) {
  lexiconView_->showDocument(withOccurrenceLine(rendered));
}

void MainWindow::showCurrentRecord() {
  RtfOutput out;
  LexiconSlot& slot = activeLexicon(state_);
  if (slot.usable() && state_.lexFrameCharset != slot.codePage) rebuildLexiconFrame(state_);
  renderCurrentRecord(state_, out);
  showLexiconDocument(out);
}

// ---- events ---------------------------------------------------------------------------------

bool MainWindow::wheel(QWheelEvent* event) {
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
      if (isFilter) return false;
      const ScrollAction a = event->key() == Qt::Key_Down   ? ScrollAction::LineDown
                             : event->key() == Qt::Key_Up   ? ScrollAction::LineUp
                             : event->key() == Qt::Key_PageDown ? ScrollAction::PageDown
                                                                : ScrollAction::PageUp;
      scrollList(a, 0, ctrl);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (ctrl) return false;
      if (!isFilter) command(902);
      return true;
    default:
      return false;
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool isSearch = watched == searchEdit_, isFilter = watched == filterEdit_;
  switch (event->type()) {
    case QEvent::Wheel:
      if (watched != lexiconView_ && wheel(static_cast<QWheelEvent*>(event))) return true;
      break;
    case QEvent::FocusIn:
      if (isSearch || isFilter) filterFocusedLast_ = isFilter;
      break;
    case QEvent::KeyPress:
      if ((isSearch || isFilter) && searchEditKey(static_cast<QKeyEvent*>(event), isFilter))
        return true;
      break;
    case QEvent::ToolTip:
      if (!tooltipsOn()) return true;
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::splitterMouse(QMouseEvent* event) {
  const LayoutInput in = layoutInput();
  const int x = int(event->position().x());
  const bool left = event->buttons() & Qt::LeftButton;
  if (!dragging_) {
    const bool near = nearDivider(in, x);
    client_->setCursor(near ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (near && left && event->type() != QEvent::MouseButtonRelease) dragging_ = true;
    return;
  }
  if (!left) {
    dragging_ = false;
    client_->setCursor(Qt::ArrowCursor);
    return;
  }
  const SplitterBand band = splitterBand(in);
  const int value = splitterSetting(in, std::clamp(x, band.minX, band.maxX));
  if (state_.main.lexiconMode())
    state_.settings.Opt_width_lex = value;
  else
    state_.settings.Opt_width_dict = value;
  relayout();
}

// ---- commands -------------------------------------------------------------------------------

bool MainWindow::needsOpen() {
  if (activeUsable(state_)) return true;
  ui_.beep();
  return false;
}

void MainWindow::searchTextChanged() {
  if (settingText_ || !started_) return;
  command(900);
}

void MainWindow::command(int id) {
  if (state_.main.inputMode != InputMode::None && id != 1460) return;
  MainWindowState& m = state_.main;
  switch (id) {
    case 900:
      if (state_.settings.Opt_refresh != 0) command(1087);
      return;
    case 902: lookup(true); return;
    case 1087: lookup(false); return;
    case 904: case 1094: case 1440: openInput(InputMode::Edit); return;
    case 906: case 1092: case 1430: openInput(InputMode::Add); return;
    case 908: case 1096: case 1450: openInput(InputMode::Delete); return;
    case 910: return;  // the filter edit applies its own Hebrew rules
    case 1010:
      hideInput();
      if (!runNewFileDialog(*this)) ui_.beep();
      updateMenuState();
      updateStatusBar();
      return;
    case 1020:
      hideInput();
      if (!runOpenDictionariesDialog(*this)) {
        ui_.beep();
        return;
      }
      afterOpenDialog(false);
      return;
    case 1025:
      hideInput();
      if (!runOpenLexiconsDialog(*this)) {
        ui_.beep();
        return;
      }
      afterOpenDialog(true);
      return;
    case 1027:
      hideInput();
      if (!(bookWindows_ && bookWindows_->openBooks())) ui_.beep();
      return;
    case 1030:
    case 1042: case 1470:
    case 1044: case 1046: case 1048: case 1049:
      if (!runHelpCommand(*this, id == 1470 ? 1042 : id)) ui_.beep();
      return;
    case 1040: close(); return;
    case 1050: sortActive(); return;
    case 1060: oppositeDictionary(); return;
    case 1070: removeRepeated(); return;
    case 1080:
      if (m.lexiconMode() || !needsOpen()) {
        if (m.lexiconMode()) ui_.beep();
        return;
      }
      if (!confirmAppend(activeDictionary(state_), ui_)) return;
      if (!runAppendDialog(*this)) ui_.beep();
      refreshAfterFileChange();
      return;
    case 1082:
      if (!needsOpen()) return;
      if (!runExportDialog(*this, 4200)) ui_.beep();
      return;
    case 1083:
      if (m.lexiconMode() || !state_.dict.at(kFromHebrew, m.activeSlot).usable()) {
        ui_.beep();
        return;
      }
      if (!runExportDialog(*this, 4700)) ui_.beep();
      return;
    case 1090:
      if (!needsOpen()) return;
      if (!runTitleDialog(*this)) ui_.beep();
      refreshAfterFileChange();
      return;
    case 1098: case 1460: finalCharacter(); return;
    case 1100: case 1420: switchDirection(); return;
    case 1120: case 1121: case 1122: selectPair(id - 1120); return;
    case 1123: case 1124: case 1125: selectLexicon(id - 1123); return;
    case 1130:
      m.search.hebrewPattern = !m.search.hebrewPattern;
      updateMenuState();
      settingText_ = true;
      filterEdit_->clear();
      settingText_ = false;
      applyViewMode();
      return;
    case 1131: case 1132:
    case 1133: case 1134: case 1135: case 1136: case 1137:
    case 1138: case 1139: case 1140: case 1141: case 1142:
      m.search.field = searchFieldForCommand(id);
      updateMenuState();
      return;
    case 1150: m.search.ignoreVowels = !m.search.ignoreVowels; updateMenuState(); return;
    case 1152: m.search.wholeWords = !m.search.wholeWords; updateMenuState(); return;
    case 1200:
      if (!runOptionsDialog(*this)) ui_.beep();
      return;
    case 1202: {
      hideInput();
      bool any = false;
      for (const BookSlot& b : state_.books) any = any || (b.enabled && b.hasFile() && b.visible);
      if (!any) {
        showMessage(ui_, 2137, Icon::Information, Buttons::Ok, {}, Answer::Ok, 2138);
        return;
      }
      if (!runPrintDialog(*this)) ui_.beep();
      return;
    }
    case 1210: case 1211: case 1212: case 1213: case 1214: case 1215: {
      BookSlot& b = state_.books[size_t(id - 1210)];
      if (!(b.enabled && b.hasFile())) {
        ui_.beep();
      } else if (!(bookWindows_ && bookWindows_->toggle(id - 1210))) {
        // Without book windows the flag alone is kept, so the next run shows the window.
        b.visible = !b.visible;
        int active = m.activeBook;
        for (int n = 0; n < kBookSlots; ++n) {
          const BookSlot& o = state_.books[size_t(n)];
          if (o.enabled && o.hasFile() && o.visible) active = n;
        }
        m.activeBook = active;
      }
      updateStatusBar();
      updateMenuState();
      return;
    }
    case 1220: case 1221: case 1222: case 1223: case 1224: case 1225: {
      BookSlot& b = state_.books[size_t(id - 1220)];
      if (b.enabled && b.hasFile()) b.synchronised = !b.synchronised;
      updateMenuState();
      return;
    }
    case 1230:
      hideInput();
      if (!(bookWindows_ && bookWindows_->openSearch())) ui_.beep();
      return;
    case 1410:
      state_.settings.Opt_script = state_.settings.Opt_script == 1 ? 0 : 1;
      applyViewMode();
      refreshToolWindows(this);
      if (bookWindows_) bookWindows_->refreshAll();
      return;
    default:
      return;  // 1126-1129, 1143-1149, 1151, 1041, 1043, 1045, 1047 and others do nothing
  }
}

void MainWindow::refreshAfterFileChange() {
  if (!state_.main.lexiconMode()) {
    const std::string key = state_.list.rows[0].key;
    DictionarySlot& slot = activeDictionary(state_);
    if (slot.usable()) lookupWord(state_.list, slot, key, ui_);
  }
  updateMenuState();
  refreshList();
}

void MainWindow::lookup(bool withFilter) {
  const std::string search = searchEdit_->bytes();
  if (state_.main.lexiconMode()) {
    std::string pattern = withFilter ? filterEdit_->bytes() : std::string();
    if (pattern.size() > 49) pattern.resize(49);
    RtfOutput out;
    lookupLexicon(state_, ui_, search, pattern, out);
    showLexiconDocument(out);
  } else {
    std::string filter = filterEdit_->bytes();
    const bool hadText = !filter.empty();
    lookupDictionary(state_, ui_, filter, search);
    if (hadText && filter.empty()) {
      settingText_ = true;
      filterEdit_->clear();
      settingText_ = false;
    }
  }
  refreshList();
  searchEdit_->setFocus();
}

void MainWindow::openInput(InputMode mode) {
  if (!state_.run.editingAllowed()) {
    ui_.beep();
    return;
  }
  if (!needsOpen()) return;
  if (!editingPossible(state_)) {
    ui_.beep();
    return;
  }
  if (state_.main.lexiconMode()) {
    if (mode != InputMode::Add && state_.lexList.filled == 0) return;
    lexiconInputWindow_->openFor(mode);
    return;
  }
  if (mode != InputMode::Add && state_.list.filled == 0) return;
  inputWindow_->openFor(mode);
}

void MainWindow::hideInput() {
  if (inputWindow_->isVisible()) {
    inputWindow_->hide();
    if (!state_.main.lexiconMode()) state_.main.inputMode = InputMode::None;
  }
}

void MainWindow::inputFinished(bool changed) {
  if (changed && state_.main.lexiconMode()) showCurrentRecord();
  refreshList();
  searchEdit_->setFocus();
}

void MainWindow::selectPair(int pair) {
  MainWindowState& m = state_.main;
  // The search text as the pair's dictionary stores keys.
  const DictionarySlot& target = state_.dict.at(m.activeDirection, pair);
  const std::string search = m.activeDirection == kFromHebrew
                                 ? toGlyphs(searchEdit_->text())
                                 : toLatin(searchEdit_->text(), target.displayCodePage);
  const SelectionEffects fx = selin::selectPair(state_, ui_, pair, search);
  if (!fx.done) return;
  settingText_ = true;
  if (fx.clearFilterEdit) filterEdit_->clear();
  settingText_ = false;
  updateMenuState();
  lexiconView_->showDocument({});
  applyViewMode();
  hideInput();
  setFilterTooltip();
}

void MainWindow::selectLexicon(int n) {
  const std::string search = toGlyphs(searchEdit_->text());
  RtfOutput out;
  const SelectionEffects fx = selin::selectLexicon(state_, ui_, n, search, out);
  if (!fx.done) return;
  settingText_ = true;
  if (fx.clearSearchEdit) searchEdit_->clear();
  if (fx.clearFilterEdit) filterEdit_->clear();
  settingText_ = false;
  updateMenuState();
  applyViewMode();
  hideInput();
  showLexiconDocument(out);
  setFilterTooltip();
}

void MainWindow::switchDirection() {
  if (!selin::switchDirection(state_, ui_)) return;
  settingText_ = true;
  searchEdit_->clear();
  settingText_ = false;
  inputWindow_->clearFields();
  applyViewMode();
  hideInput();
  searchEdit_->setFocus();
}

void MainWindow::sortActive() {
  if (!needsOpen()) return;
  if (state_.main.lexiconMode()) {
    LexiconSlot& slot = activeLexicon(state_);
    {
      WaitCursor wait(ui_);
      LexiconSort(slot, ui_);
    }
    lexiconGoToNumber(slot, state_.lexList, 0);
    showCurrentRecord();
  } else {
    DictionarySlot& slot = activeDictionary(state_);
    {
      WaitCursor wait(ui_);
      sortDictionaryFile(slot, ui_);
    }
    showFrom(state_.list, slot, 0);
  }
  refreshList();
}

void MainWindow::removeRepeated() {
  if (state_.main.lexiconMode()) {
    ui_.beep();
    return;
  }
  if (!needsOpen()) return;
  DictionarySlot& slot = activeDictionary(state_);
  {
    WaitCursor wait(ui_);
    sortAndRemoveRepeated(slot, ui_);
  }
  showFrom(state_.list, slot, 0);
  refreshList();
}

void MainWindow::oppositeDictionary() {
  if (state_.main.lexiconMode()) {
    ui_.beep();
    return;
  }
  if (!needsOpen()) return;
  {
    WaitCursor wait(ui_);
    buildOppositeDictionary(state_.dict, state_.main.activeDirection, state_.main.activeSlot, ui_);
  }
  updateMenuState();
  updateStatusBar();
}

void MainWindow::afterOpenDialog(bool lexiconDialog) {
  if (lexiconDialog && state_.main.lexiconMode()) {
    state_.lexList.clear();
    lexiconView_->showDocument({});
    LexiconSlot& slot = activeLexicon(state_);
    if (slot.usable()) lexiconGoToNumber(slot, state_.lexList, 0);
    applyViewMode();
  } else if (!lexiconDialog && !state_.main.lexiconMode()) {
    clearRows(state_.list);
    showFrom(state_.list, activeDictionary(state_), 0);
    applyViewMode();
  }
  updateMenuState();
  refreshList();
}

void MainWindow::scrollList(ScrollAction action, int thumbPosition, bool hitStep) {
  std::string filter = filterEdit_->bytes();
  const bool hadText = !filter.empty();
  const bool moved = selin::scrollList(state_, ui_, action, thumbPosition, hitStep, filter);
  if (!state_.main.lexiconMode() && hadText && filter.empty()) {
    settingText_ = true;
    filterEdit_->clear();
    settingText_ = false;
  }
  if (moved && state_.main.lexiconMode()) showCurrentRecord();
  refreshList();
}

void MainWindow::typeCharacter(int c) {
  const MainWindowState& m = state_.main;
  if (!m.lexiconMode() && m.activeDirection == kIntoHebrew) return;
  HebrewLineEdit* target = searchEdit_;
  if (m.lexiconMode() && filterFocusedLast_ && m.search.hebrewPattern) target = filterEdit_;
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
  if (inputWindow_->isVisible()) {
    inputWindow_->typeCharacter(c);
  } else if (lexiconInputWindow_->isVisible()) {
    lexiconInputWindow_->typeCharacter(c);
  } else {
    typeCharacter(c);
    return;
  }
  if (c != 1) {
    ui_.beep();
    focusToolWindow(this);
  }
}

void MainWindow::finalCharacter() {
  if (inputWindow_->isVisible())
    inputWindow_->typeCharacter(1);
  else if (lexiconInputWindow_->isVisible())
    lexiconInputWindow_->typeCharacter(1);
  else
    typeCharacter(1);
}

void MainWindow::viewWordChosen(int action, const std::string& bytes, bool hebrew) {
  MainWindowState& m = state_.main;
  if (action == int(ViewWordAction::FullText)) {
    m.search.hebrewPattern = hebrew;
    updateMenuState();
    applyViewMode();
    settingText_ = true;
    filterEdit_->setBytes(bytes);
    settingText_ = false;
    command(902);
    return;
  }
  if (!hebrew) return;
  if (action == int(ViewWordAction::Search)) {
    settingText_ = true;
    searchEdit_->setBytes(bytes);
    settingText_ = false;
  }
  RtfOutput out;
  lookupLexicon(state_, ui_, bytes, {}, out);
  showLexiconDocument(out);
  refreshList();
}

void MainWindow::bookWordChosen(int item, const std::string& word, bool hebrew) {
  MainWindowState& m = state_.main;
  if (item == int(ViewWordAction::FullText)) {
    viewWordChosen(item, word, hebrew);
    return;
  }
  if (m.lexiconMode()) {
    if (!hebrew) ui_.beep();
  } else {
    const int wanted = hebrew ? 1 : 0;
    if (m.activeDirection != wanted) {
      if (state_.dict.at(wanted, m.activeSlot).usable())
        switchDirection();
      else
        ui_.beep();
    }
  }
  const std::string bytes = word.substr(0, 50);
  if (item == int(ViewWordAction::Search)) {
    settingText_ = true;
    searchEdit_->setBytes(bytes);
    settingText_ = false;
  }
  if (m.lexiconMode()) {
    RtfOutput out;
    lookupLexicon(state_, ui_, bytes, {}, out);
    showLexiconDocument(out);
  } else {
    std::string filter = filterEdit_->bytes();
    lookupDictionary(state_, ui_, filter, bytes);
  }
  refreshList();
}

}  // namespace selin::gui
