/*
 * Adapts the core's open-dialog fields to the generic FileSlots interface. The constructor takes
 * the fields from beginOpenDialog and keeps each slot's code page, and field() converts titles
 * through those pages. browse replaces one slot and resets its page, and confirm or cancel end the
 * core dialog.
 */
#include "gui/dictionary/dictionary_file_slots.h"

#include "gui/qt_text.h"
#include "resources/strings.h"

namespace selin::gui {

DictionaryFileSlots::DictionaryFileSlots(AppState& state)
    : state_(state), fields_(beginOpenDialog(state.dict)) {
  // Per-slot copies let the titles of files that were already open display in their own code
  // pages.
  for (int i = 0; i < kDictionarySlots; ++i) codePages_[size_t(i)] = state_.dict.slot[i].codePage;
}

QString DictionaryFileSlots::windowTitle() const { return uiText(2600); }

// "Slovník do hebrejštiny", "Slovník z hebrejštiny": three numbered pairs each.
std::vector<FileSlots::Group> DictionaryFileSlots::groups() const {
  // Slots 0-2 form the first group and slots 3-5 the second.
  return {{uiText(2084), {0, 1, 2}, true}, {uiText(2085), {3, 4, 5}, true}};
}

FileSlots::RowTexts DictionaryFileSlots::rowTexts(int slot) const {
  // Text ids are offset by the slot, so slot 4 gets 2605 and 2635.
  return {2601 + slot, 2631 + slot};
}

FileSlots::Field DictionaryFileSlots::field(int slot) const {
  const OpenDialogField& f = fields_[size_t(slot)];
  return {f.checked, f.name, fromLatin(f.title, codePages_[size_t(slot)])};
}

void DictionaryFileSlots::setField(int slot, bool checked, const std::string& name) {
  fields_[size_t(slot)].checked = checked;
  fields_[size_t(slot)].name = name;
}

bool DictionaryFileSlots::browse(int slot, Ui& ui) {
  FileChoice choice = dictionaryFileChoice(slot);
  choice.title = std::string(stringText(2600));
  const std::optional<std::string> path = ui.chooseFile(choice);
  // A cancelled chooser or a file the core refuses leaves the slot and its code page as they were.
  if (!path || !browseDictionaryFile(fields_, slot, *path, ui)) return false;
  // A title read from a file is shown in the default Central European code page.
  codePages_[size_t(slot)] = kDefaultCodePage;
  return true;
}

bool DictionaryFileSlots::confirm(Ui& ui) {
  return confirmOpenDialog(state_.dict, fields_, state_.dataMode(), ui, state_.settings.FontC_name);
}

// Leaving without OK goes through the core's cancel with the current data mode.
void DictionaryFileSlots::cancel() { cancelOpenDialog(state_.dict, state_.dataMode()); }

}  // namespace selin::gui
