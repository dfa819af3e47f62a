#include "lexicon/open_dialog.h"

#include "dictionary/dictionary_file.h"
#include "dictionary/maintenance.h"

namespace selin {

namespace {

void showNamed(Ui& ui, Msg id, const std::string& name) {
  const Icon icon = id == Msg::CannotOpenFile ? Icon::Warning : Icon::Stop;
  showMessage(ui, id, icon, Buttons::Ok, {name});
}

}  // namespace

std::optional<Msg> checkLexiconForDialog(const std::string& name, OpenMode mode,
                                         std::string* title) {
  LexiconSlot probe;
  probe.fileName = name;
  if (!isBareName(name) || name.size() > kMaxNameLength ||
      !probe.file.open(name, usableMode(name, mode)))
    return Msg::CannotOpenFile;
  switch (checkLexiconFile(probe.file)) {
    case LexiconFileCheck::Ok: break;
    case LexiconFileCheck::WrongType: return Msg::WrongFormat;
    default: return Msg::FileDamaged;
  }
  // A header whose widths or counts are outside the format could not be opened into a slot
  // afterwards: it is damaged as far as the dialog is concerned.
  SilentUi silent;
  if (!readLexiconHeader(probe, silent, {})) return Msg::FileDamaged;
  if (title) *title = probe.title;
  return std::nullopt;
}

LexiconDialogFields beginOpenLexiconsDialog(LexiconSlots& slots) {
  LexiconDialogFields fields;
  for (size_t k = 0; k < slots.size(); ++k) {
    LexiconSlot& s = slots[k];
    closeLexiconSlot(s);
    fields[k].checked = s.open == 1;
    fields[k].title = s.title;
    fields[k].name = s.fileName;
  }
  return fields;
}

bool browseLexiconFile(LexiconDialogFields& fields, int k, const std::string& chosenPath, Ui& ui) {
  if (k < 0 || k >= kLexiconSlots) return false;
  const std::string name(baseName(chosenPath));
  std::string title;
  const std::optional<Msg> id = checkLexiconForDialog(name, OpenMode::ReadOnly, &title);
  if (id == Msg::CannotOpenFile) {
    // A name too long for a slot is refused like a file that cannot be opened; a missing file
    // does nothing, as the file dialog itself insists on an existing file.
    if (isBareName(name) && name.size() > kMaxNameLength) showNamed(ui, Msg::CannotOpenFile, name);
    return false;
  }
  if (id) {
    showNamed(ui, *id, name);
    return false;
  }
  fields[size_t(k)].title = title;
  fields[size_t(k)].name = name;
  return true;
}

bool confirmOpenLexiconsDialog(LexiconSlots& slots, LexiconDialogFields& fields, OpenMode mode,
                               Ui& ui, std::string_view latinFace) {
  for (LexiconDialogField& f : fields) {
    if (!f.name.empty() && f.name[0] == ' ') f.name.clear();
    if (f.name.empty()) f.checked = false;
  }
  for (size_t i = 0; i < fields.size(); ++i)
    for (size_t j = i + 1; j < fields.size(); ++j)
      if (!fields[i].name.empty() && sameFileName(fields[i].name, fields[j].name)) {
        showMessage(ui, Msg::SameFileTwice, Icon::Stop);
        return false;
      }
  for (const LexiconDialogField& f : fields) {
    if (f.name.empty() || !f.checked) continue;
    if (std::optional<Msg> id = checkLexiconForDialog(f.name, mode)) {
      showNamed(ui, *id, f.name);
      return false;
    }
  }
  for (size_t k = 0; k < fields.size(); ++k) {
    LexiconSlot& s = slots[k];
    const LexiconDialogField& f = fields[k];
    closeLexiconSlot(s);
    s.fileName = f.name;
    if (!f.name.empty() && f.checked) openLexiconSlot(s, ui, latinFace, mode);
    if (f.name.empty()) s.title.clear();
    s.open = f.checked ? 1 : 0;
  }
  return true;
}

void cancelOpenLexiconsDialog(LexiconSlots& slots, OpenMode mode) {
  SilentUi silent;
  for (LexiconSlot& s : slots) {
    closeLexiconSlot(s);
    if (s.open == 0 || s.fileName.empty()) continue;
    const OpenMode fileMode = usableMode(s.fileName, mode);
    s.readOnly = fileMode == OpenMode::ReadOnly;
    if (!isBareName(s.fileName) || !s.file.open(s.fileName, fileMode)) continue;
    // The file may have changed while the dialog was open: one that is no longer a readable
    // lexicon stays closed rather than being read with the old header.
    if (checkLexiconFile(s.file) != LexiconFileCheck::Ok || !readLexiconHeader(s, silent, {}))
      closeLexiconSlot(s);
  }
}

bool changeLexiconTitle(LexiconSlot& slot, std::string_view title, Ui& ui) {
  if (!slot.usable() || slot.readOnly) {
    ui.beep();
    return false;
  }
  // The file stays open, and so locked, while its title is rewritten.
  const std::string name = slot.fileName;
  const bool rewritten = rewriteFileTitle(name, title);
  SilentUi silent;
  slot.dropCache();
  const bool reopened =
      slot.file.open(name, OpenMode::ReadWrite) && readLexiconHeader(slot, silent, {});
  slot.fileSize = slot.file.size();
  if (!rewritten) showMessage(ui, Msg::CannotOpenTempFile, Icon::Stop);
  if (!reopened) {
    // The slot cannot go on with a file it cannot read.
    closeLexiconSlot(slot);
    showMessage(ui, Msg::CannotOpenFile, Icon::Warning, Buttons::Ok, {std::string(baseName(name))});
  }
  return rewritten && reopened;
}

}  // namespace selin
