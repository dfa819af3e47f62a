/*
 * The active selection lives in state.main as activeDirection, activeSlot and activeKind. The
 * accessors turn it into a DictionarySlot (dict.at(direction, slot)) or a LexiconSlot (lex[slot]),
 * and every other function here goes through them. Selecting a pair or a lexicon rewrites those
 * fields, empties both lists and the current record, then runs a fresh lookup. Lexicon paths keep
 * state.lexFrame matched to the lexicon's code page through lexFrameCharset and end by rendering
 * row 0's record into the caller's RtfOutput. Scrolling sends each ScrollAction to the dictionary
 * or lexicon list routines and beeps when nothing moved.
 */
#include "app/selection.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/window_rules.h"
#include "dictionary/lookup.h"
#include "lexicon/render.h"

namespace selin {
namespace {

// The first column of row 0 of the list the window showed last.
std::string rowZeroKey(const AppState& state) {
  // Must be called before clearBothLists, since clearing empties the rows this reads.
  return state.main.lexiconMode() ? state.lexList.rows[0].key : state.list.rows[0].key;
}

// Resetting state.current as well keeps a record of the previously active file from staying shown.
void clearBothLists(AppState& state) {
  clearRows(state.list);
  state.lexList.clear();
  state.current = LexiconRecord{};
}

}  // namespace

DictionarySlot& activeDictionary(AppState& state) {
  return state.dict.at(state.main.activeDirection, state.main.activeSlot);
}
const DictionarySlot& activeDictionary(const AppState& state) {
  return state.dict.at(state.main.activeDirection, state.main.activeSlot);
}
// In lexicon mode activeSlot holds the lexicon number stored by selectLexicon; in dictionary mode
// it holds the pair number.
LexiconSlot& activeLexicon(AppState& state) { return state.lex[size_t(state.main.activeSlot)]; }
const LexiconSlot& activeLexicon(const AppState& state) {
  return state.lex[size_t(state.main.activeSlot)];
}

bool activeUsable(const AppState& state) {
  return state.main.lexiconMode() ? activeLexicon(state).usable()
                                  : activeDictionary(state).usable();
}

// After the run-mode and usability checks, a lexicon is judged by its readOnly flag and a
// dictionary by the mode it was opened in.
bool editingPossible(const AppState& state) {
  if (!state.run.editingAllowed() || !activeUsable(state)) return false;
  return state.main.lexiconMode() ? !activeLexicon(state).readOnly
                                  : activeDictionary(state).mode == OpenMode::ReadWrite;
}

// An unusable file falls back to the settings' FontC_charset, the same fallback
// rebuildLexiconFrame uses.
int activeCodePage(const AppState& state) {
  if (state.main.lexiconMode()) {
    const LexiconSlot& slot = activeLexicon(state);
    return slot.usable() ? slot.codePage : state.settings.FontC_charset;
  }
  const DictionarySlot& slot = activeDictionary(state);
  return slot.usable() ? slot.displayCodePage : state.settings.FontC_charset;
}

void rebuildLexiconFrame(AppState& state) {
  // The font working copy is refreshed first because the frame's Latin and Hebrew sizes are taken
  // from it.
  state.fonts = makeFontWorkingCopy(state.settings);
  const LexiconSlot& slot = activeLexicon(state);
  RtfFrameInputs inputs;
  inputs.charset = slot.usable() ? slot.codePage : state.settings.FontC_charset;
  inputs.latinFace = state.settings.FontC_name;
  inputs.latinSize = state.fonts.latinHeight;
  inputs.hebrewSize = state.fonts.hebrewHeight;
  LexiconColors colors = {state.settings.Opt_lxcolors[0], state.settings.Opt_lxcolors[1],
                          state.settings.Opt_lxcolors[2]};
  state.lexFrame = buildRtfFrames(inputs, colors);
  // Recording the charset lets selectLexicon and lookupLexicon skip the rebuild while the code
  // page stays the same.
  state.lexFrameCharset = inputs.charset;
}

SelectionEffects selectPair(AppState& state, Ui& ui, int pair, std::string_view searchText) {
  SelectionEffects fx;
  // An out-of-range pair is refused silently (done stays false); only an unusable dictionary
  // beeps.
  if (pair < 0 || pair >= kDictionaryPairs) return fx;
  DictionarySlot& slot = state.dict.at(state.main.activeDirection, pair);
  if (!slot.usable()) {
    ui.beep();
    return fx;
  }
  // The effect and the word are taken while the previous selection is still active: the lines
  // after change activeSlot and activeKind and clear the rows that row 0's key comes from.
  fx.clearFilterEdit = state.main.lexiconMode();
  const std::string word = searchText.empty() ? rowZeroKey(state) : std::string(searchText);
  state.main.activeSlot = pair;
  state.main.activeKind = 0;
  clearBothLists(state);
  // Leaving a lexicon also drops the type filter, matching the filter edit that the window clears.
  if (fx.clearFilterEdit) state.list.typeFilter = 0;
  const std::string key = keyForPairSwitch(slot, word, state.list);
  lookupWord(state.list, slot, key, ui);
  fx.done = true;
  return fx;
}

std::string clampToLastHeadword(LexiconSlot& slot, std::string_view word) {
  LexiconRecord last;
  last.offset = slot.file.size();
  // Reading backward from offset = file size yields the last record. If the word sorts after that
  // headword, the last headword is returned; otherwise the word itself.
  if (!readLexiconRecord(slot, last, ReadDirection::Backward, false)) return {};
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
  // When the previous direction was 0 the search edit is cleared and the word stays empty, so the
  // lookup starts from an empty word.
  fx.clearSearchEdit = state.main.activeDirection == 0;
  fx.clearFilterEdit = !state.main.lexiconMode();
  std::string word;
  if (!fx.clearSearchEdit) word = searchText.empty() ? rowZeroKey(state) : std::string(searchText);
  state.main.activeSlot = n;
  state.main.activeKind = 1;
  // A lexicon always runs in direction 1, whatever was active before.
  state.main.activeDirection = 1;
  clearBothLists(state);
  word = clampToLastHeadword(slot, word);
  state.main.search.field = kSearchAllFields;
  // The frame is rebuilt only when its charset differs from this lexicon's code page.
  if (state.lexFrameCharset != slot.codePage) rebuildLexiconFrame(state);
  lexiconLookup(slot, state.lexList, ui, word, {}, state.main.search);
  renderCurrentRecord(state, rendered);
  fx.done = true;
  return fx;
}

bool switchDirection(AppState& state, Ui& ui) {
  if (state.main.lexiconMode()) {
    ui.beep();
    return false;
  }
  state.main.activeDirection = 1 - state.main.activeDirection;
  const std::string key = keyForOppositeDirection(state.list);
  clearRows(state.list);
  lookupWord(state.list, activeDictionary(state), key, ui);
  return true;
}

// ---- lookups and scrolling --------------------------------------------------------------------

bool lookupDictionary(AppState& state, Ui& ui, std::string& filterText,
                      std::string_view searchText) {
  state.list.typeFilter = readTypeFilter(filterText);
  return lookupWord(state.list, activeDictionary(state), searchText, ui) != 0;
}

bool lookupLexicon(AppState& state, Ui& ui, std::string_view searchText, std::string_view pattern,
                   RtfOutput& rendered) {
  // Only the first kMaxLexiconPattern bytes of the pattern are used.
  pattern = pattern.substr(0, kMaxLexiconPattern);
  LexiconSlot& slot = activeLexicon(state);
  bool ok;
  // An unusable slot keeps the old frame; renderCurrentRecord then returns false for it anyway.
  if (state.lexFrameCharset != slot.codePage && slot.usable()) rebuildLexiconFrame(state);
  if (pattern.empty()) {
    ok = lexiconLookup(slot, state.lexList, ui, searchText, pattern, state.main.search);
  } else {
    // A full-text search reads every record from the search word on.
    WaitCursor wait(ui);
    ok = lexiconLookup(slot, state.lexList, ui, searchText, pattern, state.main.search);
  }
  renderCurrentRecord(state, rendered);
  return ok;
}

bool renderCurrentRecord(AppState& state, RtfOutput& rendered) {
  rendered.clear();
  LexiconSlot& slot = activeLexicon(state);
  // A row 0 with number 0 counts as no record, just like an empty list.
  if (!slot.usable() || state.lexList.filled == 0 || state.lexList.rows[0].number == 0) {
    state.current = LexiconRecord{};
    return false;
  }
  return showCurrentLexiconRecord(slot, state.lexList, state.lexFrame,
                                  state.settings.Opt_script == 1, rendered, state.current);
}

bool scrollList(AppState& state, Ui& ui, ScrollAction action, int thumbPosition, bool hitStep,
                std::string& filterText) {
  // Scrolling is refused with a beep while an input mode is active.
  if (state.main.inputMode != InputMode::None) {
    ui.beep();
    return false;
  }
  if (!activeUsable(state)) return false;
  bool moved = false;
  if (state.main.lexiconMode()) {
    LexiconSlot& slot = activeLexicon(state);
    LexiconList& list = state.lexList;
    // The pattern only affects the line steps; page steps and the thumb ignore it.
    const std::string_view pattern = hitStep ? std::string_view(filterText) : std::string_view();
    switch (action) {
      case ScrollAction::LineUp:
        moved = lexiconLineUp(slot, list, pattern, state.main.search);
        break;
      case ScrollAction::LineDown:
        moved = lexiconLineDown(slot, list, pattern, state.main.search);
        break;
      case ScrollAction::PageUp: moved = lexiconPageUp(slot, list); break;
      case ScrollAction::PageDown: moved = lexiconPageDown(slot, list); break;
      case ScrollAction::Thumb: moved = lexiconGoToNumber(slot, list, thumbPosition); break;
    }
  } else {
    WordList& list = state.list;
    const DictionarySlot& slot = activeDictionary(state);
    // The type filter is read again on every scroll, so changes in the filter edit take effect
    // without a new lookup.
    list.typeFilter = readTypeFilter(filterText);
    switch (action) {
      case ScrollAction::LineUp: moved = lineUp(list, slot) != 0; break;
      case ScrollAction::LineDown: moved = lineDown(list, slot) != 0; break;
      case ScrollAction::PageUp: moved = pageUp(list, slot) != 0; break;
      case ScrollAction::PageDown: moved = pageDown(list, slot) != 0; break;
      case ScrollAction::Thumb: moved = showFrom(list, slot, thumbPosition) != 0; break;
    }
  }
  // Each step that moved nothing beeps, whichever mode it was in.
  if (!moved) ui.beep();
  return moved;
}

ListScroll listScrollRange(const AppState& state) {
  if (state.main.lexiconMode()) {
    const LexiconScroll r = lexiconScrollRange(activeLexicon(state), state.lexList);
    // Both modes' ranges are copied into the single ListScroll shape the scroll bar uses.
    return {r.minimum, r.maximum, r.position};
  }
  const ScrollRange r = scrollRange(state.list, activeDictionary(state));
  return {r.minimum, r.maximum, r.position};
}

}  // namespace selin
