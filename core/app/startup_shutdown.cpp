/*
 * Moves values between the settings and the slots at the start and end of a run.
 * initializeApplication resets everything, loads the settings, copies them into the slots, then
 * reopens dictionaries, lexicons and books in that order. shutdownApplication copies the slots
 * back, saves only when the settings were read in this run, and closes every file.
 */
#include "app/startup_shutdown.h"

#include "app/app_state.h"
#include "app/selection.h"

namespace selin {
namespace {

// Settings keep the dictionaries in key order (Dict0C, Dict0H, Dict1C, ...): pair n into
// Hebrew at 2n, from Hebrew at 2n + 1.
int settingsDictIndex(int direction, int pair) { return 2 * pair + direction; }

}  // namespace

// Each dictionary slot keeps its direction across the reset, because a default DictionarySlot
// would lose it. Files are closed before their slots are overwritten.
void resetApplication(AppState& state) {
  state.settings = AppSettings{};
  state.settingsLoaded = false;
  for (DictionarySlot& slot : state.dict.slot) {
    slot.file.close();
    const int direction = slot.direction;
    slot = DictionarySlot{};
    slot.direction = direction;
  }
  for (LexiconSlot& slot : state.lex) {
    closeLexiconSlot(slot);
    slot = LexiconSlot{};
  }
  closeBookStreams(state.books);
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
      // Only an open flag of exactly 1 counts, so a damaged value such as 2 becomes 0.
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
  // The kind is 1 only for a stored 1, and the direction is 0 only for a stored 0. The slot is
  // clamped, so -4 becomes 0. An active kind of 1 always goes with direction 1.
  m.activeKind = s.Opt_last_session[0] == 1 ? 1 : 0;
  m.activeDirection = s.Opt_last_session[1] == 0 ? 0 : 1;
  m.activeSlot = std::clamp(s.Opt_last_session[2], 0, kDictionaryPairs - 1);
  if (m.activeKind == 1) m.activeDirection = 1;
}

// Copies the values as the slots hold them, without the checks of slotsFromSettings; only the book
// flags are turned into 0 or 1.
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

void openLexiconsAtStartup(AppState& state, Ui& ui) {
  for (LexiconSlot& slot : state.lex) {
    // Only slots flagged exactly 1 and holding a name are tried. A WrongType result stops the
    // loop; any other result moves on to the next slot.
    if (slot.open != 1 || slot.fileName.empty()) continue;
    // A file that is not a lexicon at all stops the opening of the later lexicons.
    if (openLexiconSlot(slot, ui, state.settings.FontC_name, state.dataMode()) ==
        LexiconFileCheck::WrongType)
      break;
  }
}

void openBooksAtStartup(AppState& state, Ui& ui) {
  for (int i = 0; i < kBookSlots; ++i) {
    BookSlot& slot = state.books[size_t(i)];
    if (!slot.enabled || slot.fileName.empty()) continue;
    const BookSlot* earlier = nullptr;
    // Names are compared exactly. If Book0 and Book3 name the same file, Book3 shares Book0's open
    // file.
    for (int j = 0; j < i && !earlier; ++j) {
      const BookSlot& other = state.books[size_t(j)];
      if (other.enabled && other.fileName == slot.fileName) earlier = &other;
    }
    if (earlier) {
      // The same file is opened once: share it, or (when it could not be opened) leave this
      // slot without a file too instead of reporting the same failure twice.
      if (earlier->hasFile()) shareBookFile(slot, *earlier);
      continue;
    }
    openBookFile(slot, ui, OpenContext::Startup);
  }
}

void initializeApplication(AppState& state, Ui& ui) {
  // The run context is kept across the reset because the settings paths and the data mode come
  // from it.
  const RunContext run = state.run;
  resetApplication(state);
  state.run = run;
  const LoadResult loaded = loadSettings(state.run.paths, state.settings, ui);
  // Settings that could be neither read nor created are not saved at shutdown, so held defaults
  // are never written over the file.
  state.settingsLoaded = loaded != LoadResult::DefaultsKept;
  state.fonts = makeFontWorkingCopy(state.settings);
  slotsFromSettings(state);
  openDictionariesAtStartup(state.dict, state.dataMode(), ui, state.settings.FontC_name);
  openLexiconsAtStartup(state, ui);
  openBooksAtStartup(state, ui);
  state.lexFrameCharset = -1;
  rebuildLexiconFrame(state);
}

bool shutdownApplication(AppState& state, const WindowFacts& windows) {
  // The slots are copied back before saving, and files are closed whether or not the save
  // succeeded.
  settingsFromSlots(state);
  bool saved = false;
  if (state.settingsLoaded)
    saved = saveSettings(state.run.paths, state.settings, windows) == SaveResult::Saved;
  for (DictionarySlot& slot : state.dict.slot) slot.file.close();
  for (LexiconSlot& slot : state.lex) closeLexiconSlot(slot);
  closeBookStreams(state.books);
  return saved;
}

std::vector<std::string> openFileNames(const AppState& state) {
  std::vector<std::string> names;
  // Dictionaries and lexicons count when their file is open, books when they hold a file. Slots
  // sharing one book file each add its name, so a name can appear more than once.
  for (const DictionarySlot& s : state.dict.slot)
    if (s.file.isOpen()) names.push_back(s.fileName);
  for (const LexiconSlot& s : state.lex)
    if (s.file.isOpen()) names.push_back(s.fileName);
  for (const BookSlot& s : state.books)
    if (s.hasFile()) names.push_back(s.fileName);
  return names;
}

}  // namespace selin
