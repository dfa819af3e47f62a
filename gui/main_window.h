// The main window: menu, accelerators, toolbars, the search and filter edits, the twenty-row
// word list, the lexicon view, the scroll bars and the status bar, and the dispatch of every
// command to the core.
//
// The window owns the program's AppState. Its start-up reads the settings, reopens the files of
// the last session and restores the active dictionary or lexicon; its shutdown saves the
// settings and closes the files. All geometry comes from core/app/layout.h and every action is
// a core call; the window only moves bytes between the core and its widgets.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <map>

#include "app/app_state.h"
#include "app/command.h"
#include "app/window_rules.h"
#include "app/layout.h"
#include "gui/hebrew_line_edit.h"

namespace selin::gui {

class InputWindow;
class LexiconInputWindow;
class LexiconView;
class WordListView;
class ClientArea;
class BookWindows;

struct StartOptions {
  RunModeInputs runMode;  // empty fields: the running program
  bool splash = true;     // tests switch the splash picture off
};

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Ui& ui, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up sequence: run mode, settings, files of the last session, window positions,
  // restored selection.
  void startUp(const StartOptions& options = {});
  // Saves the settings and closes the files; runs once.
  void shutDown();

  AppState& state() { return state_; }
  Ui& ui() { return ui_; }

  // A menu command, accelerator or toolbar click.
  void command(Command c);
  // The character message of the character table: 1 switches the final letter, anything else
  // is a glyph code typed untranslated into the field in use.
  void typeCharacter(int c);
  // Routes a character-table glyph to the input window that is shown, else to this window.
  void deliverCharacter(int c);
  // Scrolling of the word list (scroll bar, keys, wheel).
  void scrollList(ScrollAction action, int thumbPosition = 0, bool hitStep = false);

  // Refreshes after changes made outside the window (dialogs).
  void updateMenuState();
  void updateStatusBar();
  void refreshList();
  void relayout();
  void applyViewMode();

  // The widgets, for the dialogs and the tests.
  HebrewLineEdit* searchEdit() const { return searchEdit_; }
  HebrewLineEdit* filterEdit() const { return filterEdit_; }
  QPushButton* searchButton() const { return searchButton_; }
  WordListView* wordList() const { return wordList_; }
  LexiconView* lexiconView() const { return lexiconView_; }
  QScrollBar* listScrollBar() const { return listScroll_; }
  InputWindow* inputWindow() const { return inputWindow_; }
  LexiconInputWindow* lexiconInputWindow() const { return lexiconInputWindow_; }
  QString statusText(int part) const;
  // The menu entry of a command (else its toolbar button), and its toolbar button.
  QAction* action(Command c) const;
  QAction* toolAction(Command c) const;
  QMenu* activeMenu() const { return activeMenu_; }
  QMenu* lexiconSearchMenu() const { return lexiconSearchMenu_; }
  // The book windows, the results window and the book selectors; null before start-up.
  BookWindows* bookWindows() const { return bookWindows_; }
  const MainLayout& currentLayout() const { return layout_; }
  // A word chosen in a book window's or the results window's menu (bytes as shown, Hebrew when
  // drawn in a Hebrew face): looked up, also put into the search edit, or searched in the
  // lexicon's full text. A dictionary of the other direction is switched to when the word needs
  // it and it is open; otherwise the beep, and the look-up runs where it is.
  void bookWordChosen(WordAction item, const std::string& bytes, bool hebrew);
  // The splitter, as the client area's mouse handling drives it.
  void splitterMouse(QMouseEvent* event);
  // Word study (gui/word_study.cpp): record `recordNumber` of lexicon `lexicon` as row 0 in
  // lexicon mode; the occurrences of the Strong's record shown, listed in the results window
  // (false and a beep when it has none or no tagged book is open), and that command's menu
  // text (empty when there is nothing to list).
  void showStrongRecord(int lexicon, int recordNumber);
  bool listStrongOccurrences();
  QString occurrenceEntryText();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One row of the command table: the handler of a command or of a numbered group of them,
  // whether it needs the active file open (else a beep) and whether it hides the word input
  // window first.
  struct CommandRow {
    Command first;
    int count;
    void (MainWindow::*run)(Command);
    bool needsOpenFile;
    bool hidesInput;
  };
  static const std::vector<CommandRow>& commandTable();

