// The main window's menu bar, toolbars and accelerators, and their refresh from the state:
// the dynamic menus, the greyed commands, the selector buttons' pictures and the status bar.
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>

#include "gui/book/book_windows.h"
#include "gui/dictionary/word_list.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/toolbar_icons.h"

namespace selin::gui {

// The command number is stored in the action's data; `fillDynamicMenu` reads it back to drop stale
// map entries. Adding the same command twice makes the map point at the later action.
QAction* MainWindow::addCommand(QMenu* menu, Command c, const QString& text) {
  QAction* a = menu->addAction(text);
  a->setData(int(c));
  connect(a, &QAction::triggered, this, [this, c] { command(c); });
  actions_[c] = a;
  return a;
}

QAction* MainWindow::addCommand(QMenu* menu, Command c) {
  // The menu text is looked up by the command's own number.
  return addCommand(menu, c, uiText(int(c)));
}

void MainWindow::buildMenu() {
  QMenuBar* bar = menuBar();
  fileMenu_ = bar->addMenu(named("menu.file"));
  using C = Command;
  for (C c : {C::NewFile, C::OpenDictionaries, C::OpenLexicons, C::OpenBooks})
    addCommand(fileMenu_, c);
  fileMenu_->addSeparator();
  addCommand(fileMenu_, C::Options);
  // The seventh entry of the first menu: greyed as a whole in a read-only installation.
  utilityMenu_ = fileMenu_->addMenu(named("menu.utility"));
  for (C c : {C::Sort, C::RemoveRepeated, C::OppositeDictionary, C::Append, C::Title})
    addCommand(utilityMenu_, c);
  utilityMenu_->addSeparator();
  for (C c : {C::ExportRtf, C::ExportHandheld}) addCommand(utilityMenu_, c);
  fileMenu_->addSeparator();
  QAction* quit = addCommand(fileMenu_, C::Quit);
  // Quit gets Alt+F4 as an explicit shortcut on its entry.
  quit->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));

  QMenu* dictMenu = bar->addMenu(named("menu.dictionary"));
  // The active and lexicon-search submenus start empty; `updateMenuState()` fills them from the
  // state.
  activeMenu_ = dictMenu->addMenu(named("menu.active"));
  addCommand(dictMenu, C::SwitchDirection);
  dictMenu->addSeparator();
  for (C c : {C::AddWord, C::EditWord, C::DeleteWord, C::FinalLetter}) addCommand(dictMenu, c);
  dictMenu->addSeparator();
  lexiconSearchMenu_ = dictMenu->addMenu(named("menu.lexicon_search"));

  QMenu* bookMenu = bar->addMenu(named("menu.book"));
  bookActiveMenu_ = bookMenu->addMenu(named("menu.active"));
  bookSyncMenu_ = bookMenu->addMenu(named("menu.synchronise"));
  bookMenu->addSeparator();
  addCommand(bookMenu, C::BookSearch);
  addCommand(bookMenu, C::Print);

  QMenu* help = bar->addMenu(named("menu.help"));
  for (C c : {C::HelpContents, C::Psalm117, C::Primer}) addCommand(help, c);
  help->addSeparator();
  for (C c : {C::HomePage, C::Mirrors}) addCommand(help, c);
  help->addSeparator();
  addCommand(help, C::About);
}

