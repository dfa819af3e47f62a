/*
 * Keeps the slot state and the settings record in step, and carries out the main window's commands
 * on the shared AppState. Start-up resets the state, loads settings, copies them into the slots,
 * opens dictionaries, lexicons and books, and builds the lexicon RTF frame. Shutdown copies the
 * slots back, saves only when settings were loaded, and closes every file. Selection and scrolling
 * change main.activeKind, activeDirection and activeSlot and refill either the word list or the
 * lexicon list. activeDictionary and activeLexicon index by those fields, so they must always name
 * a valid selection. The text functions build menu, status and tooltip texts and selector image
 * numbers from the same state.
 */
#include "app/app_state.h"

#include <algorithm>

#include "app/window_rules.h"
#include "dictionary/lookup.h"
#include "lexicon/render.h"
#include "resources/strings.h"
#include "text/codepage.h"

namespace selin {
namespace {

// Settings keep the dictionaries in key order (Dict0C, Dict0H, Dict1C, ...): pair n into
// Hebrew at 2n, from Hebrew at 2n + 1.
int settingsDictIndex(int direction, int pair) { return 2 * pair + direction; }

// A command's number is also its string-table id, so its menu text is read straight from the
// table.
std::string commandText(Command c) { return std::string(stringText(int(c))); }

std::string numberedEntry(int n) {
  return fillMessage(namedText("menu.numbered_entry"), {static_cast<long long>(n)});
}

// The title is stored in the slot's display code page and converted to UTF-8. An unusable slot
// gets a placeholder whose wording depends on the direction.
std::string dictionaryTitle(const DictionarySlot& slot, int direction) {
  if (slot.usable()) return latinToUtf8(slot.title, slot.displayCodePage);
  return std::string(stringText(direction == kIntoHebrew ? Msg::NoDictionaryIntoHebrew
                                                         : Msg::NoDictionaryFromHebrew));
}

std::string lexiconTitle(const LexiconSlot& slot) {
  if (slot.usable()) return latinToUtf8(slot.title, slot.codePage);
  return std::string(stringText(Msg::NoLexicon));
}

// Hebrew books are converted with the settings' FontC_charset instead of the book's own charset.
std::string bookTitle(const AppState& state, const BookSlot& slot) {
  if (!bookOpen(slot)) return std::string(stringText(Msg::NoBook));
  return latinToUtf8(slot.title, slot.hebrew ? state.settings.FontC_charset : slot.charset);
}

// The first column of row 0 of the list the window showed last.
std::string rowZeroKey(const AppState& state) {
  // The mode decides which list was shown. Callers read this before the lists are cleared, so the
  // word on screen survives a switch of slot or mode.
  return state.main.lexiconMode() ? state.lexList.rows[0].key : state.list.rows[0].key;
}

// Both lists and the current record are emptied together, so a switch between dictionary and
// lexicon mode leaves no rows behind from the other mode.
void clearBothLists(AppState& state) {
  clearRows(state.list);
  state.lexList.clear();
  state.current = LexiconRecord{};
}

}  // namespace

// ---- start-up and shutdown ------------------------------------------------------------------

void resetApplication(AppState& state) {
  state.settings = AppSettings{};
  state.settingsLoaded = false;
  // Each slot's direction is kept across the reset because it follows from the slot's place in the
  // array, not from the settings. The file is closed before the slot is overwritten.
  for (DictionarySlot& slot : state.dict.slot) {
    slot.file.close();
    const int direction = slot.direction;
    slot = DictionarySlot{};
    slot.direction = direction;
  }
  for (LexiconSlot& slot : state.lex) {
    CloseLexiconSlot(slot);
    slot = LexiconSlot{};
  }
  // The open book streams are closed before the book slots are replaced by fresh ones.
  CloseBookStreams(state.books);
  state.books = makeBookSlots();
  state.main = MainWindowState{};
  clearRows(state.list);
  state.list.typeFilter = 0;
  state.lexList.clear();
  state.current = LexiconRecord{};
}

void slotsFromSettings(AppState& state) {
  AppSettings& s = state.settings;
  for (int direction = 0; direction < 2; ++direction)
    for (int pair = 0; pair < kDictionaryPairs; ++pair) {
      DictionarySlot& slot = state.dict.at(direction, pair);
      const SlotFile& f = s.dict[settingsDictIndex(direction, pair)];
      // Only a stored value of exactly 1 marks a slot open; any other value, including one from a
      // damaged file, reads as closed.
      slot.open = f.open == 1 ? 1 : 0;
      slot.fileName = f.name;
    }
  for (int i = 0; i < kLexiconSlots; ++i) {
    state.lex[size_t(i)].open = s.lex[i].open == 1 ? 1 : 0;
    state.lex[size_t(i)].fileName = s.lex[i].name;
  }
  for (int i = 0; i < kBookSlots; ++i) {
    BookSlot& book = state.books[size_t(i)];
    book.enabled = s.book[i].open == 1;
    book.fileName = s.book[i].name;
    const BookWindowCfg& cfg = s.bookCfg[i];
    book.windowRect = {cfg.rect.left, cfg.rect.top, cfg.rect.right, cfg.rect.bottom};
    book.visible = cfg.visible == 1;
    book.synchronised = cfg.synchronised == 1;
  }
  // A last session from a damaged file must still name a valid selection.
  MainWindowState& m = state.main;
  // Kind is a lexicon only for exactly 1, and direction is into Hebrew only for exactly 0. The
  // slot is clamped into range. For example, a stored {7, 5, 9} becomes a dictionary, from Hebrew,
  // at the last pair.
  m.activeKind = s.Opt_last_session[0] == 1 ? 1 : 0;
  m.activeDirection = s.Opt_last_session[1] == 0 ? 0 : 1;
  m.activeSlot = std::clamp(s.Opt_last_session[2], 0, kDictionaryPairs - 1);
  // A lexicon is always from Hebrew, as MainWindowState requires.
  if (m.activeKind == 1) m.activeDirection = 1;
}

// The inverse of slotsFromSettings. For example, the from-Hebrew dictionary of pair 2 is written
// to settings entry 2 * 2 + 1 = 5.
void settingsFromSlots(AppState& state) {
  AppSettings& s = state.settings;
  for (int direction = 0; direction < 2; ++direction)
    for (int pair = 0; pair < kDictionaryPairs; ++pair) {
      const DictionarySlot& slot = state.dict.at(direction, pair);
      SlotFile& f = s.dict[settingsDictIndex(direction, pair)];
      f.open = slot.open;
      f.name = slot.fileName;
    }
  for (int i = 0; i < kLexiconSlots; ++i) {
    s.lex[i].open = state.lex[size_t(i)].open;
    s.lex[i].name = state.lex[size_t(i)].fileName;
  }
  for (int i = 0; i < kBookSlots; ++i) {
    const BookSlot& book = state.books[size_t(i)];
    s.book[i].open = book.enabled ? 1 : 0;
    s.book[i].name = book.fileName;
    BookWindowCfg& cfg = s.bookCfg[i];
    cfg.rect = {book.windowRect.left, book.windowRect.top, book.windowRect.right,
                book.windowRect.bottom};
    cfg.visible = book.visible ? 1 : 0;
    cfg.synchronised = book.synchronised ? 1 : 0;
  }
  s.Opt_last_session[0] = state.main.activeKind;
  s.Opt_last_session[1] = state.main.activeDirection;
  s.Opt_last_session[2] = state.main.activeSlot;
}

// Slots not marked open, or with no file name, are skipped. Any failure other than WrongType moves
// on to the next slot.
void openLexiconsAtStartup(AppState& state, Ui& ui) {
  for (LexiconSlot& slot : state.lex) {
    if (slot.open != 1 || slot.fileName.empty()) continue;
    // A file that is not a lexicon at all stops the opening of the later lexicons.
    if (OpenLexiconSlot(slot, ui, state.settings.FontC_name, state.dataMode()) ==
        LexiconFileCheck::WrongType)
      break;
  }
}

void openBooksAtStartup(AppState& state, Ui& ui) {
  for (int i = 0; i < kBookSlots; ++i) {
    BookSlot& slot = state.books[size_t(i)];
    if (!slot.enabled || slot.fileName.empty()) continue;
    const BookSlot* earlier = nullptr;
    // The first earlier enabled slot with exactly the same file name string wins. Two different
    // spellings of one path still open the file twice.
    for (int j = 0; j < i && !earlier; ++j) {
      const BookSlot& other = state.books[size_t(j)];
      if (other.enabled && other.fileName == slot.fileName) earlier = &other;
    }
    if (earlier) {
      // The same file is opened once: share it, or (when it could not be opened) leave this
      // slot without a file too instead of reporting the same failure twice.
      if (earlier->hasFile()) ShareBookFile(slot, *earlier);
      continue;
    }
    OpenBookFile(slot, ui, OpenContext::Startup);
  }
}

// The run context is set aside around the reset and restored after it.
void initializeApplication(AppState& state, Ui& ui) {
  const RunContext run = state.run;
  resetApplication(state);
  state.run = run;
  const LoadResult loaded = LoadSettings(state.run.paths, state.settings, ui);
  // Only a load that kept the defaults leaves this false. shutdownApplication saves only when it
  // is true, so a run that kept the defaults writes no settings.
  state.settingsLoaded = loaded != LoadResult::DefaultsKept;
  state.fonts = makeFontWorkingCopy(state.settings);
  // Slots are filled from the settings before any file opens, since each opener reads a slot's
  // open flag and file name.
  slotsFromSettings(state);
  openDictionariesAtStartup(state.dict, state.dataMode(), ui, state.settings.FontC_name);
  openLexiconsAtStartup(state, ui);
  openBooksAtStartup(state, ui);
  // -1 matches no code page. rebuildLexiconFrame then records the charset it actually used. The
  // rebuild must come after the lexicons are opened, because it reads the active lexicon's code
  // page.
  state.lexFrameCharset = -1;
  rebuildLexiconFrame(state);
}

bool shutdownApplication(AppState& state, const WindowFacts& windows) {
  // The slots are copied back first, so the saved settings hold the final files, book windows and
  // selection. The files are closed whether or not the save succeeds, and the return value reports
  // only the save.
  settingsFromSlots(state);
  bool saved = false;
  if (state.settingsLoaded)
    saved = SaveSettings(state.run.paths, state.settings, windows) == SaveResult::Saved;
  for (DictionarySlot& slot : state.dict.slot) slot.file.close();
  for (LexiconSlot& slot : state.lex) CloseLexiconSlot(slot);
  CloseBookStreams(state.books);
  return saved;
}

std::vector<std::string> openFileNames(const AppState& state) {
  // Names are listed as dictionaries, then lexicons, then books, each in slot order. Only slots
  // with an open file contribute.
  std::vector<std::string> names;
  for (const DictionarySlot& s : state.dict.slot)
    if (s.file.isOpen()) names.push_back(s.fileName);
  for (const LexiconSlot& s : state.lex)
    if (s.file.isOpen()) names.push_back(s.fileName);
  for (const BookSlot& s : state.books)
    if (s.hasFile()) names.push_back(s.fileName);
  return names;
}

// ---- the active selection -------------------------------------------------------------------

DictionarySlot& activeDictionary(AppState& state) {
  // Both overloads index by the current direction and slot. In lexicon mode the direction is 1, so
  // this names the from-Hebrew dictionary of the pair with the lexicon's number.
  return state.dict.at(state.main.activeDirection, state.main.activeSlot);
}
const DictionarySlot& activeDictionary(const AppState& state) {
  return state.dict.at(state.main.activeDirection, state.main.activeSlot);
}
LexiconSlot& activeLexicon(AppState& state) { return state.lex[size_t(state.main.activeSlot)]; }
const LexiconSlot& activeLexicon(const AppState& state) {
  return state.lex[size_t(state.main.activeSlot)];
}

bool activeUsable(const AppState& state) {
  return state.main.lexiconMode() ? activeLexicon(state).usable()
                                  : activeDictionary(state).usable();
}

// Editing needs the run to allow it and a usable active slot. A lexicon must then not be
// read-only, and a dictionary must be opened ReadWrite.
bool editingPossible(const AppState& state) {
  if (!state.run.editingAllowed() || !activeUsable(state)) return false;
  return state.main.lexiconMode() ? !activeLexicon(state).readOnly
                                  : activeDictionary(state).mode == OpenMode::ReadWrite;
}

// An unusable slot falls back to the settings' FontC_charset, just as rebuildLexiconFrame does.
int activeCodePage(const AppState& state) {
  if (state.main.lexiconMode()) {
    const LexiconSlot& slot = activeLexicon(state);
    return slot.usable() ? slot.codePage : state.settings.FontC_charset;
  }
  const DictionarySlot& slot = activeDictionary(state);
  return slot.usable() ? slot.displayCodePage : state.settings.FontC_charset;
}

void rebuildLexiconFrame(AppState& state) {
  // The font working copy is refreshed from the settings first, so the frame's sizes follow the
  // current settings. lexFrameCharset records the charset used, and callers compare it to decide
  // whether a rebuild is needed.
  state.fonts = makeFontWorkingCopy(state.settings);
  const LexiconSlot& slot = activeLexicon(state);
  RtfFrameInputs inputs;
  inputs.charset = slot.usable() ? slot.codePage : state.settings.FontC_charset;
  inputs.latinFace = state.settings.FontC_name;
  inputs.latinSize = state.fonts.latinHeight;
  inputs.hebrewSize = state.fonts.hebrewHeight;
  LexiconColors colors = {state.settings.Opt_lxcolors[0], state.settings.Opt_lxcolors[1],
                          state.settings.Opt_lxcolors[2]};
  state.lexFrame = BuildRtfFrames(inputs, colors);
  state.lexFrameCharset = inputs.charset;
}

SelectionEffects selectPair(AppState& state, Ui& ui, int pair, std::string_view searchText) {
  SelectionEffects fx;
  // An out-of-range pair returns with done false and no beep. An unusable slot beeps.
  if (pair < 0 || pair >= kDictionaryPairs) return fx;
  DictionarySlot& slot = state.dict.at(state.main.activeDirection, pair);
  if (!slot.usable()) {
    ui.beep();
    return fx;
  }
  // In lexicon mode the filter edit carries the full-text pattern (see scrollList). It is
  // therefore cleared, together with the type filter, when going back to a dictionary.
  fx.clearFilterEdit = state.main.lexiconMode();
  // An empty search edit takes the word from row 0 of the list on screen. This must happen before
  // clearBothLists empties the rows.
  const std::string word = searchText.empty() ? rowZeroKey(state) : std::string(searchText);
  state.main.activeSlot = pair;
  state.main.activeKind = 0;
  clearBothLists(state);
  if (fx.clearFilterEdit) state.list.typeFilter = 0;
  const std::string key = keyForPairSwitch(slot, word, state.list);
  lookupWord(state.list, slot, key, ui);
  fx.done = true;
  return fx;
}

// Reads the file's last record backwards from the end. If that headword sorts below `word`, the
// look-up is pulled back to it. For example, "zz" past a last key "yod" becomes "yod". If the read
// fails, the result is empty.
std::string clampToLastHeadword(LexiconSlot& slot, std::string_view word) {
  LexiconRecord last;
  last.offset = slot.file.size();
  if (!ReadLexiconRecord(slot, last, ReadDirection::Backward, false)) return {};
  if (lexiconKeyBelow(last.key, word)) return last.key;
  return std::string(word);
}

SelectionEffects selectLexicon(AppState& state, Ui& ui, int n, std::string_view searchText,
                               RtfOutput& rendered) {
  SelectionEffects fx;
  rendered.clear();
  if (n < 0 || n >= kLexiconSlots) return fx;
  LexiconSlot& slot = state.lex[size_t(n)];
  if (!slot.usable()) {
    ui.beep();
    return fx;
  }
  // When the dictionary was into Hebrew, neither the search text nor the shown key is carried
  // over, and the search edit is cleared. Otherwise, the search text is carried over, or row 0's
  // key when the search edit is empty.
  fx.clearSearchEdit = state.main.activeDirection == 0;
  fx.clearFilterEdit = !state.main.lexiconMode();
  std::string word;
  if (!fx.clearSearchEdit) word = searchText.empty() ? rowZeroKey(state) : std::string(searchText);
  state.main.activeSlot = n;
  state.main.activeKind = 1;
  state.main.activeDirection = 1;
  clearBothLists(state);
  word = clampToLastHeadword(slot, word);
  // Every lexicon selection resets the search field to all fields. The frame is rebuilt only when
  // the new lexicon's code page differs from the one it was built for.
  state.main.search.field = kSearchAllFields;
  if (state.lexFrameCharset != slot.codePage) rebuildLexiconFrame(state);
  LexiconLookup(slot, state.lexList, ui, word, {}, state.main.search);
  renderCurrentRecord(state, rendered);
  fx.done = true;
  return fx;
}

bool switchDirection(AppState& state, Ui& ui) {
  // A lexicon has only one direction, so a switch there just beeps.
  if (state.main.lexiconMode()) {
    ui.beep();
    return false;
  }
  state.main.activeDirection = 1 - state.main.activeDirection;
  // The key for the other direction is taken from the old list before its rows are cleared.
  const std::string key = keyForOppositeDirection(state.list);
  clearRows(state.list);
  lookupWord(state.list, activeDictionary(state), key, ui);
  return true;
}

// ---- lookups and scrolling --------------------------------------------------------------------

bool lookupDictionary(AppState& state, Ui& ui, std::string& filterText,
                      std::string_view searchText) {
  // The type filter is read from the filter edit on every look-up, so edits to the filter apply
  // without a separate step.
  state.list.typeFilter = readTypeFilter(filterText);
  return lookupWord(state.list, activeDictionary(state), searchText, ui) != 0;
}

bool lookupLexicon(AppState& state, Ui& ui, std::string_view searchText,
                   std::string_view pattern, RtfOutput& rendered) {
  // The pattern is cut to kMaxLexiconPattern characters. The frame is rebuilt only for a usable
  // slot whose code page changed.
  pattern = pattern.substr(0, kMaxLexiconPattern);
  LexiconSlot& slot = activeLexicon(state);
  bool ok;
  if (state.lexFrameCharset != slot.codePage && slot.usable()) rebuildLexiconFrame(state);
  if (pattern.empty()) {
    ok = LexiconLookup(slot, state.lexList, ui, searchText, pattern, state.main.search);
  } else {
    // A full-text search reads every record from the search word on.
    WaitCursor wait(ui);
    ok = LexiconLookup(slot, state.lexList, ui, searchText, pattern, state.main.search);
  }
  // The record is rendered even when the look-up failed. In that case renderCurrentRecord empties
  // the output and the current record.
  renderCurrentRecord(state, rendered);
  return ok;
}

bool renderCurrentRecord(AppState& state, RtfOutput& rendered) {
  rendered.clear();
  LexiconSlot& slot = activeLexicon(state);
  // A row 0 numbered 0 counts as no record. The current record is reset so that nothing stale
  // stays shown.
  if (!slot.usable() || state.lexList.filled == 0 || state.lexList.rows[0].number == 0) {
    state.current = LexiconRecord{};
    return false;
  }
  return ShowCurrentLexiconRecord(slot, state.lexList, state.lexFrame,
                                  state.settings.Opt_script == 1, rendered, state.current);
}

bool scrollList(AppState& state, Ui& ui, ScrollAction action, int thumbPosition, bool hitStep,
                std::string& filterText) {
  // Scrolling is refused with a beep while an input window is in add, edit or delete mode. An
  // unusable slot returns false without a beep.
  if (state.main.inputMode != InputMode::None) {
    ui.beep();
    return false;
  }
  if (!activeUsable(state)) return false;
  bool moved = false;
  if (state.main.lexiconMode()) {
    LexiconSlot& slot = activeLexicon(state);
    LexiconList& list = state.lexList;
    // Only line steps made with hitStep pass the filter edit's text as a pattern, so they step
    // between matching records. Page and thumb moves ignore the pattern.
    const std::string_view pattern = hitStep ? std::string_view(filterText) : std::string_view();
    switch (action) {
      case ScrollAction::LineUp:
        moved = lexiconLineUp(slot, list, pattern, state.main.search);
        break;
      case ScrollAction::LineDown:
        moved = lexiconLineDown(slot, list, pattern, state.main.search);
        break;
      case ScrollAction::PageUp:
        moved = lexiconPageUp(slot, list);
        break;
      case ScrollAction::PageDown:
        moved = lexiconPageDown(slot, list);
        break;
      case ScrollAction::Thumb:
        moved = lexiconGoToNumber(slot, list, thumbPosition);
        break;
    }
  } else {
    WordList& list = state.list;
    const DictionarySlot& slot = activeDictionary(state);
    // The type filter is re-read on each scroll, just as in lookupDictionary.
    list.typeFilter = readTypeFilter(filterText);
    switch (action) {
      case ScrollAction::LineUp:
        moved = lineUp(list, slot) != 0;
        break;
      case ScrollAction::LineDown:
        moved = lineDown(list, slot) != 0;
        break;
      case ScrollAction::PageUp:
        moved = pageUp(list, slot) != 0;
        break;
      case ScrollAction::PageDown:
        moved = pageDown(list, slot) != 0;
        break;
      case ScrollAction::Thumb:
        moved = showFrom(list, slot, thumbPosition) != 0;
        break;
    }
  }
  // Any move that did not happen beeps, including one at either end of the list.
  if (!moved) ui.beep();
  return moved;
}

// Both modes' ranges are returned as the same ListScroll, so the window drives a single scroll
// bar.
ListScroll listScrollRange(const AppState& state) {
  if (state.main.lexiconMode()) {
    const LexiconScroll r = lexiconScrollRange(activeLexicon(state), state.lexList);
    return {r.minimum, r.maximum, r.position};
  }
  const ScrollRange r = scrollRange(state.list, activeDictionary(state));
  return {r.minimum, r.maximum, r.position};
}

// ---- texts ---------------------------------------------------------------------------------

StatusTexts statusTexts(const AppState& state) {
  StatusTexts t;
  const int slot = state.main.activeSlot;
  if (state.main.lexiconMode()) {
    const LexiconSlot& lex = activeLexicon(state);
    // Deleted records are not counted, and an unusable lexicon shows 0. Lexicons are numbered
    // after the three pairs, so lexicon 0 shows as "[4]".
    const long long words = lex.usable() ? lex.recordCount - lex.deletedCount : 0;
    t.words = fillMessage(stringText(Msg::WordCountFromHebrew), {words});
    t.title = "[" + std::to_string(slot + 4) + "] " + lexiconTitle(lex);
  } else {
    const int direction = state.main.activeDirection;
    const DictionarySlot& dict = activeDictionary(state);
    t.words = statusWordCount(dict, direction);
    t.title = statusTitle(dict, direction, slot);
  }
  return t;
}

// Each pair's entry shows both of its titles, but only the into-Hebrew slot's usability enables
// it. An empty entry separates the pairs from the lexicons, which are numbered from 4.
std::vector<MenuEntry> activeMenuEntries(const AppState& state) {
  std::vector<MenuEntry> entries;
  for (int pair = 0; pair < kDictionaryPairs; ++pair) {
    const DictionarySlot& into = state.dict.at(kIntoHebrew, pair);
    const DictionarySlot& from = state.dict.at(kFromHebrew, pair);
    MenuEntry e;
    e.id = nthCommand(Command::SelectPair, pair);
    e.text = numberedEntry(pair + 1) + dictionaryTitle(into, kIntoHebrew) + "      " +
             dictionaryTitle(from, kFromHebrew);
    e.enabled = into.usable();
    e.checked = !state.main.lexiconMode() && state.main.activeSlot == pair;
    entries.push_back(e);
  }
  entries.push_back(MenuEntry{});
  for (int n = 0; n < kLexiconSlots; ++n) {
    const LexiconSlot& lex = state.lex[size_t(n)];
    MenuEntry e;
    e.id = nthCommand(Command::SelectLexicon, n);
    e.text = numberedEntry(n + 4) + lexiconTitle(lex);
    e.enabled = lex.usable();
    e.checked = state.main.lexiconMode() && state.main.activeSlot == n;
    entries.push_back(e);
  }
  return entries;
}

bool lexiconSearchMenuEnabled(const AppState& state) {
  return state.main.lexiconMode() && activeLexicon(state).usable();
}

// Entries are {command, text, enabled, checked}. Header items appear only while the lexicon search
// menu is enabled. System-data items are skipped, and the loop stops at both itemCount and
// kMaxItems. Item i checks against field i + 1, the same mapping searchFieldForCommand uses.
std::vector<MenuEntry> lexiconSearchMenuEntries(const AppState& state) {
  const LexiconSearchOptions& o = state.main.search;
  std::vector<MenuEntry> entries;
  entries.push_back({Command::HebrewPattern, commandText(Command::HebrewPattern), true,
                     o.hebrewPattern});
  entries.push_back(MenuEntry{});
  entries.push_back({Command::SearchAllFields, commandText(Command::SearchAllFields), true,
                     o.field == kSearchAllFields});
  entries.push_back({Command::SearchComment, commandText(Command::SearchComment), true,
                     o.field == kSearchComment});
  if (lexiconSearchMenuEnabled(state)) {
    const LexiconSlot& lex = activeLexicon(state);
    for (int i = 0; i < lex.itemCount && i < lex::kMaxItems; ++i) {
      const LexiconHeaderItem& item = lex.items[size_t(i)];
      if (isSystemData(item.attribute)) continue;
      entries.push_back({nthCommand(Command::SearchItem, i),
                         std::string(stringText(Msg::SearchInItem)) + latinToUtf8(item.label, lex.codePage),
                         true, o.field == i + 1});
    }
  }
  entries.push_back(MenuEntry{});
  entries.push_back({Command::IgnoreVowels, commandText(Command::IgnoreVowels), true,
                     o.ignoreVowels});
  entries.push_back({Command::WholeWords, commandText(Command::WholeWords), true, o.wholeWords});
  return entries;
}

// One builder serves both book menus. `first` picks whether the visible flag (ToggleBook) or the
// synchronised flag is shown as checked, and closed books are never checked.
std::vector<MenuEntry> bookMenuEntries(const AppState& state, Command first) {
  std::vector<MenuEntry> entries;
  for (int n = 0; n < kBookSlots; ++n) {
    const BookSlot& book = state.books[size_t(n)];
    MenuEntry e;
    e.id = nthCommand(first, n);
    e.text = numberedEntry(n + 1) + bookTitle(state, book);
    e.enabled = bookOpen(book);
    e.checked = bookOpen(book) && (first == Command::ToggleBook ? book.visible : book.synchronised);
    entries.push_back(e);
  }
  return entries;
}

std::string toolTipText(const AppState& state, Command c) {
  switch (c) {
    case Command::SwitchDirection: return std::string(stringText(Msg::OppositeDictionaryTip));
    case Command::ToolEdit: return std::string(stringText(Msg::EditWordTip));
    case Command::ToolAdd: return std::string(stringText(Msg::AddWordTip));
    case Command::ToolDelete: return std::string(stringText(Msg::DeleteWordTip));
    default: break;
  }
  // A pair's tooltip names only the dictionary of the current direction. A command that is not
  // handled gets an empty text.
  if (const int pair = commandIndex(c, Command::SelectPair, kDictionaryPairs); pair >= 0) {
    const int direction = state.main.activeDirection;
    return dictionaryTitle(state.dict.at(direction, pair), direction);
  }
  if (const int n = commandIndex(c, Command::SelectLexicon, kLexiconSlots); n >= 0)
    return lexiconTitle(state.lex[size_t(n)]);
  if (const int n = commandIndex(c, Command::ToggleBook, kBookSlots); n >= 0)
    return bookTitle(state, state.books[size_t(n)]);
  return {};
}

// Returns 0 when nothing behind the selector is usable. A pair gives 2 only when it is active in
// dictionary mode and usable in the current direction, else 1. A lexicon gives 4 when active, else
// 3. An open book gives 5 when hidden, else 7 for the active book and 6 for the others.
int selectorImage(const AppState& state, Command c) {
  const MainWindowState& m = state.main;
  if (c == Command::SwitchDirection) return 8;
  if (const int pair = commandIndex(c, Command::SelectPair, kDictionaryPairs); pair >= 0) {
    if (!state.dict.at(0, pair).usable() && !state.dict.at(1, pair).usable()) return 0;
    if (!m.lexiconMode() && m.activeSlot == pair && state.dict.at(m.activeDirection, pair).usable())
      return 2;
    return 1;
  }
  if (const int n = commandIndex(c, Command::SelectLexicon, kLexiconSlots); n >= 0) {
    if (!state.lex[size_t(n)].usable()) return 0;
    return m.lexiconMode() && m.activeSlot == n ? 4 : 3;
  }
  if (const int n = commandIndex(c, Command::ToggleBook, kBookSlots); n >= 0) {
    const BookSlot& book = state.books[size_t(n)];
    if (!bookOpen(book)) return 0;
    if (!book.visible) return 5;
    return m.activeBook == n ? 7 : 6;
  }
  return 0;
}

bool selectorPressed(const AppState& state, Command c) {
  const MainWindowState& m = state.main;
  if (const int pair = commandIndex(c, Command::SelectPair, kDictionaryPairs); pair >= 0)
    return !m.lexiconMode() && m.activeSlot == pair;
  if (const int n = commandIndex(c, Command::SelectLexicon, kLexiconSlots); n >= 0)
    return m.lexiconMode() && m.activeSlot == n;
  // A book's button is pressed whenever the book is open and visible, whichever book is active.
  if (const int n = commandIndex(c, Command::ToggleBook, kBookSlots); n >= 0) {
    const BookSlot& book = state.books[size_t(n)];
    return bookOpen(book) && book.visible;
  }
  return false;
}

// The inverse of the menu's mapping: SearchItem + i gives field i + 1. SearchComment gives
// kSearchComment, and anything else gives all fields.
int searchFieldForCommand(Command c) {
  if (c == Command::SearchComment) return kSearchComment;
  if (const int i = commandIndex(c, Command::SearchItem, lex::kMaxItems); i >= 0) return i + 1;
  return kSearchAllFields;
}

}  // namespace selin
