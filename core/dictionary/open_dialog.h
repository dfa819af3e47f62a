// The "open dictionaries" dialog over plain fields: the checks and actions the GUI calls, so the
// dialog only shows fields and results.
//
// While the dialog is open no dictionary file is open. OK checks every named file before it
// changes a slot, so a refused OK leaves every slot as it was when the dialog opened.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "dictionary/dictionary_file.h"
#include "platform/limits.h"
#include "platform/ui.h"

namespace selin {

struct OpenDialogField {
  bool checked = false;  // the "Otevřít" box
  std::string title;     // shown title
  std::string name;      // file-name field
};

// Field order: the three pairs' into-Hebrew files, then their from-Hebrew files (the order of
// the dialog's rows and of the slots).
using OpenDialogFields = std::array<OpenDialogField, kDictionarySlots>;

// Opening the dialog: closes every slot's file and fills the fields from the slots.
OpenDialogFields beginOpenDialog(DictionarySlots& slots);

// The file dialog of the browse button of field i: "Slovníky" with "*.2he" or "*.he2".
FileChoice dictionaryFileChoice(int field);

// The browse button of field i with the path the file dialog returned: takes the bare name,
// checks the file (FileDamaged, WrongDirection, WrongFormat with the bare name) and on success puts
// its title and name into the field. Returns true when the field was filled.
bool browseDictionaryFile(OpenDialogFields& fields, int i, const std::string& chosenPath, Ui& ui);

// OK: normalises the fields, refuses duplicates (SameFileTwice) and files that fail their checks
// (CannotOpenFile, FileDamaged, WrongDirection, WrongFormat), and otherwise loads every slot from
// its field and returns true (the dialog closes). On false the dialog stays and the slots are as
// they were, their files closed.
bool confirmOpenDialog(DictionarySlots& slots, OpenDialogFields& fields, OpenMode mode, Ui& ui,
                       std::string_view latinFace);

// "Storno": reopens the file of every slot whose open flag is set, without messages.
void cancelOpenDialog(DictionarySlots& slots, OpenMode mode);

}  // namespace selin