void MainWindow::buildToolbars() {
  // Each band gets an object name, which `QMainWindow` needs to save and restore toolbar
  // positions. The bar's events pass through this window's event filter.
  auto makeBar = [this](const char* name) {
    auto* tb = new QToolBar(QString::fromLatin1(name), this);
    tb->setObjectName(QString::fromLatin1(name));
    tb->setIconSize(QSize(18, 17));
    tb->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, tb);
    return tb;
  };
  auto addTool = [this](QToolBar* tb, Command c, const QIcon& icon, const QString& label,
                        bool checkable) {
    QAction* a = tb->addAction(icon, label);
    a->setData(int(c));
    a->setCheckable(checkable);
    // Qt has already flipped a checkable action before `triggered` fires. The handler undoes that
    // flip, so `updateStatusBar()` can later set the pressed state from the program's state.
    connect(a, &QAction::triggered, this, [this, c, a, checkable] {
      // The pressed state follows the program's state, not the click.
      if (checkable) a->setChecked(!a->isChecked());
      command(c);
    });
    toolActions_[c] = a;
    // Tooltips of the buttons are switched off with Opt_tooltip like every other tooltip.
    if (QWidget* button = tb->widgetForAction(a)) button->installEventFilter(this);
    return a;
  };

  editBar_ = makeBar("editToolbar");
  editBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  addTool(editBar_, Command::ToolEdit, editToolbarIcon(0), uiText(2035), false);
  addTool(editBar_, Command::ToolDelete, editToolbarIcon(1), uiText(2037), false);
  addTool(editBar_, Command::ToolAdd, editToolbarIcon(2), uiText(2036), false);

  // Pairs 1-3 and lexicons 4-6 are one row of numbered buttons.
  selectorBar_ = makeBar("selectorToolbar");
  // Buttons 1 to `kDictionaryPairs + kLexiconSlots` are created from
  // `nthCommand(Command::SelectPair, n)`. Each starts with picture 0, and `updateStatusBar()`
  // replaces that picture.
  for (int n = 0; n < kDictionaryPairs + kLexiconSlots; ++n)
    addTool(selectorBar_, nthCommand(Command::SelectPair, n), selectorIcon(0),
            QString::number(n + 1), true);
  selectorBar_->addSeparator();
  // The button label is the menu text before its tab (the shortcut column), with the mnemonic
  // ampersands removed.
  addTool(selectorBar_, Command::SwitchDirection, selectorIcon(8),
          uiText(int(Command::SwitchDirection))
              .section(QLatin1Char('\t'), 0, 0)
              .remove(QLatin1Char('&')),
          false);

  bookBar_ = makeBar("bookToolbar");
  for (int n = 0; n < kBookSlots; ++n)
    addTool(bookBar_, nthCommand(Command::ToggleBook, n), selectorIcon(0), QString::number(n + 1),
            true);

  // Book navigation: book, chapter and verse of the active book window, and the book search.
  bookNavBar_ = makeBar("bookNavigation");
  // The fixed geometry places three combos of widths 110, 45 and 45 at x 0, 112 and 159, and the
  // search button at x 208 with width 24, all inside the 236-pixel width. Only their object names
  // identify the combos; no pointer to them is kept here.
  auto* nav = new QWidget(bookNavBar_);
  nav->setFixedSize(236, 24);
  const int widths[3] = {110, 45, 45};
  const int xs[3] = {0, 112, 159};
  const char* names[3] = {"bookSelector", "chapterSelector", "verseSelector"};
  for (int i = 0; i < 3; ++i) {
    auto* combo = new QComboBox(nav);
    combo->setObjectName(QString::fromLatin1(names[i]));
    combo->setGeometry(xs[i], 1, widths[i], 22);
  }
  auto* searchBook = new QToolButton(nav);
  searchBook->setIcon(bookSearchIcon());
  searchBook->setGeometry(208, 0, 24, 24);
  // The book windows are prepared for a toolbar-started search before the command runs. The
  // command's row then also hides the input window.
  connect(searchBook, &QToolButton::clicked, this, [this] {
    if (bookWindows_) bookWindows_->prepareToolbarSearch();
    command(Command::BookSearch);
  });
  bookNavBar_->addWidget(nav);
}