  // The edits, the list and the views in the client area.
  void buildClient();
  // Menus, toolbars and accelerators (main_window_menus.cpp).
  void buildMenu();
  void buildToolbars();
  void buildAccelerators();
  // The toolbar bands wrap into further rows when the window is too narrow for them.
  void arrangeToolbars();
  QAction* addCommand(QMenu* menu, Command c);
  QAction* addCommand(QMenu* menu, Command c, const QString& text);
  void fillDynamicMenu(QMenu* menu, const std::vector<MenuEntry>& entries, bool exclusive);

  bool wheel(QWheelEvent* event);
  bool searchEditKey(QKeyEvent* event, bool isFilter);
  void searchTextChanged();

  // The commands' handlers (main_window_commands.cpp).
  void searchTextCommand(Command);
  void lookupCommand(Command c);
  void inputCommand(Command c);
  void newFileCommand(Command);
  void openFilesCommand(Command c);
  void helpCommand(Command c);
  void quitCommand(Command) { close(); }
  void sortCommand(Command) { sortActive(); }
  void oppositeCommand(Command) { oppositeDictionary(); }
  void removeRepeatedCommand(Command) { removeRepeated(); }
  void appendCommand(Command);
  void exportCommand(Command c);
  void titleCommand(Command);
  void finalLetterCommand(Command) { finalCharacter(); }
  void directionCommand(Command) { switchDirection(); }
  void selectCommand(Command c);
  void searchOptionCommand(Command c);
  void optionsCommand(Command);
  void printCommand(Command);
  void toggleBookCommand(Command c);
  void synchroniseBookCommand(Command c);
  void bookSearchCommand(Command);
  void scriptCommand(Command);

  void lookup(bool withFilter);
  void openInput(InputMode mode);
  void hideInput();
  void inputFinished(bool changed);
  void selectPair(int pair);
  void selectLexicon(int n);
  void switchDirection();
  void sortActive();
  void removeRepeated();
  void oppositeDictionary();
  void viewWordChosen(WordAction action, const std::string& bytes, bool hebrew);
  void showLexiconDocument(const RtfOutput& rendered);
  // The rendered record with the occurrence line of its Strong's number, when it has one.
  std::string withOccurrenceLine(const RtfOutput& rendered);
  int shownStrongNumber(int& bookSlot);
  void showCurrentRecord();
  void refreshListScrollBar();
  void setFilterTooltip();
  void finalCharacter();
  void afterOpenDialog(bool lexicon);
  void refreshAfterFileChange();

  LayoutInput layoutInput() const;
  QFont latinFont() const;
  bool tooltipsOn() const { return state_.settings.Opt_tooltip != 0; }

  Ui& ui_;
  AppState state_;
  bool started_ = false;
  bool shutDown_ = false;
  bool settingText_ = false;  // the window itself changes an edit's text
  bool filterFocusedLast_ = false;
  bool dragging_ = false;
  MainLayout layout_;

  ClientArea* client_ = nullptr;
  HebrewLineEdit* searchEdit_ = nullptr;
  HebrewLineEdit* filterEdit_ = nullptr;
  QPushButton* searchButton_ = nullptr;
  WordListView* wordList_ = nullptr;
  LexiconView* lexiconView_ = nullptr;
  QScrollBar* listScroll_ = nullptr;
  QLabel* statusWords_ = nullptr;
  QLabel* statusTitle_ = nullptr;
  InputWindow* inputWindow_ = nullptr;
  LexiconInputWindow* lexiconInputWindow_ = nullptr;
  BookWindows* bookWindows_ = nullptr;

  std::map<Command, QAction*> actions_;
  QMenu* fileMenu_ = nullptr;
  QMenu* utilityMenu_ = nullptr;
  QMenu* activeMenu_ = nullptr;
  QMenu* lexiconSearchMenu_ = nullptr;
  QMenu* bookActiveMenu_ = nullptr;
  QMenu* bookSyncMenu_ = nullptr;
  QToolBar* editBar_ = nullptr;
  QToolBar* selectorBar_ = nullptr;
  QToolBar* bookBar_ = nullptr;
  QToolBar* bookNavBar_ = nullptr;
  std::map<Command, QAction*> toolActions_;
};

}  // namespace selin::gui
