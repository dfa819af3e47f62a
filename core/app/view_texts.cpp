/*
 * Builds the UTF-8 texts, check marks and image indices the main window shows, each computed
 * afresh from AppState. Slot titles go through latinToUtf8 with the slot's code page and fall back
 * to a "not open" message when the slot is not usable. Menu commands for pairs, lexicons, books
 * and search items are made by nthCommand from a base command and an index. commandIndex maps a
 * command back to that index, so the tooltip, selector and search-field functions decode the same
 * ranges the menu builders produce.
 */
#include "app/view_texts.h"

#include "app/app_state.h"
#include "app/selection.h"
#include "app/window_rules.h"
#include "resources/strings.h"
#include "text/codepage.h"

namespace selin {
namespace {

// The command's numeric value doubles as the string id, so its text is the string resource with
// the same number.
std::string commandText(Command c) { return std::string(stringText(int(c))); }

std::string numberedEntry(int n) {
  // Callers pass the number shown: pair + 1, lexicon n + 4, book n + 1.
  return fillMessage(namedText("menu.numbered_entry"), {static_cast<long long>(n)});
}

std::string dictionaryTitle(const DictionarySlot& slot, int direction) {
  // An unusable slot shows the not-open message for its direction instead of a title.
  if (slot.usable()) return latinToUtf8(slot.title, slot.displayCodePage);
  return std::string(stringText(direction == kIntoHebrew ? Msg::NoDictionaryIntoHebrew
                                                         : Msg::NoDictionaryFromHebrew));
}

std::string lexiconTitle(const LexiconSlot& slot) {
  if (slot.usable()) return latinToUtf8(slot.title, slot.codePage);
  return std::string(stringText(Msg::NoLexicon));
}

std::string bookTitle(const AppState& state, const BookSlot& slot) {
  if (!bookOpen(slot)) return std::string(stringText(Msg::NoBook));
  // Hebrew books use the FontC charset from the settings because loadBookFile reads no charset for
  // them and leaves it 0.
  return latinToUtf8(slot.title, slot.hebrew ? state.settings.FontC_charset : slot.charset);
}

}  // namespace

StatusTexts statusTexts(const AppState& state) {
  StatusTexts t;
  const int slot = state.main.activeSlot;
  if (state.main.lexiconMode()) {
    const LexiconSlot& lex = activeLexicon(state);
    // Records minus deleted ones: 1200 records with 200 deleted show 1000; a closed lexicon shows
    // 0.
    const long long words = lex.usable() ? lex.recordCount - lex.deletedCount : 0;
    t.words = fillMessage(stringText(Msg::WordCountFromHebrew), {words});
    // slot + 4 matches the lexicon's number in the menu, so slot 0 shows "[4] " before its title.
    t.title = "[" + std::to_string(slot + 4) + "] " + lexiconTitle(lex);
  } else {
    const int direction = state.main.activeDirection;
    const DictionarySlot& dict = activeDictionary(state);
    t.words = statusWordCount(dict, direction);
    t.title = statusTitle(dict, direction, slot);
  }
  return t;
}

// activeSlot indexes lexicons in lexicon mode, so a pair is checked only outside it; otherwise
// pair 0 and lexicon 0 would both be checked.
std::vector<MenuEntry> activeMenuEntries(const AppState& state) {
  std::vector<MenuEntry> entries;
  for (int pair = 0; pair < kDictionaryPairs; ++pair) {
    const DictionarySlot& into = state.dict.at(kIntoHebrew, pair);
    const DictionarySlot& from = state.dict.at(kFromHebrew, pair);
    MenuEntry e;
    e.id = nthCommand(Command::SelectPair, pair);
    e.text = numberedEntry(pair + 1) + dictionaryTitle(into, kIntoHebrew) + "      " +
             dictionaryTitle(from, kFromHebrew);
    // Only the into-Hebrew dictionary decides; a pair with just its from-Hebrew dictionary open
    // stays disabled.
    e.enabled = into.usable();
    e.checked = !state.main.lexiconMode() && state.main.activeSlot == pair;
    entries.push_back(e);
  }
  // A default entry has command 0, which separator() reports as a separator.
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

std::vector<MenuEntry> lexiconSearchMenuEntries(const AppState& state) {
  const LexiconSearchOptions& o = state.main.search;
  std::vector<MenuEntry> entries;
  entries.push_back(
      {Command::HebrewPattern, commandText(Command::HebrewPattern), true, o.hebrewPattern});
  entries.push_back(MenuEntry{});
  entries.push_back({Command::SearchAllFields, commandText(Command::SearchAllFields), true,
                     o.field == kSearchAllFields});
  entries.push_back({Command::SearchComment, commandText(Command::SearchComment), true,
                     o.field == kSearchComment});
  if (lexiconSearchMenuEnabled(state)) {
    const LexiconSlot& lex = activeLexicon(state);
    // Also bounded by lex::kMaxItems, the range searchFieldForCommand decodes for SearchItem.
    for (int i = 0; i < lex.itemCount && i < lex::kMaxItems; ++i) {
      const LexiconHeaderItem& item = lex.items[size_t(i)];
      // Skipped items keep their index, so entries keep the item's position: with item 1 skipped,
      // item 2 is still SearchItem + 2 and field 3.
      if (isSystemData(item.attribute)) continue;
      entries.push_back(
          {nthCommand(Command::SearchItem, i),
           std::string(stringText(Msg::SearchInItem)) + latinToUtf8(item.label, lex.codePage), true,
           o.field == i + 1});
    }
  }
  entries.push_back(MenuEntry{});
  entries.push_back(
      {Command::IgnoreVowels, commandText(Command::IgnoreVowels), true, o.ignoreVowels});
  entries.push_back({Command::WholeWords, commandText(Command::WholeWords), true, o.wholeWords});
  return entries;
}

// `first` picks both the command range and the checked flag: visible for ToggleBook, synchronised
// for any other; a closed book is disabled and never checked.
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
  if (const int pair = commandIndex(c, Command::SelectPair, kDictionaryPairs); pair >= 0) {
    const int direction = state.main.activeDirection;
    // The tooltip names only the dictionary of the current direction, so it changes when the
    // direction is switched.
    return dictionaryTitle(state.dict.at(direction, pair), direction);
  }
  if (const int n = commandIndex(c, Command::SelectLexicon, kLexiconSlots); n >= 0)
    return lexiconTitle(state.lex[size_t(n)]);
  if (const int n = commandIndex(c, Command::ToggleBook, kBookSlots); n >= 0)
    return bookTitle(state, state.books[size_t(n)]);
  return {};
}

// Pairs check both directions for "open" but only the current direction for "active": an active
// pair whose only open dictionary is from Hebrew, while the direction is into Hebrew, shows 1, not
// 2.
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

// Pressed follows selection alone: an active pair is pressed even when its dictionary in the
// current direction is not usable, and a book exactly when shown.
bool selectorPressed(const AppState& state, Command c) {
  const MainWindowState& m = state.main;
  if (const int pair = commandIndex(c, Command::SelectPair, kDictionaryPairs); pair >= 0)
    return !m.lexiconMode() && m.activeSlot == pair;
  if (const int n = commandIndex(c, Command::SelectLexicon, kLexiconSlots); n >= 0)
    return m.lexiconMode() && m.activeSlot == n;
  if (const int n = commandIndex(c, Command::ToggleBook, kBookSlots); n >= 0) {
    const BookSlot& book = state.books[size_t(n)];
    return bookOpen(book) && book.visible;
  }
  return false;
}

int searchFieldForCommand(Command c) {
  if (c == Command::SearchComment) return kSearchComment;
  // The inverse of the search menu's numbering: SearchItem + 2 gives field 3; any other command,
  // SearchAllFields included, falls back to all fields.
  if (const int i = commandIndex(c, Command::SearchItem, lex::kMaxItems); i >= 0) return i + 1;
  return kSearchAllFields;
}

}  // namespace selin