void MainWindow::buildAccelerators() {
  using C = Command;
  const struct {
    const char* key;
    Command command;
  } table[] = {{"Alt+S", C::KeyScript}, {"Alt+O", C::KeyDirection}, {"Alt+A", C::KeyAdd},
               {"Alt+E", C::KeyEdit},   {"Alt+D", C::KeyDelete},    {"Alt+N", C::KeyFinalLetter},
               {"F1", C::KeyHelp}};
  for (const auto& a : table) {
    auto* sc = new QShortcut(QKeySequence(QString::fromLatin1(a.key)), this);
    // Accelerators reach the main window from every window of the program, the input windows
    // included, but not from a modal dialog.
    sc->setContext(Qt::ApplicationShortcut);
    connect(sc, &QShortcut::activated, this, [this, c = a.command] {
      // An active modal dialog swallows the key; otherwise it runs through `command()` like a menu
      // click.
      if (QApplication::activeModalWidget()) return;
      command(c);
    });
  }
}

// The bands are wrapped greedily, like words on a line. Each band takes its hint width plus 8. For
// example, with a 500-pixel window and bands of 300 and 250, the second band starts a new row. The
// first band never breaks, and all old breaks are removed first, so each resize recomputes the
// layout.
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

// ---- menus, status bar ----------------------------------------------------------------------

QAction* MainWindow::action(Command c) const {
  // If no menu entry exists for the command, its toolbar action is returned, or null when it has
  // neither.
  auto it = actions_.find(c);
  return it != actions_.end() ? it->second : toolAction(c);
}

QAction* MainWindow::toolAction(Command c) const {
  auto it = toolActions_.find(c);
  return it == toolActions_.end() ? nullptr : it->second;
}

void MainWindow::fillDynamicMenu(QMenu* menu, const std::vector<MenuEntry>& entries,
                                 bool exclusive) {
  // Map entries are removed only when they still point at this menu's action, so an entry for the
  // same command elsewhere survives. `clear()` then deletes the old actions.
  for (QAction* a : menu->actions()) {
    const auto c = Command(a->data().toInt());
    if (auto it = actions_.find(c); it != actions_.end() && it->second == a) actions_.erase(it);
  }
  menu->clear();
  for (const MenuEntry& e : entries) {
    if (e.separator()) {
      menu->addSeparator();
      continue;
    }
    // Each entry is re-registered through `addCommand`, so its click goes through `command()` and
    // the table like any other command.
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
  using C = Command;
  for (C c : {C::RemoveRepeated, C::OppositeDictionary, C::Append, C::ExportHandheld})
    actions_[c]->setEnabled(dictionaryMode);
  // When the run mode forbids editing, the enabled state of the word commands is left untouched
  // here.
  if (state_.run.editingAllowed()) {
    // A file the user may not write is open read-only: its word commands are greyed.
    const bool writable = !activeUsable(state_) || editingPossible(state_);
    for (C c : {C::AddWord, C::EditWord, C::DeleteWord}) actions_[c]->setEnabled(writable);
    for (C c : {C::ToolEdit, C::ToolAdd, C::ToolDelete}) toolActions_[c]->setEnabled(writable);
  }
  fillDynamicMenu(bookSyncMenu_, bookMenuEntries(state_, C::SynchroniseBook), false);
  fillDynamicMenu(bookActiveMenu_, bookMenuEntries(state_, C::ToggleBook), false);
  setWindowTitle(uiText(2067));
}

void MainWindow::updateStatusBar() {
  const StatusTexts t = statusTexts(state_);
  statusWords_->setText(fromUtf8(t.words));
  statusTitle_->setText(fromUtf8(t.title));
  // The checkable actions are the numbered pair, lexicon and book buttons. Each takes its picture
  // and pressed state from the state. Every tool action's tooltip is rebuilt from the state.
  for (auto& [c, a] : toolActions_) {
    if (a->isCheckable()) {  // the numbered selectors
      a->setIcon(selectorIcon(selectorImage(state_, c)));
      a->setChecked(selectorPressed(state_, c));
    }
    a->setToolTip(fromUtf8(toolTipText(state_, c)));
  }
}

QString MainWindow::statusText(int part) const {
  // Part 0 is the word count text; any other part returns the title.
  return part == 0 ? statusWords_->text() : statusTitle_->text();
}

}  // namespace selin::gui
