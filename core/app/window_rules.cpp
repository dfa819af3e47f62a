/*
 * Decides book-slot and picked-word questions from AppState alone. A book is open when its slot is
 * enabled and has a file, and shown when it is also visible. main.activeBook is recomputed from
 * the shown books by deriveActiveBook and read back in range through activeBookSlot.
 */
#include "app/window_rules.h"

#include <algorithm>

namespace selin {

bool bookOpen(const BookSlot& slot) { return slot.enabled && slot.hasFile(); }

bool bookShown(const BookSlot& slot) { return bookOpen(slot) && slot.visible; }

bool anyBookShown(const AppState& state) {
  return std::any_of(state.books.begin(), state.books.end(), bookShown);
}

int activeBookSlot(const AppState& state) {
  // A stored -1 reads as 0, and a value past the last slot reads as kBookSlots - 1.
  return std::clamp(state.main.activeBook, 0, kBookSlots - 1);
}

void deriveActiveBook(AppState& state) {
  // Later slots overwrite earlier ones, so the highest shown slot wins.
  for (int n = 0; n < kBookSlots; ++n)
    if (bookShown(state.books[size_t(n)])) state.main.activeBook = n;
}

void resetBookWindowPosition(BookSlot& slot, int index) {
  slot.index = index;
  slot.position = {index, 1, 1, 1};
  slot.offset = slot.dataStart();
}

VersePosition chooseRangeEnd(const BookSlot& slot, const VersePosition& at, SelectorList changed,
                             int index, bool toLast) {
  // Positions are 1-based and list indices 0-based; int(changed) indexes parts, so Book, Chapter
  // and Verse must have the values 0, 1 and 2.
  int parts[3] = {at.book - 1, at.chapter - 1, at.verse - 1};
  parts[int(changed)] = index;
  VersePosition p = selectorPosition(slot.index, changed, parts[0], parts[1], parts[2]);
  if (toLast) {
    if (changed == SelectorList::Book)
      if (const BookEntry* e = slot.book(p.book)) p.chapter = e->chapters;
    // countVerses returns 0 when the chapter cannot be located, leaving the verse 0.
    if (changed != SelectorList::Verse) p.verse = countVerses(slot, p);
  }
  return p;
}

WordMenuItems wordMenuItems(const AppState& state, bool hebrew) {
  const MainWindowState& m = state.main;
  const bool dictionary = !m.lexiconMode();
  WordMenuItems items;
  if (hebrew)
    items.lookUp = !dictionary || m.activeDirection == kFromHebrew ||
                   state.dict.at(kFromHebrew, m.activeSlot).usable();
  else
    items.lookUp = dictionary && (m.activeDirection == kIntoHebrew ||
                                  state.dict.at(kIntoHebrew, m.activeSlot).usable());
  items.fullText = !dictionary;
  items.bookSearch = !state.bookSearch.dialogOpen;
  return items;
}

PickedDirection pickedWordDirection(const AppState& state, bool hebrew) {
  const MainWindowState& m = state.main;
  if (m.lexiconMode()) return hebrew ? PickedDirection::Keep : PickedDirection::Refuse;
  const int wanted = hebrew ? kFromHebrew : kIntoHebrew;
  if (m.activeDirection == wanted) return PickedDirection::Keep;
  return state.dict.at(wanted, m.activeSlot).usable() ? PickedDirection::Switch
                                                      : PickedDirection::Refuse;
}

}  // namespace selin
