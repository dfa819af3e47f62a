// The main window's commands: one table row per command (or numbered group of commands) with
// its handler, and the handlers, which call the core and refresh the widgets.
#include <QScopedValueRollback>

#include "dictionary/lookup.h"
#include "dictionary/maintenance.h"
#include "gui/book/book_windows.h"
#include "gui/dialog_hooks.h"
#include "gui/dictionary/input_window.h"
#include "gui/lexicon/lexicon_input_window.h"
#include "gui/lexicon/lexicon_view.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/tools/tool_windows.h"
#include "lexicon/edit.h"

namespace selin::gui {

// Built once on first call. `command()` scans the rows in order and runs the first one whose group
// contains the command. A row with a count above one covers that many consecutive commands
// starting at `first`, and its handler gets the command itself so it can work out the member's
// index.
const std::vector<MainWindow::CommandRow>& MainWindow::commandTable() {
  using C = Command;
  using W = MainWindow;
  // command, how many in its group, handler, needs an open file, hides the input window
  static const std::vector<CommandRow> table = {
      {C::SearchTextChanged, 1, &W::searchTextCommand, false, false},
      {C::Lookup, 1, &W::lookupCommand, false, false},
      {C::LookupWithoutFilter, 1, &W::lookupCommand, false, false},
      {C::ToolEdit, 1, &W::inputCommand, false, false},
      {C::ToolAdd, 1, &W::inputCommand, false, false},
      {C::ToolDelete, 1, &W::inputCommand, false, false},
      {C::EditWord, 1, &W::inputCommand, false, false},
      {C::AddWord, 1, &W::inputCommand, false, false},
      {C::DeleteWord, 1, &W::inputCommand, false, false},
      {C::KeyEdit, 1, &W::inputCommand, false, false},
      {C::KeyAdd, 1, &W::inputCommand, false, false},
      {C::KeyDelete, 1, &W::inputCommand, false, false},
      {C::NewFile, 1, &W::newFileCommand, false, true},
      {C::OpenDictionaries, 1, &W::openFilesCommand, false, true},
      {C::OpenLexicons, 1, &W::openFilesCommand, false, true},
      {C::OpenBooks, 1, &W::openFilesCommand, false, true},
      {C::About, 1, &W::helpCommand, false, false},
      {C::HelpContents, 1, &W::helpCommand, false, false},
      {C::KeyHelp, 1, &W::helpCommand, false, false},
      {C::HomePage, 1, &W::helpCommand, false, false},
      {C::Psalm117, 1, &W::helpCommand, false, false},
      {C::Primer, 1, &W::helpCommand, false, false},
      {C::Mirrors, 1, &W::helpCommand, false, false},
      {C::Quit, 1, &W::quitCommand, false, false},
      {C::Sort, 1, &W::sortCommand, true, false},
      {C::OppositeDictionary, 1, &W::oppositeCommand, true, false},
      {C::RemoveRepeated, 1, &W::removeRepeatedCommand, true, false},
      {C::Append, 1, &W::appendCommand, true, false},
      {C::ExportRtf, 1, &W::exportCommand, true, false},
      {C::ExportHandheld, 1, &W::exportCommand, false, false},
      {C::Title, 1, &W::titleCommand, true, false},
      {C::FinalLetter, 1, &W::finalLetterCommand, false, false},
      {C::KeyFinalLetter, 1, &W::finalLetterCommand, false, false},
      {C::SwitchDirection, 1, &W::directionCommand, false, false},
      {C::KeyDirection, 1, &W::directionCommand, false, false},
      {C::SelectPair, kDictionaryPairs, &W::selectCommand, false, false},
      {C::SelectLexicon, kLexiconSlots, &W::selectCommand, false, false},
      {C::HebrewPattern, 1, &W::searchOptionCommand, false, false},
      {C::SearchAllFields, 1, &W::searchOptionCommand, false, false},
      {C::SearchComment, 1, &W::searchOptionCommand, false, false},
      {C::SearchItem, lex::kMaxItems, &W::searchOptionCommand, false, false},
      {C::IgnoreVowels, 1, &W::searchOptionCommand, false, false},
      {C::WholeWords, 1, &W::searchOptionCommand, false, false},
      {C::Options, 1, &W::optionsCommand, false, false},
      {C::Print, 1, &W::printCommand, false, true},
      {C::ToggleBook, kBookSlots, &W::toggleBookCommand, false, false},
      {C::SynchroniseBook, kBookSlots, &W::synchroniseBookCommand, false, false},
      {C::BookSearch, 1, &W::bookSearchCommand, false, true},
      {C::KeyScript, 1, &W::scriptCommand, false, false},
  };
  return table;
}

// Routes every menu command, accelerator and toolbar click. The input-mode gate comes first, so
// toolbar or menu clicks made while a word is being typed do nothing, not even a beep.
void MainWindow::command(Command c) {
  // While a word or record is typed in, only the final-letter key reaches the window.
  if (state_.main.inputMode != InputMode::None && c != Command::KeyFinalLetter) return;
  for (const CommandRow& row : commandTable()) {
    // A negative index means `c` lies outside this row's group, so the scan goes on to the next
    // row.
    if (commandIndex(c, row.first, row.count) < 0) continue;
    // The input window is hidden before the open-file check, so even a command that ends in a beep
    // leaves it hidden.
    if (row.hidesInput) hideInput();
    // Without a usable active file, only the beep happens and the handler never runs.
    if (row.needsOpenFile && !activeUsable(state_)) {
      ui_.beep();
      return;
    }
    (this->*row.run)(c);
    return;
  }
  // Anything else (the filter edit's notification among them) does nothing.
}

// `settingText_` is raised through `QScopedValueRollback` wherever the window itself changes an
// edit, so only the user's typing gets here. Going through `command()` also applies the input-mode
// gate.
void MainWindow::searchTextChanged() {
  if (settingText_ || !started_) return;
  command(Command::SearchTextChanged);
}

// ---- the handlers ---------------------------------------------------------------------------

void MainWindow::searchTextCommand(Command) {
  // With `Opt_refresh` set, every change to the search text runs a live look-up, but the filter is
  // never applied to it.
  if (state_.settings.Opt_refresh != 0) command(Command::LookupWithoutFilter);
}

// Only `Lookup` passes `withFilter`; `LookupWithoutFilter`, which the live refresh uses, leaves
// the filter out.
void MainWindow::lookupCommand(Command c) { lookup(c == Command::Lookup); }

// The toolbar, menu and key forms of each action map to the same mode. Only the nine input
// commands are routed here, so the default case covers the three delete forms.
void MainWindow::inputCommand(Command c) {
  switch (c) {
    case Command::ToolEdit:
    case Command::EditWord:
    case Command::KeyEdit: openInput(InputMode::Edit); return;
    case Command::ToolAdd:
    case Command::AddWord:
    case Command::KeyAdd: openInput(InputMode::Add); return;
    default: openInput(InputMode::Delete);
  }
}

// Only the menus and status bar are refreshed; the word list is left as it was.
void MainWindow::newFileCommand(Command) {
  runNewFileDialog(*this);
  updateMenuState();
  updateStatusBar();
}

// The books entry goes to the book windows, which stay null before start-up; the beep covers that
// case.
void MainWindow::openFilesCommand(Command c) {
  if (c == Command::OpenDictionaries) {
    runOpenDictionariesDialog(*this);
    afterOpenDialog(false);
  } else if (c == Command::OpenLexicons) {
    runOpenLexiconsDialog(*this);
    afterOpenDialog(true);
  } else if (bookWindows_) {
    bookWindows_->openBooks();
  } else {
    ui_.beep();
  }
}

void MainWindow::helpCommand(Command c) {
  // F1 (`KeyHelp`) opens the same page as the Help Contents entry.
  runHelpCommand(*this, c == Command::KeyHelp ? Command::HelpContents : c);
}

void MainWindow::appendCommand(Command) {
  // Appending works only on dictionaries. A declined confirmation returns before the dialog, so
  // nothing is refreshed.
  if (state_.main.lexiconMode()) {
    ui_.beep();
    return;
  }
  if (!confirmAppend(activeDictionary(state_), ui_)) return;
  runAppendDialog(*this);
  refreshAfterFileChange();
}

void MainWindow::exportCommand(Command c) {
  // RTF export runs in either mode. The handheld export needs dictionary mode and the from-Hebrew
  // dictionary of the active slot, whatever direction is currently active.
  if (c == Command::ExportRtf) {
    runRtfExportDialog(*this);
    return;
  }
  const MainWindowState& m = state_.main;
  if (m.lexiconMode() || !state_.dict.at(kFromHebrew, m.activeSlot).usable()) {
    ui_.beep();
    return;
  }
  runHandheldExportDialog(*this);
}

void MainWindow::titleCommand(Command) {
  runTitleDialog(*this);
  refreshAfterFileChange();
}

void MainWindow::selectCommand(Command c) {
  // Only the `SelectPair` and `SelectLexicon` groups are routed here, so a command outside the
  // pair group must be one of the lexicon numbers.
  if (const int pair = commandIndex(c, Command::SelectPair, kDictionaryPairs); pair >= 0)
    selectPair(pair);
  else
    selectLexicon(commandIndex(c, Command::SelectLexicon, kLexiconSlots));
}

void MainWindow::searchOptionCommand(Command c) {
  LexiconSearchOptions& o = state_.main.search;
  switch (c) {
    // The filter edit is emptied under the rollback so that no search-text notification fires,
    // then the view mode is reapplied for the toggled option.
    case Command::HebrewPattern: {
      o.hebrewPattern = !o.hebrewPattern;
      updateMenuState();
      {
        // The rollback's scope ends here, before `applyViewMode()`, so later edits made by the
        // user notify again.
        const QScopedValueRollback quiet(settingText_, true);
        filterEdit_->clear();
      }
      applyViewMode();
      return;
    }
    case Command::IgnoreVowels: o.ignoreVowels = !o.ignoreVowels; break;
    case Command::WholeWords: o.wholeWords = !o.wholeWords; break;
    // The remaining rows (all fields, comment and the numbered item group) each select one search
    // field through `searchFieldForCommand`.
    default: o.field = searchFieldForCommand(c);
  }
  updateMenuState();
}

void MainWindow::optionsCommand(Command) { runOptionsDialog(*this); }

void MainWindow::printCommand(Command) {
  // With no book shown, the user gets an information message rather than a beep.
  if (!anyBookShown(state_)) {
    showMessage(ui_, Msg::NothingToPrint, Icon::Information);
    return;
  }
  runPrintDialog(*this);
}

void MainWindow::toggleBookCommand(Command c) {
  const int n = commandIndex(c, Command::ToggleBook, kBookSlots);
  BookSlot& b = state_.books[size_t(n)];
  // A closed book only beeps, but the status bar and menus are still refreshed below.
  if (!bookOpen(b)) {
    ui_.beep();
  } else if (bookWindows_) {
    bookWindows_->toggle(n);
  } else {
    // Without book windows the flag alone is kept, so the next run shows the window.
    b.visible = !b.visible;
    // The active book is recomputed from the changed visibility flags.
    deriveActiveBook(state_);
  }
  updateStatusBar();
  updateMenuState();
}

void MainWindow::synchroniseBookCommand(Command c) {
  BookSlot& b = state_.books[size_t(commandIndex(c, Command::SynchroniseBook, kBookSlots))];
  // Only an open book's flag is toggled; the menus are refreshed either way.
  if (bookOpen(b)) b.synchronised = !b.synchronised;
  updateMenuState();
}

void MainWindow::bookSearchCommand(Command) {
  // The call beeps when there are no book windows or when `openSearch()` reports failure.
  if (!(bookWindows_ && bookWindows_->openSearch())) ui_.beep();
}

void MainWindow::scriptCommand(Command) {
  // The value toggles between 1 and 0, and any value other than 1 becomes 1. The main view, the
  // tool windows and the book windows then redraw in the new script.
  state_.settings.Opt_script = state_.settings.Opt_script == 1 ? 0 : 1;
  applyViewMode();
  refreshToolWindows(this);
  if (bookWindows_) bookWindows_->refreshAll();
}

// ---- what the handlers do -------------------------------------------------------------------

void MainWindow::refreshAfterFileChange() {
  // In dictionary mode, the key of the top row is looked up again, so the list stays at the same
  // word after the file changed. In lexicon mode, only the menus and the list are refreshed.
  if (!state_.main.lexiconMode()) {
    // The key is copied before the look-up, because `lookupWord` refills the rows that it came
    // from.
    const std::string key = state_.list.rows[0].key;
    DictionarySlot& slot = activeDictionary(state_);
    if (slot.usable()) lookupWord(state_.list, slot, key, ui_);
  }
  updateMenuState();
  refreshList();
}

// In lexicon mode, `withFilter` decides whether the filter text is passed as the pattern. In
// dictionary mode, the filter edit's bytes are passed regardless of `withFilter`.
void MainWindow::lookup(bool withFilter) {
  const std::string search = searchEdit_->bytes();
  if (state_.main.lexiconMode()) {
    const std::string pattern = withFilter ? filterEdit_->bytes() : std::string();
    RtfOutput out;
    lookupLexicon(state_, ui_, search, pattern, out);
    showLexiconDocument(out);
  } else {
    std::string filter = filterEdit_->bytes();
    const bool hadText = !filter.empty();
    lookupDictionary(state_, ui_, filter, search);
    // The core may empty the filter it was given by reference. If it does, the edit is emptied to
    // match, without a notification. For example, a filter "ab" that comes back empty leaves the
    // edit blank.
    if (hadText && filter.empty()) {
      const QScopedValueRollback quiet(settingText_, true);
      filterEdit_->clear();
    }
  }
  refreshList();
  searchEdit_->setFocus();
}

void MainWindow::openInput(InputMode mode) {
  // Two gates each beep: first the run mode must allow editing, then the active file must be
  // usable and writable.
  if (!state_.run.editingAllowed()) {
    ui_.beep();
    return;
  }
  if (!activeUsable(state_) || !editingPossible(state_)) {
    ui_.beep();
    return;
  }
  if (state_.main.lexiconMode()) {
    // Edit and delete need at least one filled row and silently do nothing on an empty list;
    // adding works on an empty list.
    if (mode != InputMode::Add && state_.lexList.filled == 0) return;
    lexiconInputWindow_->openFor(mode);
    return;
  }
  if (mode != InputMode::Add && state_.list.filled == 0) return;
  inputWindow_->openFor(mode);
}

// Only the word input window is handled here. The input mode is reset only in dictionary mode, and
// the lexicon input window is not touched.
void MainWindow::hideInput() {
  if (inputWindow_->isVisible()) {
    inputWindow_->hide();
    if (!state_.main.lexiconMode()) state_.main.inputMode = InputMode::None;
  }
}

void MainWindow::inputFinished(bool changed) {
  // After a change in lexicon mode, the current record is rendered again before the list is
  // refreshed.
  if (changed && state_.main.lexiconMode()) showCurrentRecord();
  refreshList();
  searchEdit_->setFocus();
}

void MainWindow::selectPair(int pair) {
  MainWindowState& m = state_.main;
  // The search text as the pair's dictionary stores keys.
  const DictionarySlot& target = state_.dict.at(m.activeDirection, pair);
  // The search text is converted to the form in which the target pair's dictionary, in the active
  // direction, stores its keys: glyphs from Hebrew, otherwise Latin in that dictionary's display
  // code page.
  const std::string search = m.activeDirection == kFromHebrew
                                 ? toGlyphs(searchEdit_->text())
                                 : toLatin(searchEdit_->text(), target.displayCodePage);
  const SelectionEffects fx = selin::selectPair(state_, ui_, pair, search);
  // When the core did not switch, no widget is changed.
  if (!fx.done) return;
  {
    const QScopedValueRollback quiet(settingText_, true);
    if (fx.clearFilterEdit) filterEdit_->clear();
  }
  updateMenuState();
  // The lexicon view is emptied, because a pair selection shows the word list rather than a
  // record.
  lexiconView_->showDocument({});
  applyViewMode();
  hideInput();
  setFilterTooltip();
}

void MainWindow::selectLexicon(int n) {
  const std::string search = toGlyphs(searchEdit_->text());
  RtfOutput out;
  // The core renders the selected lexicon's first result into `out`, and tells the window which
  // edits to empty.
  const SelectionEffects fx = selin::selectLexicon(state_, ui_, n, search, out);
  if (!fx.done) return;
  {
    const QScopedValueRollback quiet(settingText_, true);
    if (fx.clearSearchEdit) searchEdit_->clear();
    if (fx.clearFilterEdit) filterEdit_->clear();
  }
  updateMenuState();
  applyViewMode();
  hideInput();
  showLexiconDocument(out);
  setFilterTooltip();
}

void MainWindow::switchDirection() {
  // On a refused switch, nothing changes. Otherwise the search edit and the input window's fields
  // are emptied, because their text belongs to the other direction.
  if (!selin::switchDirection(state_, ui_)) return;
  {
    const QScopedValueRollback quiet(settingText_, true);
    searchEdit_->clear();
  }
  inputWindow_->clearFields();
  applyViewMode();
  hideInput();
  searchEdit_->setFocus();
}

void MainWindow::sortActive() {
  // The wait cursor's scope closes before the display is refreshed. After sorting, the view
  // restarts at record 0 or at row 0.
  if (state_.main.lexiconMode()) {
    LexiconSlot& slot = activeLexicon(state_);
    {
      WaitCursor wait(ui_);
      lexiconSort(slot, ui_);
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
  DictionarySlot& slot = activeDictionary(state_);
  {
    WaitCursor wait(ui_);
    // Sorting and dropping repeated entries is dictionary-only; afterwards, the list is shown
    // again from its first row.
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
  {
    WaitCursor wait(ui_);
    // The opposite dictionary is built from the active direction's slot. The word list itself is
    // not refreshed, only the menus and status bar.
    buildOppositeDictionary(state_.dict, state_.main.activeDirection, state_.main.activeSlot, ui_);
  }
  updateMenuState();
  updateStatusBar();
}

void MainWindow::afterOpenDialog(bool lexiconDialog) {
  // The view is reset only when the dialog's kind matches the current mode. Otherwise only the
  // menus and list are refreshed.
  if (lexiconDialog && state_.main.lexiconMode()) {
    state_.lexList.clear();
    lexiconView_->showDocument({});
    LexiconSlot& slot = activeLexicon(state_);
    // If the lexicon cannot be used, the list stays cleared and the view stays empty.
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

void MainWindow::viewWordChosen(WordAction action, const std::string& bytes, bool hebrew) {
  MainWindowState& m = state_.main;
  // A full-text choice takes the word's script as the pattern type, puts the word into the filter
  // edit and runs a filtered look-up through `command()`, so the input-mode gate applies.
  if (action == WordAction::FullText) {
    m.search.hebrewPattern = hebrew;
    updateMenuState();
    applyViewMode();
    {
      const QScopedValueRollback quiet(settingText_, true);
      filterEdit_->setBytes(bytes);
    }
    command(Command::Lookup);
    return;
  }
  // Every other action needs a Hebrew word; a Latin word is ignored without a beep.
  if (!hebrew) return;
  if (action == WordAction::Search) {
    const QScopedValueRollback quiet(settingText_, true);
    searchEdit_->setBytes(bytes);
  }
  RtfOutput out;
  lookupLexicon(state_, ui_, bytes, {}, out);
  showLexiconDocument(out);
  refreshList();
}

// A full-text choice is handled as in the views. For the other actions, the dictionary direction
// may switch first. After a refusal, the beep sounds and the look-up still runs in the current
// direction, in whichever mode is active after any switch.
void MainWindow::bookWordChosen(WordAction item, const std::string& word, bool hebrew) {
  if (item == WordAction::FullText) {
    viewWordChosen(item, word, hebrew);
    return;
  }
  switch (pickedWordDirection(state_, hebrew)) {
    case PickedDirection::Switch: switchDirection(); break;
    case PickedDirection::Refuse: ui_.beep(); break;
    case PickedDirection::Keep: break;
  }
  const std::string bytes(pickedWord(word));
  if (item == WordAction::Search) {
    const QScopedValueRollback quiet(settingText_, true);
    searchEdit_->setBytes(bytes);
  }
  if (state_.main.lexiconMode()) {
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
