/*
 * Implements the actions of the open-dictionaries dialog on the dictionary slots. beginOpenDialog
 * copies each slot into the field of the same index and closes its file. browseDictionaryFile and
 * confirmOpenDialog then check files by bare name against the direction of their row. On OK,
 * confirmOpenDialog changes slots only after every check has passed. On cancel, cancelOpenDialog
 * reopens what beginOpenDialog closed, so one of the two should end every begin.
 */
#include "dictionary/open_dialog.h"

#include "platform/bytes.h"
#include "resources/strings.h"

namespace selin {

using namespace dict;

// A field is checked only when the slot's open flag is exactly 1; the title and name are copied as
// stored.
OpenDialogFields beginOpenDialog(DictionarySlots& slots) {
  OpenDialogFields fields;
  for (int i = 0; i < kDictionarySlots; ++i) {
    DictionarySlot& s = slots.slot[i];
    s.file.close();
    fields[i].checked = s.open == 1;
    fields[i].title = s.title;
    fields[i].name = s.fileName;
  }
  return fields;
}

// Dividing by the pair count splits the fields into their two row halves, e.g. fields 0–2 give 0
// and fields 3–5 give 1, matching the header's field order.
FileChoice dictionaryFileChoice(int field) {
  FileChoice c;
  c.filters.push_back({std::string(stringText(Msg::DictionaryFilterName)),
                       field / kDictionaryPairs == kIntoHebrew ? "*.2he" : "*.he2"});
  return c;
}

bool browseDictionaryFile(OpenDialogFields& fields, int i, const std::string& chosenPath, Ui& ui) {
  if (i < 0 || i >= kDictionarySlots) return false;
  std::string name(baseName(chosenPath));
  auto f = openBareFile(name, OpenMode::ReadOnly);
  // Only an over-long bare name gets a message here; any other open failure returns false without
  // one.
  if (!f) {
    // A name too long for a slot is refused like a file that cannot be opened.
    if (isBareName(name) && name.size() > kMaxNameLength)
      showDictionaryFileMessage(ui, Msg::CannotOpenFile, name);
    return false;
  }
  HeaderBytes h;
  if (std::optional<Msg> id = readCheckedHeader(*f, i / kDictionaryPairs, h)) {
    showDictionaryFileMessage(ui, *id, name);
    return false;
  }
  // Forcing the field's last byte to 0 makes the title end inside the field even when the file
  // fills all of it.
  h[kTitleOffset + kTitleSize - 1] = 0;
  ByteReader title(h.data() + kTitleOffset, kTitleSize);
  title.fixedText(kTitleSize, fields[i].title);
  fields[i].name = name;
  return true;
}

bool confirmOpenDialog(DictionarySlots& slots, OpenDialogFields& fields, OpenMode mode, Ui& ui,
                       std::string_view latinFace) {
  for (auto& f : fields) {
    // A name starting with a blank counts as empty, and an empty field can never stay checked.
    if (!f.name.empty() && f.name[0] == ' ') f.name.clear();
    if (f.name.empty()) f.checked = false;
  }
  // Duplicates are refused before any file is opened; empty names never count as duplicates.
  for (int i = 0; i < kDictionarySlots; ++i)
    for (int j = i + 1; j < kDictionarySlots; ++j)
      if (!fields[i].name.empty() && sameFileName(fields[i].name, fields[j].name)) {
        showMessage(ui, Msg::SameFileTwice, Icon::Stop);
        return false;
      }
  // Every checked file is opened and its header checked while the slots are still untouched, so a
  // refusal changes nothing.
  for (int i = 0; i < kDictionarySlots; ++i) {
    const OpenDialogField& f = fields[i];
    if (f.name.empty() || !f.checked) continue;
    auto file = openBareFile(f.name, usableMode(f.name, mode));
    if (!file) {
      showDictionaryFileMessage(ui, Msg::CannotOpenFile, f.name);
      return false;
    }
    HeaderBytes h;
    if (std::optional<Msg> id = readCheckedHeader(*file, i / kDictionaryPairs, h)) {
      showDictionaryFileMessage(ui, *id, f.name);
      return false;
    }
  }
  // A named but unchecked field keeps its name in the slot with the open flag 0; only an empty
  // name clears the title.
  for (int i = 0; i < kDictionarySlots; ++i) {
    DictionarySlot& s = slots.slot[i];
    const OpenDialogField& f = fields[i];
    s.fileName = f.name;
    s.file.close();
    if (!f.name.empty() && f.checked) openDictionarySlot(s, mode, ui, latinFace);
    if (f.name.empty()) s.title.clear();
    s.open = f.checked ? 1 : 0;
  }
  return true;
}

void cancelOpenDialog(DictionarySlots& slots, OpenMode mode) {
  for (DictionarySlot& s : slots.slot) {
    s.file.close();
    if (s.open == 0) continue;
    // The slot records the mode usableMode gives, which can differ from the requested one.
    const OpenMode fileMode = usableMode(s.fileName, mode);
    if (auto f = openBareFile(s.fileName, fileMode)) {
      s.file = std::move(*f);
      s.mode = fileMode;
      // The file may have changed while the dialog was open: a damaged one stays closed.
      if (loadSlotHeader(s)) s.file.close();
    }
  }
}

}  // namespace selin
