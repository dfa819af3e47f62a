/*
 * Adapts the core's open-books rows to the generic file-slots dialog. The constructor takes a
 * working copy of the rows from beginOpenBooksDialog. field and setField read and edit only that
 * copy. confirm hands the copy to confirmOpenBooksDialog and keeps the list of slots it returns.
 */
#include "gui/book/book_file_slots.h"

#include "gui/qt_text.h"

namespace selin::gui {

BookFileSlots::BookFileSlots(AppState& state)
    : state_(state), fields_(beginOpenBooksDialog(state.books)) {}

QString BookFileSlots::windowTitle() const { return uiText(4400); }

// "Kniha 1" to "Kniha 6", two side by side.
std::vector<FileSlots::Group> BookFileSlots::groups() const {
  std::vector<Group> groups;
  for (int k = 0; k < kBookSlots; ++k) groups.push_back({uiText(4401 + k), {k}});
  return groups;
}

int BookFileSlots::maxNameLength() const { return int(kMaxNameLength); }

FileSlots::Field BookFileSlots::field(int slot) const {
  const OpenBooksRow& f = fields_[size_t(slot)];
  // The title is held as bytes and is decoded with the FontC charset from the settings, whatever
  // the slot's own charset is.
  return {f.open, f.fileName, fromLatin(f.title, state_.settings.FontC_charset)};
}

void BookFileSlots::setField(int slot, bool checked, const std::string& name) {
  fields_[size_t(slot)].open = checked;
  fields_[size_t(slot)].fileName = name;
}

// browseBookFile works on the same working copy, so a file picked here shows up in the next field
// call.
bool BookFileSlots::browse(int slot, Ui& ui) { return browseBookFile(fields_, slot, ui); }

bool BookFileSlots::confirm(Ui& ui) {
  shown_ = confirmOpenBooksDialog(state_.books, fields_, ui);
  // shown_ keeps the slots that confirmOpenBooksDialog reported, and true is returned in every
  // case.
  return true;
}

void BookFileSlots::cancel() { cancelOpenBooksDialog(state_.books); }

}  // namespace selin::gui
