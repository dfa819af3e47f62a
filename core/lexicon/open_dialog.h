// The "Otevřít lexikony" dialog over plain fields, and the title change of a lexicon: the
// checks and actions the GUI calls, so the dialog only shows fields and results.
//
// While the dialog is open no lexicon file is open. OK checks every named file before it
// changes a slot, so a refused OK leaves every slot as it was when the dialog opened.
#pragma once

#include "platform/limits.h"

#include <array>
#include <string>
#include <string_view>

#include "lexicon/lexicon_file.h"
#include "platform/ui.h"

namespace selin {

struct LexiconDialogField {
  bool checked = false;  // the "Otevřít" box
  std::string title;     // the file's title as shown
  std::string name;      // the file-name field
};
using LexiconDialogFields = std::array<LexiconDialogField, kLexiconSlots>;
using LexiconSlots = std::array<LexiconSlot, kLexiconSlots>;

// Checks a lexicon by bare name for the dialog: nothing when it can be taken, CannotOpenFile
// when it cannot be opened (not a bare name, longer than 31 characters, missing), FileDamaged
// when the magic or byte 5 is wrong or the header is outside the format, WrongFormat when the
// kind byte is not 2. `title` receives the file's title when the file can be taken.
[[nodiscard]] std::optional<Msg> checkLexiconForDialog(const std::string& name, OpenMode mode,
                                                       std::string* title = nullptr);

// Opening the dialog: closes every slot's file and fills the fields from the slots.
LexiconDialogFields beginOpenLexiconsDialog(LexiconSlots& slots);

// The browse button of field k with the path the file dialog returned: keeps the name after
// the last "/", and when the file can be read and is a lexicon puts its title and name into
// the field (FileDamaged, WrongFormat otherwise; a file that cannot be opened does nothing). True
// when the field took the file.
bool browseLexiconFile(LexiconDialogFields& fields, int k, const std::string& chosenPath, Ui& ui);

// OK: a name beginning with a blank is emptied, an empty name unticks its box; the same name in
// two fields (letter case aside) is refused with SameFileTwice; every ticked file is checked in
// field order (CannotOpenFile, FileDamaged, WrongFormat). Only when all pass are the slots loaded
// from the fields (files opened in `mode` with the CodePageNotInFont warning, titles of empty names
// cleared, open flags set) and true returned; otherwise the dialog stays and the slots are
// untouched.
bool confirmOpenLexiconsDialog(LexiconSlots& slots, LexiconDialogFields& fields, OpenMode mode,
                               Ui& ui, std::string_view latinFace);

// "Storno" and the closing box: reopens the file of every slot whose open flag is set, without
// messages; a file that is no longer a readable lexicon stays closed.
void cancelOpenLexiconsDialog(LexiconSlots& slots, OpenMode mode);

// Title change of a lexicon: at most 39 characters followed by blanks are written at offset 14
// through a temporary file (the slot closed meanwhile and reopened), and the slot's title follows.
// A slot that is not usable or read-only beeps; a failed rewrite shows CannotOpenTempFile and
// leaves the file as it was.
bool changeLexiconTitle(LexiconSlot& slot, std::string_view title, Ui& ui);

}  // namespace selin
