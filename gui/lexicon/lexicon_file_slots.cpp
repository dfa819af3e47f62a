/*
 * Adapts the core's lexicon open dialog to the generic file-slots dialog. The slot fields are kept
 * here while the dialog is open and handed back on confirm or cancel. A per-slot code page decides
 * how each file's title is shown.
 */
#include "gui/lexicon/lexicon_file_slots.h"

#include "gui/qt_text.h"
#include "resources/strings.h"

namespace selin::gui {

LexiconFileSlots::LexiconFileSlots(AppState& state)
    : state_(state), fields_(beginOpenLexiconsDialog(state.lex)) {
  // The code page of each open lexicon is copied per slot, so titles of files already in use
  // decode in their own character set.
  for (int k = 0; k < kLexiconSlots; ++k) codePages_[size_t(k)] = state_.lex[size_t(k)].codePage;
}

QString LexiconFileSlots::windowTitle() const { return uiText(2650); }

std::vector<FileSlots::Group> LexiconFileSlots::groups() const {
  return {{named("dlg2650.group1"), {0}},
          {named("dlg2650.group2"), {1}},
          {named("dlg2650.group3"), {2}}};
}

FileSlots::Field LexiconFileSlots::field(int slot) const {
  const LexiconDialogField& f = fields_[size_t(slot)];
  return {f.checked, f.name, fromLatin(f.title, codePages_[size_t(slot)])};
}

void LexiconFileSlots::setField(int slot, bool checked, const std::string& name) {
  fields_[size_t(slot)].checked = checked;
  // Only the check state and name change; the title stays as the core last filled it.
  fields_[size_t(slot)].name = name;
}

bool LexiconFileSlots::browse(int slot, Ui& ui) {
  FileChoice choice;
  choice.title = std::string(stringText(2650));
  choice.filters = {{std::string(stringText(Msg::LexiconFilterName)),
                     std::string(stringText(Msg::LexiconFilterPattern))}};
  const std::optional<std::string> path = ui.chooseFile(choice);
  // Returns false when the user cancels the file chooser or the core rejects the file; the slot's
  // code page is left as it was.
  if (!path || !browseLexiconFile(fields_, slot, *path, ui)) return false;
  // A newly browsed title is shown in the default code page.
  codePages_[size_t(slot)] = kDefaultCodePage;
  return true;
}

bool LexiconFileSlots::confirm(Ui& ui) {
  return confirmOpenLexiconsDialog(state_.lex, fields_, state_.dataMode(), ui,
                                   state_.settings.FontC_name);
}

void LexiconFileSlots::cancel() { cancelOpenLexiconsDialog(state_.lex, state_.dataMode()); }

}  // namespace selin::gui
